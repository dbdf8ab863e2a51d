/*
 * Carries out one settings command on the given store and returns the program's exit code. A verb
 * is matched together with its exact argument count, so a wrong count ends in the usage text just
 * as an unknown verb does. Results go to standard output, complaints to standard error. Commands
 * that change the store flush it before they return, and a value that does not parse returns
 * before the store is touched.
 */
#include "app/SettingsCommand.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "app/App.h"
#include "platform/settings/Settings.h"

namespace gr {

namespace {

std::string show(const SettingEntry& e) {
    switch (e.type) {
        case SettingType::Int: return std::to_string(e.intValue);
        case SettingType::Float: {
            char buf[64];
            // Nine significant digits tell any two floats apart, so the printed text reads back as
            // the same value: 0.1 shows as 0.100000001.
            std::snprintf(buf, sizeof buf, "%.9g", e.floatValue);
            return buf;
        }
        case SettingType::String: return e.stringValue;
    }
    return {};
}

int usage() {
    std::cerr << "settings: usage: gunroad settings list | get KEY | set KEY int|float|string VALUE | delete KEY | reset\n";
    return kExitBadArgument;
}

}  // namespace

int runSettingsCommand(Settings& store, const std::vector<std::string>& a) {
    if (a.empty()) return usage();
    const std::string& verb = a[0];
    if (verb == "list" && a.size() == 1) {
        for (const SettingEntry& e : store.entries())
            std::cout << e.key << '\t' << settingTypeName(e.type) << '\t' << show(e) << '\n';
        return kExitOk;
    }
    if (verb == "get" && a.size() == 2) {
        for (const SettingEntry& e : store.entries())
            if (e.key == a[1]) {
                std::cout << settingTypeName(e.type) << '\t' << show(e) << '\n';
                return kExitOk;
            }
        // The command was well formed, so a missing key gives kExitProblems rather than
        // kExitBadArgument.
        std::cerr << "settings: no key '" << a[1] << "'\n";
        return kExitProblems;
    }
    if (verb == "set" && a.size() == 4) {
        const std::string& key = a[1];
        const std::string& type = a[2];
        const std::string& value = a[3];
        if (key.empty()) return usage();
        if (type == "int") {
            int v = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            // Parsing stops at the first character that does not fit: "12abc" yields 12 without an
            // error, and only the end pointer shows the rest. A number too large for an int sets
            // ec.
            if (ec != std::errc() || p != value.data() + value.size()) {
                std::cerr << "settings: '" << value << "' is not an int\n";
                return kExitBadArgument;
            }
            store.setInt(key, v);
        } else if (type == "float") {
            float v = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            // from_chars also accepts "inf" and "nan", hence the extra test for a finite value.
            if (ec != std::errc() || p != value.data() + value.size() || !std::isfinite(v)) {
                std::cerr << "settings: '" << value << "' is not a float\n";
                return kExitBadArgument;
            }
            store.setFloat(key, v);
        } else if (type == "string") {
            store.setString(key, value);
        } else {
            return usage();
        }
        store.flush();
        return kExitOk;
    }
    if (verb == "delete" && a.size() == 2) {
        store.deleteKey(a[1]);
        store.flush();
        return kExitOk;
    }
    if (verb == "reset" && a.size() == 1) {
        store.deleteAll();
        store.flush();
        return kExitOk;
    }
    return usage();
}

}  // namespace gr
