#pragma once
// A journal of what the game asked of its stored settings, for crash tests:
// wraps a store and appends one JSON line to a file around every write and
// flush. Lines go out with one write(2) each on a file opened for appending,
// so a process killed at any moment leaves every line it finished, in order.
//
//   {"seq":N,"at":"begin","op":"set","key":K,"type":"int","value":V}   before the write reaches the store
//   {"seq":N,"at":"end"}                                               after it returned
//   {"seq":N,"at":"begin","op":"delete","key":K} / {"op":"deleteAll"}
//   {"seq":N,"at":"begin","op":"flush"} then {"seq":N,"at":"end","ok":true|false}
//
// A test replays the ended writes to know what the store must hold, and the
// ended, successful flushes to know what must survive a power loss.

#include <filesystem>
#include <string>

#include "platform/settings/Settings.h"

namespace gr {

class JournaledSettings final : public Settings {
public:
    // Appends to journalFile (created when missing); see isOpen().
    JournaledSettings(Settings& store, const std::filesystem::path& journalFile);
    ~JournaledSettings() override;
    JournaledSettings(const JournaledSettings&) = delete;
    JournaledSettings& operator=(const JournaledSettings&) = delete;

    // False when the journal file could not be opened (logged); the store still works.
    bool isOpen() const { return fd_ >= 0; }

    int getInt(std::string_view key, int fallback = 0) override { return store_.getInt(key, fallback); }
    float getFloat(std::string_view key, float fallback = 0.0f) override { return store_.getFloat(key, fallback); }
    std::string getString(std::string_view key, std::string_view fallback = {}) override {
        return store_.getString(key, fallback);
    }
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) override { return store_.hasKey(key); }
    std::optional<SettingType> typeOf(std::string_view key) override { return store_.typeOf(key); }
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    bool flush() override;
    std::vector<SettingEntry> entries() override { return store_.entries(); }

private:
    void append(const std::string& line);

    Settings& store_;
    std::filesystem::path file_;
    int fd_ = -1;
    long long seq_ = 0;
};

}  // namespace gr
