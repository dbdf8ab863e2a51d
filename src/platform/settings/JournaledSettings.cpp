/*
 * Passes each change to the wrapped store between two journal lines, so the file shows which
 * changes had finished when the process stopped. A writer takes the next number from seq_, appends
 * the begin line, calls the store and appends an end line with the same number. A begin without
 * its end therefore marks a call that was still under way. If journalling fails it stops, and
 * changes still reach the store.
 */
#include "platform/settings/JournaledSettings.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace gr {

namespace {

// A braced list of pairs that each start with a string becomes a JSON object, not an array.
nlohmann::json beginRecord(long long seq, const char* op) { return {{"seq", seq}, {"at", "begin"}, {"op", op}}; }

nlohmann::json beginRecord(long long seq, const char* op, std::string_view key) {
    nlohmann::json j = beginRecord(seq, op);
    j["key"] = std::string(key);
    return j;
}

std::string endLine(long long seq) { return nlohmann::json{{"seq", seq}, {"at", "end"}}.dump(); }

}  // namespace

JournaledSettings::JournaledSettings(Settings& store, const std::filesystem::path& journalFile)
    : store_(store), file_(journalFile) {
    // Lines from earlier runs stay in the file, but seq_ starts again at 1 for each object, so
    // numbers are unique only within one run.
    fd_ = ::open(journalFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) Log::error("SETTINGS: [" + journalFile.string() + "] cannot open the journal: " + std::strerror(errno));
}

JournaledSettings::~JournaledSettings() {
    if (fd_ >= 0) ::close(fd_);
}

void JournaledSettings::append(const std::string& text) {
    if (fd_ < 0) return;
    std::string line = text + '\n';
    // One write a line: a kill between lines never leaves half of one.
    ssize_t n = ::write(fd_, line.data(), line.size());
    // A short write counts as a failure too: closing here keeps later lines from being glued to a
    // broken one. The -1 makes later appends do nothing and stops the destructor closing twice.
    if (n != static_cast<ssize_t>(line.size())) {
        Log::error("SETTINGS: [" + file_.string() + "] journal write failed; journal closed");
        ::close(fd_);
        fd_ = -1;
    }
}

void JournaledSettings::setInt(std::string_view key, int value) {
    // Held in a local so that both lines carry the same number.
    long long seq = ++seq_;
    nlohmann::json j = beginRecord(seq, "set", key);
    j["type"] = "int";
    j["value"] = value;
    append(j.dump());
    store_.setInt(key, value);
    append(endLine(seq));
}

void JournaledSettings::setFloat(std::string_view key, float value) {
    long long seq = ++seq_;
    nlohmann::json j = beginRecord(seq, "set", key);
    j["type"] = "float";
    // Widening is exact: 0.1f is written as 0.10000000149011612 and narrows back to the same
    // float.
    j["value"] = static_cast<double>(value);
    append(j.dump());
    store_.setFloat(key, value);
    append(endLine(seq));
}

void JournaledSettings::setString(std::string_view key, std::string_view value) {
    long long seq = ++seq_;
    nlohmann::json j = beginRecord(seq, "set", key);
    j["type"] = "string";
    j["value"] = std::string(value);
    append(j.dump());
    store_.setString(key, value);
    append(endLine(seq));
}

void JournaledSettings::deleteKey(std::string_view key) {
    long long seq = ++seq_;
    append(beginRecord(seq, "delete", key).dump());
    store_.deleteKey(key);
    append(endLine(seq));
}

void JournaledSettings::deleteAll() {
    long long seq = ++seq_;
    append(beginRecord(seq, "deleteAll").dump());
    store_.deleteAll();
    append(endLine(seq));
}

bool JournaledSettings::flush() {
    long long seq = ++seq_;
    append(beginRecord(seq, "flush").dump());
    bool ok = store_.flush();
    // The end line of a flush carries its result, since a flush that returned may still have
    // failed.
    append(nlohmann::json{{"seq", seq}, {"at", "end"}, {"ok", ok}}.dump());
    return ok;
}

}  // namespace gr
