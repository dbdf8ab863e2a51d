// The game dictionary and truck catalogue.
#include <gtest/gtest.h>

#include "data/CommonFunctions.h"
#include "data/StoredKeys.h"
#include "data/StoredSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/settings/SqliteSettings.h"

using namespace gr;

namespace {

// The dictionary is static and outlives a test, so it is reset both before and after each one; a
// flag changed in one test cannot reach the next.
class CommonFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setQuiet(true);
        CommonFunctions::resetGameDictionary();
        engine.setSettings(&store);
    }
    void TearDown() override {
        CommonFunctions::resetGameDictionary();
        Log::setQuiet(false);
    }
    Engine engine;
    // SQLite keeps a ":memory:" database for this connection alone, so each test starts with empty
    // settings and leaves no file behind.
    SqliteSettings store{":memory:"};
};

}  // namespace

TEST_F(CommonFunctionsTest, CatalogueHoldsNinetySixEntries) {
    // Twelve trucks, 0 to 11, times the eight fields read in the rows test below: 12 * 8 = 96.
    EXPECT_EQ(CommonFunctions::dictionarySize(), 96u);
}

TEST_F(CommonFunctionsTest, KeysAreNeverPadded) {
    // Number and field are joined without a separator, so a key must be built in exactly this
    // form; the padded "010" below is simply another key and throws.
    EXPECT_EQ(CommonFunctions::truckKey(10, "name"), "playertruck_10name");
    EXPECT_EQ(CommonFunctions::truckKey(0, "locked"), "playertruck_0locked");
    EXPECT_EQ(CommonFunctions::getGameDictionaryData("playertruck_10name"), "Robber - Hudson");
    EXPECT_THROW(CommonFunctions::getGameDictionaryData("playertruck_010name"), KeyNotFoundException);
}

TEST_F(CommonFunctionsTest, CatalogueRowsMatchTheTruckTable) {
    struct Row {
        int n;
        const char* name;
        int resistance;
        const char* locked;
        const char* weapon1;
        const char* weapon2;
        const char* ammos2;
        int unlockvalue;
    };
    // A sample across the table. A missing second weapon is the text "null" in both weapon2 and
    // ammos2, while unlockvalue and resistance are compared as parsed integers.
    const Row rows[] = {
        {0, "Mafia - Clinton", 3, "no", "MCMG001", "null", "null", 0},
        {3, "Mobster - Firview", 5, "yes", "MFTG004", "null", "null", 4000},
        {4, "Mobster - Marion", 5, "yes", "MMMG005", "MMGL005", "50", 5000},
        {5, "Mobster - Salem", 6, "yes", "MSMG006", "MSRL006", "30", 6000},
        {9, "Robber - Centerville", 7, "yes", "RCTG010", "RCML010", "20", 10000},
        {11, "Robber - Kingston", 10, "yes", "RKSG012", "RKML012", "20", 12000},
    };
    for (const Row& r : rows) {
        auto get = [&](const char* f) { return CommonFunctions::getGameDictionaryData(CommonFunctions::truckKey(r.n, f)); };
        EXPECT_EQ(get("name"), r.name);
        EXPECT_EQ(CommonFunctions::truckInt(r.n, "resistance"), r.resistance) << r.n;
        EXPECT_EQ(get("locked"), r.locked) << r.n;
        EXPECT_EQ(get("weapon1"), r.weapon1) << r.n;
        EXPECT_EQ(get("weapon2"), r.weapon2) << r.n;
        EXPECT_EQ(get("ammos1"), "100") << r.n;
        EXPECT_EQ(get("ammos2"), r.ammos2) << r.n;
        EXPECT_EQ(CommonFunctions::truckInt(r.n, "unlockvalue"), r.unlockvalue) << r.n;
    }
    // Prices rise by 1000 from 2000; only truck 0 is unlocked by default.
    for (int n = 1; n < CommonFunctions::totalPlayerTrucks; ++n) {
        // Truck 3 gives 1000 + 3000 = 4000, as in its row above. The loop leaves out truck 0,
        // which costs 0 and does not follow the formula.
        EXPECT_EQ(CommonFunctions::truckInt(n, "unlockvalue"), 1000 + 1000 * n);
        EXPECT_EQ(CommonFunctions::getGameDictionaryData(CommonFunctions::truckKey(n, "locked")), "yes");
    }
}

TEST_F(CommonFunctionsTest, TrucksWithoutASecondWeaponSayNullNotEmpty) {
    for (int n = 0; n <= 3; ++n) {
        EXPECT_EQ(CommonFunctions::getGameDictionaryData(CommonFunctions::truckKey(n, "weapon2")), "null");
        EXPECT_EQ(CommonFunctions::getGameDictionaryData(CommonFunctions::truckKey(n, "ammos2")), "null");
        // "null" is ordinary text to the parser, so code that reads ammos2 as a number must check
        // for it first.
        EXPECT_THROW(CommonFunctions::truckInt(n, "ammos2"), std::invalid_argument) << "a plain integer parse of null fails";
    }
}

TEST_F(CommonFunctionsTest, WeaponKindIsTheTwoCharactersAtIndexTwo) {
    struct Case {
        const char* code;
        const char* kind;
        const char* ammo;
        const char* pickup;
    };
    // In "MFTG004" the characters at index 2 and 3 are "TG". TG, MG and SG share the one stock of
    // bullets but each has a pickup of its own; for the other kinds both follow from the kind
    // alone.
    const Case cases[] = {
        {"MFTG004", "TG", "bullets", "ammo_bullet_TG"},  {"RKML012", "ML", "missiles", "ammo_missile"},
        {"MCMG001", "MG", "bullets", "ammo_bullet_MG"},  {"MGSG003", "SG", "bullets", "ammo_bullet_SG"},
        {"MMGL005", "GL", "grenades", "ammo_grenade"},   {"MSRL006", "RL", "rockets", "ammo_rocket"},
    };
    for (const Case& c : cases) {
        std::string kind = CommonFunctions::weaponKind(c.code);
        EXPECT_EQ(kind, c.kind);
        EXPECT_STREQ(CommonFunctions::ammoKeyForKind(kind), c.ammo);
        EXPECT_STREQ(CommonFunctions::ammoPickupForKind(kind), c.pickup);
    }
}

TEST_F(CommonFunctionsTest, ChangingALockedFlagReplacesTheEntryAndStoresIt) {
    CommonFunctions::changeGameDictionary("playertruck_3locked", "no");
    // The same change is made twice on purpose: the size must still be 96 afterwards.
    CommonFunctions::changeGameDictionary("playertruck_3locked", "no");
    EXPECT_EQ(CommonFunctions::dictionarySize(), 96u) << "one entry, not two";
    EXPECT_EQ(CommonFunctions::getGameDictionaryData("playertruck_3locked"), "no");
    EXPECT_EQ(store.typeOf("playertruck_3locked"), SettingType::String);
    // Read back through the key helper, which shows that truckLocked(3) and the literal key above
    // name the same setting.
    EXPECT_EQ(store.getString(keys::truckLocked(3)), "no");
}

TEST_F(CommonFunctionsTest, TruckTwelveAndBeyondAreNotInTheCatalogue) {
    EXPECT_THROW(CommonFunctions::getGameDictionaryData(CommonFunctions::truckKey(12, "name")), KeyNotFoundException);
    // The check above already proves that the lookup throws; this block is there to read the
    // message, which must carry the missing key.
    try {
        CommonFunctions::getGameDictionaryData("playertruck_12name");
    } catch (const KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "key not found: playertruck_12name");
    }
    EXPECT_EQ(CommonFunctions::dictionarySize(), 96u) << "a failed lookup invents nothing";
}

TEST_F(CommonFunctionsTest, StoredCashNeverOverflows) {
    store.setInt(keys::totalcash, 2147483640);
    // 2147483640 + 20 would be 2147483660, past the largest int, so the sum stops at 2147483647.
    // The returned value and the stored one must agree.
    EXPECT_EQ(StoredSettings::AddInt(keys::totalcash, 20), 2147483647);
    EXPECT_EQ(store.getInt(keys::totalcash), 2147483647);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // Adding -5 to it must stay at that lower limit.
    EXPECT_EQ(StoredSettings::SaturatingAdd(-2147483647 - 1, -5), -2147483647 - 1);
    EXPECT_EQ(StoredSettings::SaturatingAdd(100, -100), 0);
}
