// The first tap: sound unlocked (browsers start audio only after a gesture),
// full screen in landscape on a phone or tablet, the motion sensor asked for
// where the browser wants permission. The sensor's readings go to the game
// (gunroad_motion); a hidden page suspends the sound and a shown one resumes it.

(function (page) {
  'use strict';

  var SENSOR_WAIT_MS = 3000;  // after the first tap, this long without a motion reading means no sensor

  page.audioContext = function () { return Module['SDL2'] && Module['SDL2'].audioContext; };

  function resumeAudio() {
    var ctx = page.audioContext();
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
        if (state !== 'granted') page.notice('Motion access was refused: the truck cannot be steered by tilting. Allow it in the browser\'s settings and reload.');
      }).catch(function (e) { console.warn('gunroad: motion sensor permission: ' + page.describe(e)); });
    }
    if (coarsePointer()) {
      setTimeout(function () {
        if (!motion.seen) page.notice('No motion sensor answers on this device: tilting does not steer here (a keyboard\'s A and D or a gamepad do).');
      }, SENSOR_WAIT_MS);
    }
  }

  var firstTapDone = false;
  function onGesture(e) {
    resumeAudio();
    var touch = e.type === 'touchend' || (e.pointerType && e.pointerType !== 'mouse');
    if (!firstTapDone) {
      firstTapDone = true;
      if (touch) fullScreenLandscape();
      askForMotion();
    }
  }
  // Events that count as the player's gesture, for the browser's rules on sound and full screen.
  ['touchend', 'pointerup', 'mouseup', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, onGesture, true);
  });

  var soundWasRunning = false;
  document.addEventListener('visibilitychange', function () {
    // The game's clock stops with the browser's frames; the sound must be told.
    var ctx = page.audioContext();
    if (document.hidden) {
      soundWasRunning = !!ctx && ctx.state === 'running';
      if (soundWasRunning) ctx.suspend();
    } else if (ctx && soundWasRunning) {
      ctx.resume().catch(function () {});
    }
  });
})(gunroadPage);
