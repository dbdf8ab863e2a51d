// The string table the game ships: it loads without a bad row, has an English
// and a Chinese text for every key the code sets and for every key a scene or
// template gives a localized text, and the game's font draws every character.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "localization/StringTable.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Utf8.h"

using namespace gr;

namespace {

class ShippedStringTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setQuiet(true);
        Log::clearRecent();
        std::string text, error;
        ASSERT_TRUE(resources.readText(StringTable::kResource, text, &error)) << error;
        table.parse(text, StringTable::kResource);
    }
    void TearDown() override { Log::setQuiet(false); }
    bool has(const std::string& key) const {
        for (const std::string& k : table.strKey)
            if (k == key) return true;
        return false;
    }
    Resources resources{Resources::defaultRoots()};
    StringTable table;
};

// Every "key" of a localized-text component in a scene or template file.
void collectKeys(const nlohmann::json& j, const std::string& file, std::map<std::string, std::string>& out) {
    static const std::set<std::string> kinds = {"MenuText", "LocalizedTextmesh", "TruckSelectionText", "GameplayText"};
    if (j.is_object()) {
        auto type = j.find("type");
        auto key = j.find("key");
        if (type != j.end() && type->is_string() && kinds.count(type->get<std::string>()) && key != j.end() && key->is_string() &&
            !key->get<std::string>().empty())
            out.emplace(key->get<std::string>(), file);
        for (const auto& [k, v] : j.items()) collectKeys(v, file, out);
    } else if (j.is_array()) {
        for (const auto& v : j) collectKeys(v, file, out);
    }
}

}  // namespace

TEST_F(ShippedStringTableTest, LoadsCleanlyWithBothLanguagesForEveryRow) {
    EXPECT_TRUE(Log::recent().empty()) << "no row of the shipped table is malformed";
    ASSERT_FALSE(table.quests.empty());
    std::set<std::string> seen;
    for (const LocalizationData& q : table.quests) {
        EXPECT_TRUE(seen.insert(q.key).second) << "key given twice: " << q.key;
        EXPECT_FALSE(q.lug_en.empty()) << q.key;
        EXPECT_FALSE(q.lug_zh.empty()) << q.key;
        EXPECT_EQ(q.lug_zh.find('\r'), std::string::npos) << "saved with line-feed line ends: " << q.key;
    }
}

TEST_F(ShippedStringTableTest, HasEveryKeyTheCodeSets) {
    const char* keys[] = {"Loading", "purchase_ammo", "OpssNotCash", "PleaseWait",
                          "Mafia - Clinton", "Mafia - Franklin", "Mafia - Greenville", "Mobster - Firview",
                          "Mobster - Marion", "Mobster - Salem", "Bandit - Jackson", "Bandit - Lexington",
                          "Bandit - Milton", "Robber - Centerville", "Robber - Hudson", "Robber - Kingston"};
    for (const char* k : keys) EXPECT_TRUE(has(k)) << k;
}

TEST_F(ShippedStringTableTest, HasEveryKeyTheScenesAndTemplatesUse) {
    std::map<std::string, std::string> used;  // key -> first file using it
    for (const char* folder : {"scenes", "prefabs"})
        for (const std::string& path : resources.list(folder, ".json")) {
            auto file = resources.find(path, {".json"});
            ASSERT_TRUE(file.has_value()) << path;
            std::ifstream in(*file);
            nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            if (!j.is_discarded()) collectKeys(j, path, used);
        }
    for (const auto& [key, file] : used) EXPECT_TRUE(has(key)) << "'" << key << "' of " << file << " has no row";
}

TEST_F(ShippedStringTableTest, TheGameFontDrawsEveryCharacter) {
    Font* f = FontLibrary::get("", 32);
    ASSERT_NE(f, nullptr);
    for (const LocalizationData& q : table.quests)
        for (const std::string* t : {&q.lug_en, &q.lug_zh}) {
            std::size_t i = 0;
            char32_t cp = 0;
            while (Utf8::next(*t, i, cp)) EXPECT_TRUE(f->provides(cp)) << "U+" << std::hex << static_cast<unsigned>(cp) << " in " << *t;
        }
}
