// The string table the game ships: it loads without a bad row, has an English
// and a Chinese text for every key the code sets and for every key a scene or
// template gives a localized text, holds no placeholder, copy or half-done
// text in either language, names in both languages the values the code fills
// in, and the game's font draws every character. And the scenes of the game
// author no word a player reads without a key to translate it.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <vector>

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

// Han characters: what makes a text Chinese rather than a copy of the English.
int hanCount(const std::string& s) {
    int n = 0;
    std::size_t i = 0;
    char32_t cp = 0;
    while (Utf8::next(s, i, cp)) n += (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) ? 1 : 0;
    return n;
}

// Letters of either script: a text of fewer is a symbol ("X", "II", "<"), not a word.
int letterCount(const std::string& s) {
    int n = hanCount(s);
    for (unsigned char c : s) n += std::isalpha(c) ? 1 : 0;
    return n;
}

// The "{name}" placeholders of a text; a brace that opens no well-formed one goes into `problem`.
std::multiset<std::string> placeholdersOf(const std::string& s, std::string& problem) {
    std::multiset<std::string> names;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '}') problem = "a '}' without '{'";
        if (s[i] != '{') continue;
        const std::size_t close = s.find('}', i + 1);
        const std::string name = close == std::string::npos ? "" : s.substr(i + 1, close - i - 1);
        if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
            problem = "a '{' that opens no {name}";
            return names;
        }
        names.insert(name);
        i = close;
    }
    return names;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The values the code fills into a table text, by key; every other text names none.
const std::map<std::string, std::multiset<std::string>>& filledByCode() {
    static const std::map<std::string, std::multiset<std::string>> m = {
        {"PleaseWait", {"item", "price"}},  // the purchase in the run's shop and in the truck selection
        {"ts_resistance", {"value"}},       // the shown truck's resistance
    };
    return m;
}

}  // namespace

TEST_F(ShippedStringTableTest, EveryRowHasARealTextInEachLanguage) {
    // Words that mark a text as not written yet, or as the wrong one for its place.
    static const char* kUnfinished[] = {"todo", "tbd", "fixme", "xxx", "lorem", "placeholder", "translate", "please wait"};
    ASSERT_FALSE(table.quests.empty());
    for (const LocalizationData& q : table.quests) {
        SCOPED_TRACE("row " + std::to_string(q.id) + " '" + q.key + "'");
        EXPECT_EQ(hanCount(q.lug_en), 0) << "Chinese in the English text: " << q.lug_en;
        EXPECT_GT(hanCount(q.lug_zh), 0) << "the Chinese text is not Chinese: " << q.lug_zh;
        EXPECT_NE(q.lug_zh, q.lug_en) << "the Chinese text repeats the English";
        for (const std::string* text : {&q.lug_en, &q.lug_zh}) {
            EXPECT_GT(letterCount(*text), 0) << "no word at all: '" << *text << "'";
            for (const char* word : kUnfinished) EXPECT_EQ(lower(*text).find(word), std::string::npos) << "unfinished: " << *text;
            // A key with no space is a name for code, not a wording (truck names are both).
            if (q.key.find(' ') == std::string::npos) {
                EXPECT_NE(*text, q.key) << "the key stands in for its text";
            }
        }
        std::string enProblem, zhProblem;
        const auto en = placeholdersOf(q.lug_en, enProblem), zh = placeholdersOf(q.lug_zh, zhProblem);
        EXPECT_EQ(enProblem, "") << q.lug_en;
        EXPECT_EQ(zhProblem, "") << q.lug_zh;
        EXPECT_EQ(en, zh) << "both languages name the same values";
        auto filled = filledByCode().find(q.key);
        const std::multiset<std::string> expected = filled == filledByCode().end() ? std::multiset<std::string>{} : filled->second;
        EXPECT_EQ(en, expected) << "the values the code fills in, each once: " << q.lug_en;
    }
}

TEST_F(ShippedStringTableTest, TheCodesKeysAndTheKindsOfAmmunitionHaveRows) {
    for (const auto& [key, names] : filledByCode()) EXPECT_TRUE(has(key)) << key;
    // The shop names what it sells in the chosen language.
    for (const char* kind : {"bullets", "grenades", "rockets", "missiles"}) EXPECT_TRUE(has(std::string("ammo_") + kind)) << kind;
}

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

// Authored words of objects that carry a screen text or a text mesh but no
// localized-text component: object path -> text.
void collectUnkeyedTexts(const nlohmann::json& j, const std::string& path, std::map<std::string, std::string>& out) {
    static const std::set<std::string> kinds = {"MenuText", "LocalizedTextmesh", "TruckSelectionText", "GameplayText"};
    if (j.is_array()) {
        for (const auto& v : j) collectUnkeyedTexts(v, path, out);
        return;
    }
    if (!j.is_object()) return;
    const std::string here = j.contains("name") && j["name"].is_string() ? path + "/" + j["name"].get<std::string>() : path;
    if (auto comps = j.find("components"); comps != j.end() && comps->is_array()) {
        std::string text;
        bool keyed = false;
        for (const auto& c : *comps) {
            const std::string type = c.value("type", "");
            if (kinds.count(type)) keyed = true;
            if ((type == "UiText" || type == "TextMesh") && c.contains("fields") && c["fields"].contains("text") &&
                c["fields"]["text"].is_string())
                text = c["fields"]["text"].get<std::string>();
        }
        if (!keyed && letterCount(text) >= 3) out.emplace(here, text);
    }
    for (const auto& [k, v] : j.items())
        if (k != "components") collectUnkeyedTexts(v, here, out);
}

// The main menu, the truck selection and the run, where a language choice
// reaches every text: a word written into a scene without a key stays in the
// language it was written in (the second ammunition's label once read "AMMO
// 弹药" in English).
TEST_F(ShippedStringTableTest, TheGamesScenesAuthorNoWordWithoutAKey) {
    // Names that are the same in every language: the game's, and each language's own.
    static const std::set<std::string> kNames = {"GUNROAD", "English", "中文"};
    std::vector<std::string> files = {"scenes/MainMenu", "scenes/TruckSelection", "scenes/Gameplay"};
    for (const std::string& path : resources.list("prefabs", ".json")) files.push_back(path);
    std::map<std::string, std::string> unkeyed;
    for (const std::string& path : files) {
        auto file = resources.find(path, {".json"});
        ASSERT_TRUE(file.has_value()) << path;
        std::ifstream in(*file);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << path;
        collectUnkeyedTexts(j, path, unkeyed);
    }
    for (const auto& [where, text] : unkeyed) EXPECT_TRUE(kNames.count(text)) << where << " reads '" << text << "' in every language";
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
