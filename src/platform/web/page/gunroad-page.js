// The page around Gunroad in a browser, run before the game's own code (it
// is the build's --pre-js, so it shares the runtime's scope: FS, IDBFS,
// UTF8ToString). It
//   - turns the address's parameters into the game's command line;
//   - mounts the data folder on IndexedDB, loads it before the game starts and
//     writes it back when the game asks and when the page is hidden or closed;
//   - unlocks sound, offers full screen in landscape and asks for the motion
//     sensor at the first tap, and hands the sensor's readings to the game;
//   - plays the intro movie in a video element over the canvas;
//   - says on the page why the game cannot run, and offers window.gunroad to
//     the page's scripts: ready, report(), audioState().

var gunroadPage = (function () {
  'use strict';

  var DATA_DIR = '/gunroad';  // the game's data folder (--data-dir), kept in IndexedDB
  var SENSOR_WAIT_MS = 3000;  // after the first tap, this long without a motion reading means no sensor

  // Options of the command line that mean something in a page, by parameter name.
  var VALUED = ['scene', 'level', 'truck', 'seed', 'platform', 'fps'];
  var FLAGS = ['bot', 'skip-intro', 'dev-keys', 'offline'];

  var page = {};
  var el = function (id) { return document.getElementById(id); };
  var startupErrors = [];  // the game's "gunroad: ..." lines: why it did not start

  function showError(title, detail) {
    var box = el('gunroad-error');
    box.textContent = '';
    var h = document.createElement('h1');
    h.textContent = title;
    box.appendChild(h);
    if (detail) {
      var pre = document.createElement('pre');
      pre.textContent = detail;
      box.appendChild(pre);
    }
    box.hidden = false;
    el('gunroad-status').hidden = true;
  }

  var noticeTimer = 0;
  function notice(text) {
    var n = el('gunroad-notice');
    n.textContent = text;
    n.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { n.hidden = true; }, 10000);
  }

  // Address parameters -> arguments

  page.argumentsFrom = function (search) {
    var args = ['--data-dir', DATA_DIR];
    var problems = [];
    new URLSearchParams(search).forEach(function (value, name) {
      if (VALUED.indexOf(name) >= 0) {
        args.push('--' + name, value);
      } else if (FLAGS.indexOf(name) >= 0) {
        var v = value.toLowerCase();
        if (v === '' || v === '1' || v === 'true' || v === 'yes') args.push('--' + name);
        else if (v !== '0' && v !== 'false' && v !== 'no') problems.push('"' + name + '" takes 1 or 0, not "' + value + '"');
      } else {
        console.warn('gunroad: the address parameter "' + name + '" is not an option of the game; ignored');
      }
    });
    return { args: args, problems: problems };
  };

  // Stored settings on IndexedDB

  var storage = { state: 'loading', busy: false, again: false, timer: 0, failed: false };

  function storageRefused(why) {
    // Nothing is written back this session, so what the browser holds is never overwritten.
    storage.state = 'refused';
    console.warn('gunroad: the browser refused its storage (' + why + '); progress lasts until the page is closed');
    notice('This browser does not let the game keep its progress (' + why + '). You can play, but nothing is kept after the page closes.');
  }

  function describe(err) {
    if (!err) return 'unknown reason';
    return err.message || err.name || String(err);
  }

  function indexedDbOffered() {
    try {
      return typeof indexedDB !== 'undefined' && !!indexedDB;
    } catch (e) {  // some browsers throw on the mere access when storage is blocked
      return false;
    }
  }

  function mountStorage() {
    ENV['GUNROAD_ASSETS'] = '/assets';  // where the bundle (gunroad.data) puts the game's assets
    // Without IndexedDB the folder stays in memory (IDBFS would stop the whole runtime).
    if (!indexedDbOffered()) {
      FS.mkdir(DATA_DIR);
      storageRefused('no IndexedDB');
      return;
    }
    try {
      FS.mkdir(DATA_DIR);
      FS.mount(IDBFS, {}, DATA_DIR);
    } catch (e) {
      storageRefused(describe(e));
      return;
    }
    addRunDependency('gunroad-storage');
    try {
      FS.syncfs(true, function (err) {
        if (err) storageRefused(describe(err));
        else storage.state = 'ready';
        removeRunDependency('gunroad-storage');
      });
    } catch (e) {
      storageRefused(describe(e));
      removeRunDependency('gunroad-storage');
    }
  }

  page.persistNow = function () {
    if (storage.state !== 'ready') return false;
    if (storage.timer) {
      clearTimeout(storage.timer);
      storage.timer = 0;
    }
    if (storage.busy) {  // one write-back at a time; the next one takes everything since
      storage.again = true;
      return true;
    }
    storage.busy = true;
    FS.syncfs(false, function (err) {
      storage.busy = false;
      if (err && !storage.failed) {
        storage.failed = true;
        console.error('gunroad: progress could not be written to the browser\'s storage: ' + describe(err));
        notice('Progress could not be saved in this browser: ' + describe(err));
      }
      if (storage.again) {
        storage.again = false;
        page.persistNow();
      }
    });
    return true;
  };

  // The page is going away: the usual write-back (a read of what IndexedDB holds, then the
  // writes) would not get past its first step. Here every file goes in one transaction
  // issued at once, which the browser completes after the page is gone.
  function writeBackAtOnce() {
    var db = IDBFS.dbs[DATA_DIR];
    if (storage.state !== 'ready' || !db) return;
    try {
      var tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = tx.objectStore(IDBFS.DB_STORE_NAME);
      IDBFS.getLocalSet(FS.lookupPath(DATA_DIR).node.mount, function (err, local) {
        if (err) return;
        Object.keys(local.entries).forEach(function (path) {
          IDBFS.loadLocalEntry(path, function (e, entry) { if (!e) store.put(entry, path); });
        });
      });
      if (tx.commit) tx.commit();  // now, not at the end of a task the closing page may not finish
    } catch (e) {
      console.warn('gunroad: progress could not be written as the page closed: ' + describe(e));
    }
  }

  page.persistSoon = function (delayMs) {
    if (storage.state !== 'ready' || storage.timer) return;
    storage.timer = setTimeout(function () {
      storage.timer = 0;
      page.persistNow();
    }, delayMs);
  };

  // Sound, full screen, motion sensor: the first tap

  function audioContext() { return Module['SDL2'] && Module['SDL2'].audioContext; }

  function resumeAudio() {
    var ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume().catch(function () {});
  }

  function coarsePointer() { return window.matchMedia && window.matchMedia('(pointer: coarse)').matches; }

  function fullScreenLandscape() {
    // A phone or tablet: the whole screen, held sideways. A desktop's F11 is the player's own choice.
    if (!coarsePointer() || !document.fullscreenEnabled || document.fullscreenElement) return;
    document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () {});
  }

  var motion = { seen: false, asked: false };

  function screenAngle() {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
  }

  window.addEventListener('devicemotion', function (e) {
    var a = e.accelerationIncludingGravity;
    if (!a || a.x == null || a.y == null || a.z == null) return;
    motion.seen = true;
    if (Module['_gunroad_motion'] && runtimeInitialized) Module['_gunroad_motion'](a.x, a.y, a.z, screenAngle());
  });

  function askForMotion() {
    if (motion.asked) return;
    motion.asked = true;
    var D = window.DeviceMotionEvent;
    if (D && typeof D.requestPermission === 'function') {  // some phones ask the player first
      D.requestPermission().then(function (state) {
        if (state !== 'granted') notice('Motion access was refused: the truck cannot be steered by tilting. Allow it in the browser\'s settings and reload.');
      }).catch(function (e) { console.warn('gunroad: motion sensor permission: ' + describe(e)); });
    }
    if (coarsePointer()) {
      setTimeout(function () {
        if (!motion.seen) notice('No motion sensor answers on this device: tilting does not steer here (a keyboard\'s A and D or a gamepad do).');
      }, SENSOR_WAIT_MS);
    }
  }

  var firstTapDone = false;
  function onGesture(e) {
    resumeAudio();
    var touch = e.type === 'touchend' || (e.pointerType && e.pointerType !== 'mouse');
    if (!firstTapDone && (touch || e.type === 'click' || e.type === 'keydown' || e.type === 'mouseup')) {
      firstTapDone = true;
      if (touch) fullScreenLandscape();
      askForMotion();
    }
  }
  // Events that count as the player's gesture, for the browser's rules on sound and full screen.
  ['touchend', 'pointerup', 'mouseup', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, onGesture, true);
  });

  // The intro movie

  var WAITING = 0, PLAYING = 1, ENDED = 2, FAILED = 3;
  var movie = { state: ENDED, error: '', source: '', video: null, resumeOnShow: false };

  function failMovie(why) {
    movie.state = FAILED;
    movie.error = why;
    removeVideo();
  }

  function removeVideo() {
    if (movie.video) {
      movie.video.pause();
      movie.video.removeAttribute('src');
      movie.video.load();
      movie.video.remove();
      movie.video = null;
    }
    el('gunroad-tap').hidden = true;
  }

  function mediaError(v) {
    var e = v.error;
    var names = { 1: 'aborted', 2: 'network error', 3: 'cannot be decoded', 4: 'not playable in this browser' };
    return e ? (names[e.code] || 'media error ' + e.code) + (e.message ? ' (' + e.message + ')' : '') : 'cannot be played';
  }

  function playMovie(v) {
    v.play().then(function () {
      if (movie.video === v && movie.state === WAITING) movie.state = PLAYING;
    }).catch(function (err) {
      if (movie.video !== v) return;
      if (err && err.name === 'NotAllowedError') {
        // No sound before a gesture: the player's tap starts it (and that tap does not skip it).
        var tap = el('gunroad-tap');
        tap.hidden = false;
        tap.onclick = function () {
          tap.hidden = true;
          if (movie.video === v) playMovie(v);
        };
      } else {
        failMovie('cannot be played: ' + describe(err));
      }
    });
  }

  function startVideo(file, volume) {
    var v = document.createElement('video');
    v.id = 'gunroad-movie';
    v.playsInline = true;
    v.setAttribute('playsinline', '');
    v.preload = 'auto';
    v.volume = Math.min(1, Math.max(0, volume));
    v.addEventListener('playing', function () { if (movie.video === v) movie.state = PLAYING; });
    v.addEventListener('ended', function () { if (movie.video === v) { movie.state = ENDED; removeVideo(); } });
    v.addEventListener('error', function () { if (movie.video === v) failMovie(file + ' ' + mediaError(v)); });
    v.src = file;
    movie.video = v;
    movie.source = file;
    document.body.appendChild(v);
    playMovie(v);
  }

  page.movieStart = function (path, volume) {
    removeVideo();
    movie = { state: WAITING, error: '', source: '', video: null, resumeOnShow: false };
    var token = movie;
    var probe = document.createElement('video');
    var base = path.replace(/\.[^./]*$/, '');
    // The WebM the build writes for browsers first, the MP4 of the same name second.
    var files = [];
    if (probe.canPlayType('video/webm; codecs="vp9, vorbis"')) files.push(base + '.webm');
    if (probe.canPlayType('video/mp4; codecs="avc1.42E01E, mp4a.40.2"')) files.push(path);
    if (!files.length) { failMovie('cannot be played in this browser (it plays neither WebM/VP9 nor MP4/H.264)'); return; }
    var tryFile = function (i) {
      if (movie !== token) return;
      if (i >= files.length) { failMovie('not found'); return; }
      fetch(files[i], { method: 'HEAD' }).then(function (r) {
        if (r.status === 404 || r.status === 410) tryFile(i + 1);
        else if (movie === token) startVideo(files[i], volume);
      }).catch(function () { tryFile(i + 1); });
    };
    tryFile(0);
  };
  page.movieState = function () { return movie.state; };
  page.movieTime = function () { return movie.video ? movie.video.currentTime : 0; };
  page.movieError = function () { return movie.error; };
  page.movieSource = function () { return movie.source; };
  page.movieStop = function () {
    removeVideo();
    if (movie.state === WAITING || movie.state === PLAYING) movie.state = ENDED;
  };

  // Hidden and shown

  var soundWasRunning = false;
  document.addEventListener('visibilitychange', function () {
    var ctx = audioContext();
    if (document.hidden) {
      // The game's clock stops with the browser's frames; sound and the movie must be told.
      soundWasRunning = !!ctx && ctx.state === 'running';
      if (soundWasRunning) ctx.suspend();
      if (movie.video && !movie.video.paused) { movie.video.pause(); movie.resumeOnShow = true; }
      page.persistNow();
    } else {
      if (ctx && soundWasRunning) ctx.resume().catch(function () {});
      if (movie.video && movie.resumeOnShow) { movie.resumeOnShow = false; playMovie(movie.video); }
    }
  });
  window.addEventListener('pagehide', writeBackAtOnce);

  // What the game tells the page

  page.markReady = function () {
    window.gunroad.ready = true;
    window.gunroad.firstFrameMs = performance.now();
    el('gunroad-status').hidden = true;
  };

  var STATUS_TEXT = {
    2: 'The address asks for something the game does not know',
    3: 'The game\'s first scene cannot be loaded',
    5: 'This browser cannot show the game (it needs WebGL2)'
  };
  page.startFailed = function (status) {
    var detail = startupErrors.join('\n');
    showError(STATUS_TEXT[status] || 'Gunroad could not start', detail || 'See the browser\'s console for the reason.');
  };

  page.gameEnded = function () {
    page.persistNow();
    el('gunroad-ended').hidden = false;
  };

  // The runtime's settings

  var canvas = el('canvas');
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    showError('The graphics of this page were lost', 'The browser took the WebGL context away. Reload the page to play on (your progress is kept).');
  });

  var parsed = page.argumentsFrom(location.search);
  Module['arguments'] = parsed.args;
  Module['canvas'] = canvas;
  Module['print'] = function (text) { console.log(text); };
  Module['printErr'] = function (text) {
    if (/^gunroad: /.test(text)) {
      startupErrors.push(text);
      console.error(text);
    } else {
      console.warn(text);
    }
  };
  Module['setStatus'] = function (text) {
    var s = el('gunroad-status');
    var m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text);
    if (m) s.textContent = 'Loading Gunroad… ' + Math.round(100 * Number(m[1]) / Number(m[3])) + '%';
  };
  Module['onAbort'] = function (what) {
    showError('Gunroad stopped', String(what || 'the game ran into an error') + '\nReload the page to play again (your progress is kept).');
  };
  Module['preRun'] = (Module['preRun'] || []).concat([mountStorage]);

  if (parsed.problems.length) {
    Module['noInitialRun'] = true;
    showError('The address asks for something the game does not know', parsed.problems.join('\n'));
  } else if (typeof WebGL2RenderingContext === 'undefined') {
    Module['noInitialRun'] = true;
    showError('This browser cannot show the game', 'Gunroad draws with WebGL2, which this browser does not offer. A current Chrome, Firefox, Edge or Safari has it.');
  }

  window.gunroad = {
    ready: false,
    firstFrameMs: null,
    // The run report, the same JSON text --report writes ("{}" before the game runs).
    report: function () {
      return runtimeInitialized && Module['_gunroad_report'] ? UTF8ToString(Module['_gunroad_report']()) : '{}\n';
    },
    // The Web Audio context's state: "running" once sound is unlocked; "none" without sound.
    audioState: function () {
      var ctx = audioContext();
      return ctx ? ctx.state : 'none';
    },
    // "loading", "ready" (kept in IndexedDB) or "refused" (kept until the page closes).
    storageState: function () { return storage.state; }
  };

  return page;
})();
Module['gunroadPage'] = gunroadPage;
