// The data folder on IndexedDB (IDBFS): loaded before the game starts, written
// back right after the frame that changed it (persistSoon), at once on a flush
// and when the page is hidden (persistNow), and in one committed transaction
// when the page closes or reloads (writeBackAtOnce). When the browser refuses
// its storage the folder stays in memory and nothing is ever written back, so
// what the browser holds is never overwritten by a state that failed to load.

(function (page) {
  'use strict';

  var storage = { state: 'loading', busy: false, again: false, timer: 0, failed: false };
  page.storageState = function () { return storage.state; };

  function refused(why) {
    storage.state = 'refused';
    console.warn('gunroad: the browser refused its storage (' + why + '); progress lasts until the page is closed');
    page.notice('This browser does not let the game keep its progress (' + why + '). You can play, but nothing is kept after the page closes.');
  }

  function indexedDbOffered() {
    try {
      return typeof indexedDB !== 'undefined' && !!indexedDB;
    } catch (e) {  // some browsers throw on the mere access when storage is blocked
      return false;
    }
  }

  page.mountStorage = function () {
    // Without IndexedDB the folder stays in memory (IDBFS would stop the whole runtime).
    if (!indexedDbOffered()) {
      FS.mkdir(page.DATA_DIR);
      refused('no IndexedDB');
      return;
    }
    try {
      FS.mkdir(page.DATA_DIR);
      FS.mount(IDBFS, {}, page.DATA_DIR);
    } catch (e) {
      refused(page.describe(e));
      return;
    }
    addRunDependency('gunroad-storage');
    try {
      FS.syncfs(true, function (err) {
        if (err) refused(page.describe(err));
        else storage.state = 'ready';
        removeRunDependency('gunroad-storage');
      });
    } catch (e) {
      refused(page.describe(e));
      removeRunDependency('gunroad-storage');
    }
  };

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
        console.error('gunroad: progress could not be written to the browser\'s storage: ' + page.describe(err));
        page.notice('Progress could not be saved in this browser: ' + page.describe(err));
      }
      if (storage.again) {
        storage.again = false;
        page.persistNow();
      }
    });
    return true;
  };

  page.persistSoon = function (delayMs) {
    if (storage.state !== 'ready' || storage.timer) return;
    storage.timer = setTimeout(function () {
      storage.timer = 0;
      page.persistNow();
    }, delayMs);
  };

  // The page is going away: the usual write-back (a read of what IndexedDB holds, then the
  // writes) would not get past its first step. Here every file goes in one transaction
  // issued at once, which the browser completes after the page is gone.
  function writeBackAtOnce() {
    var db = IDBFS.dbs[page.DATA_DIR];
    if (storage.state !== 'ready' || !db) return;
    try {
      var tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var store = tx.objectStore(IDBFS.DB_STORE_NAME);
      IDBFS.getLocalSet(FS.lookupPath(page.DATA_DIR).node.mount, function (err, local) {
        if (err) return;
        Object.keys(local.entries).forEach(function (path) {
          IDBFS.loadLocalEntry(path, function (e, entry) { if (!e) store.put(entry, path); });
        });
      });
      if (tx.commit) tx.commit();  // now, not at the end of a task the closing page may not finish
    } catch (e) {
      console.warn('gunroad: progress could not be written as the page closed: ' + page.describe(e));
    }
  }

  document.addEventListener('visibilitychange', function () { if (document.hidden) page.persistNow(); });
  window.addEventListener('pagehide', writeBackAtOnce);
})(gunroadPage);
