#pragma once
// Plain log lines: ordinary lines to stdout, error lines to stderr, optionally
// mirrored to a file. The last lines are kept for the run report.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gr {

enum class LogLevel { Info, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static constexpr std::size_t kKeptLines = 200;  // the run report carries this many

    static void info(std::string_view line);
    static void error(std::string_view line);
    // Info lines are buffered; this sends them out now (for a watcher waiting on one).
    static void flush();

    // Mirrors every line to a file (appending); an empty path stops mirroring.
    static bool openFile(const std::string& path);
    static void closeFile();
    // Silences stdout/stderr (tests keep the ring buffer only).
    static void setQuiet(bool quiet);

    static std::vector<LogEntry> recent();
    static void clearRecent();
    // True when some kept line contains text (tests look for exact log lines).
    static bool contains(std::string_view text);
    static std::size_t count(std::string_view text);
};

}  // namespace gr
