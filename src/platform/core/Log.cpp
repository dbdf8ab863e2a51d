/*
 * Sends each line to the console, to an optional file and to a fixed ring of recent lines. The
 * public calls share one LogState, and info and error both go through write. Quiet mode skips only
 * the console, so the file and the ring still get the line. The queries work on a copy of the
 * ring, ordered oldest first.
 */
#include "platform/core/Log.h"

#include <array>
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten/console.h>
#endif

namespace gr {
namespace {

constexpr std::size_t kLineCapacity = 192;  // most lines fit: a slot taking a longer line than its last allocates nothing

struct LogState {
    LogState() {
        for (LogEntry& e : ring) e.text.reserve(kLineCapacity);
    }
    std::array<LogEntry, Log::kKeptLines> ring;
    // The slot the next line goes into; once the ring is full this is also the oldest line.
    std::size_t next = 0;
    std::size_t size = 0;
    std::FILE* file = nullptr;
    bool quiet = false;
#ifdef __EMSCRIPTEN__
    std::string console;  // the line with its terminating zero, for the browser's console
#endif
};

LogState& state() {
    // Built on first use, so logging works even from another file's static initialisers.
    static LogState s;
    return s;
}

void write(LogLevel level, std::string_view line) {
    LogState& s = state();
    if (!s.quiet) {
#ifdef __EMSCRIPTEN__
        // A browser's console keeps the two apart: errors show as errors there.
        s.console.assign(line.data(), line.size());
        if (level == LogLevel::Error) emscripten_console_error(s.console.c_str());
        else emscripten_console_log(s.console.c_str());
#else
        std::FILE* out = level == LogLevel::Error ? stderr : stdout;
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
        if (level == LogLevel::Error) std::fflush(out);
#endif
    }
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        // Flushed on every line, so the file is up to date if the process dies.
        std::fflush(s.file);
    }
    LogEntry& e = s.ring[s.next];
    e.level = level;
    e.text.assign(line.data(), line.size());  // reuses the slot's capacity once warm
    s.next = (s.next + 1) % s.ring.size();
    if (s.size < s.ring.size()) ++s.size;
}

}  // namespace

void Log::info(std::string_view line) { write(LogLevel::Info, line); }
void Log::error(std::string_view line) { write(LogLevel::Error, line); }
void Log::flush() { std::fflush(stdout); }

bool Log::openFile(const std::string& path) {
    closeFile();
    if (path.empty()) return true;
    state().file = std::fopen(path.c_str(), "a");
    if (!state().file) {
        // No file is open at this point, so the message reaches only the console and the ring.
        error("LOG: [" + path + "] failed to open for writing");
        return false;
    }
    return true;
}

void Log::closeFile() {
    if (state().file) std::fclose(state().file);
    state().file = nullptr;
}

void Log::setQuiet(bool quiet) { state().quiet = quiet; }

std::vector<LogEntry> Log::recent() {
    const LogState& s = state();
    std::vector<LogEntry> out;
    out.reserve(s.size);
    // Adding the ring size first keeps the unsigned subtraction from wrapping: with 200 slots,
    // next 3 and size 3 start at 0, while a full ring with next 5 starts at 5.
    std::size_t start = (s.next + s.ring.size() - s.size) % s.ring.size();
    for (std::size_t i = 0; i < s.size; ++i) out.push_back(s.ring[(start + i) % s.ring.size()]);
    return out;
}

// Only the counters are reset; the slots keep their text buffers for reuse.
void Log::clearRecent() {
    state().size = 0;
    state().next = 0;
}

bool Log::contains(std::string_view text) { return count(text) > 0; }

// Counts matching lines, not occurrences: a line holding the text twice adds one.
std::size_t Log::count(std::string_view text) {
    std::size_t n = 0;
    for (const LogEntry& e : recent())
        if (e.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace gr
