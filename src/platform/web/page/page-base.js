// The page around Gunroad in a browser. Its scripts run before the game's own
// code (they are the build's --pre-js files, in this order: page-base,
// page-storage, page-input, page-movie, page-main), so they share the
// runtime's scope (FS, IDBFS, UTF8ToString) and this one object, which the
// game's side (src/platform/web) calls as Module.gunroadPage.

var gunroadPage = (function () {
  'use strict';

  var page = {};
  page.DATA_DIR = '/gunroad';  // the game's data folder (--data-dir), kept in IndexedDB

  page.el = function (id) { return document.getElementById(id); };

  page.describe = function (err) {
    if (!err) return 'unknown reason';
    return err.message || err.name || String(err);
  };

  // The box that says why the game cannot run (id gunroad-error): a title and the details.
  page.showError = function (title, detail) {
    var box = page.el('gunroad-error');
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
    page.el('gunroad-status').hidden = true;
  };

  // A line at the top for ten seconds: something the player should know, the game goes on.
  var noticeTimer = 0;
  page.notice = function (text) {
    var n = page.el('gunroad-notice');
    n.textContent = text;
    n.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { n.hidden = true; }, 10000);
  };

  return page;
})();
Module['gunroadPage'] = gunroadPage;
