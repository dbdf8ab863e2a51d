// The game's side of the page: the address's parameters as the game's command
// line, the runtime's settings (canvas, console, progress, failures), what the
// game tells the page (ready, failed to start, ended) and window.gunroad for
// the page's scripts and tests:
//   ready, firstFrameMs    the first frame is on the screen (and when, after the page opened)
//   report()               the run report, the same JSON text as --report writes
//   audioState()           the Web Audio context's state ("running" once sound is unlocked)
//   storageState()         "loading", "ready" (kept in IndexedDB) or "refused" (kept until the page closes)

(function (page) {
  'use strict';

  // Options of the command line that mean something in a page, by parameter name.
  var VALUED = ['scene', 'level', 'truck', 'seed', 'platform', 'fps', 'render-scale'];
  var FLAGS = ['bot', 'skip-intro', 'dev-keys', 'offline'];
  var startupErrors = [];  // the game's "gunroad: ..." lines: why it did not start

  // "?scene=Gameplay&bot=1" -> ["--data-dir", DIR, "--scene", "Gameplay", "--bot"]; the game's
  // own parser checks the values. Flags take 1 or 0; other parameters are not the game's.
  page.argumentsFrom = function (search) {
    var args = ['--data-dir', page.DATA_DIR];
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

  page.markReady = function () {
    window.gunroad.ready = true;
    window.gunroad.firstFrameMs = performance.now();
    page.el('gunroad-status').hidden = true;
  };

  var STATUS_TEXT = {
    2: 'The address asks for something the game does not know',
    3: 'The game\'s first scene cannot be loaded',
    5: 'This browser cannot show the game (it needs WebGL2)'
  };
  page.startFailed = function (status) {
    var detail = startupErrors.join('\n');
    page.showError(STATUS_TEXT[status] || 'Gunroad could not start', detail || 'See the browser\'s console for the reason.');
  };

  page.gameEnded = function () {
    page.persistNow();
    page.el('gunroad-ended').hidden = false;
  };

  var canvas = page.el('canvas');
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    page.showError('The graphics of this page were lost', 'The browser took the WebGL context away. Reload the page to play on (your progress is kept).');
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
    var m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text);
    if (m) page.el('gunroad-status').textContent = 'Loading Gunroad… ' + Math.round(100 * Number(m[1]) / Number(m[3])) + '%';
  };
  Module['onAbort'] = function (what) {
    page.showError('Gunroad stopped', String(what || 'the game ran into an error') + '\nReload the page to play again (your progress is kept).');
  };
  Module['preRun'] = (Module['preRun'] || []).concat([function () {
    ENV['GUNROAD_ASSETS'] = '/assets';  // where the bundle (gunroad.data) puts the game's assets
    page.mountStorage();
  }]);

  if (parsed.problems.length) {
    Module['noInitialRun'] = true;
    page.showError('The address asks for something the game does not know', parsed.problems.join('\n'));
  } else if (typeof WebGL2RenderingContext === 'undefined') {
    Module['noInitialRun'] = true;
    page.showError('This browser cannot show the game', 'Gunroad draws with WebGL2, which this browser does not offer. A current Chrome, Firefox, Edge or Safari has it.');
  }

  window.gunroad = {
    ready: false,
    firstFrameMs: null,
    report: function () {
      return runtimeInitialized && Module['_gunroad_report'] ? UTF8ToString(Module['_gunroad_report']()) : '{}\n';
    },
    audioState: function () {
      var ctx = page.audioContext();
      return ctx ? ctx.state : 'none';
    },
    storageState: page.storageState
  };
})(gunroadPage);
