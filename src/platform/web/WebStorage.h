#pragma once
// The browser keeps the game's files on an IndexedDB-backed file system
// (IDBFS, mounted by the page as the data folder and loaded before the game
// starts). Files there live in memory until they are written back, which is
// asynchronous: right after the frame that changed them, at once on a flush
// and when the page is hidden, and in one last transaction when it is closed
// or reloaded (page/page-storage.js). A write-back waits for one running before it,
// so the browser always holds a whole state of the folder.

namespace gr {

class WebStorage {
public:
    static constexpr int kWriteBackDelayMs = 0;  // after the frame: the changes of one frame go back as one

    // A file in the data folder changed: written back within kWriteBackDelayMs.
    static void changed();
    // Written back now. False when the browser refused its storage at load:
    // nothing is written then, so a stored state that failed to load is never overwritten.
    static bool persist();
};

}  // namespace gr
