// The intro movie in the page's own video element over the canvas: the WebM
// the build writes beside the page where the browser plays it, else the MP4 of
// the movie's name. Without sound allowed yet, a "tap to start" screen waits
// for the player's tap (which does not skip the movie). Taps and keys reach
// the game under the video, which ends it (WebFullScreenMovie.cpp polls the
// state here). A hidden page pauses it.

(function (page) {
  'use strict';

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
    page.el('gunroad-tap').hidden = true;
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
        var tap = page.el('gunroad-tap');
        tap.hidden = false;
        tap.onclick = function () {
          tap.hidden = true;
          if (movie.video === v) playMovie(v);
        };
      } else {
        failMovie('cannot be played: ' + page.describe(err));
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

  document.addEventListener('visibilitychange', function () {
    if (document.hidden) {
      if (movie.video && !movie.video.paused) { movie.video.pause(); movie.resumeOnShow = true; }
    } else if (movie.video && movie.resumeOnShow) {
      movie.resumeOnShow = false;
      playMovie(movie.video);
    }
  });
})(gunroadPage);
