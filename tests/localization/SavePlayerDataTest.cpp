// The language record: first start, a language change flushed at once, and a
// damaged record that falls back to the authored texts.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "localization/LocalizationManager.h"
#include "localization/PlayerConfig.h"
#include "localization/SavePlayerData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/settings/SqliteSettings.h"
#include "support/TempDir.h"

using namespace gr;

namespace {

class SavePlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllComponents(TypeRegistry::global());
        Log::setQuiet(true);
        Log::clearRecent();
        store = std::make_unique<SqliteSettings>(dir.path());
        engine = std::make_unique<Engine>();
        engine->setSettings(store.get());
    }
    void TearDown() override {
        // The engine holds a pointer to the store, so it is destroyed while the store still
        // exists.
        engine.reset();
        Log::setQuiet(false);
    }
    // Adds the record's component and runs one frame, so its start-up work is done on return. What
    // a test puts in the store beforehand is what that start finds.
    void startHolder() {
        engine->createObject("SavePlayerData")->addComponent<SavePlayerData>();
        engine->runFrame(1.0 / 60.0);
    }
    test::TempDir dir;
    std::unique_ptr<SqliteSettings> store;
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(SavePlayerDataTest, FreshInstallStoresGameStartAndTheDefaultRecord) {
    startHolder();
    EXPECT_EQ(store->getInt("GameStart"), 1);
    EXPECT_EQ(store->getString("playerdata_key"), R"({"launguageName":"English_txt.json"})");
    EXPECT_EQ(SavePlayerData::currentLanguage(), "English_txt.json");
    EXPECT_TRUE(Log::contains(R"(Save Json ={"launguageName":"English_txt.json"})"));
}

TEST_F(SavePlayerDataTest, ChoosingChineseIsStoredAtOnceAndReadAtTheNextStart) {
    // Marks the install as already started, so this is not the first-start case of the test above.
    store->setInt("GameStart", 1);
    startHolder();
    auto& manager = engine->createObject("manager")->addComponent<LocalizationManager>();
    int raised = 0;
    // The event is static and the handler refers to a local, so it must be unsubscribed before the
    // test ends. The subscriber's address serves as the key for that.
    LocalizationManager::Onchangetextformenu().subscribe(this, [&] { ++raised; });
    manager.LoadLocalizedText("Chinese");
    LocalizationManager::Onchangetextformenu().unsubscribe(this);
    EXPECT_EQ(raised, 1);
    // Reopen the file as the next process would, without this one closing first.
    SqliteSettings next(dir.path());
    EXPECT_EQ(next.getString("playerdata_key"), R"({"launguageName":"Chinese"})");
    // Acts out a restart on the same store. The static record survives the engine, so it is set
    // back to the default first; otherwise the last check would pass without anything being read
    // from the store.
    engine.reset();
    engine = std::make_unique<Engine>();
    engine->setSettings(store.get());
    SavePlayerData::record() = LaunguageNameListData();
    startHolder();
    EXPECT_EQ(SavePlayerData::currentLanguage(), "Chinese");
}

TEST_F(SavePlayerDataTest, DamagedRecordsFallBackToTheDefault) {
    // In order: text that is not JSON, an array in place of an object, an object without the
    // member, a member that is a number, and an empty record.
    const char* damaged[] = {"not json", "[\"Chinese\"]", R"({"language":"Chinese"})", R"({"launguageName":7})", ""};
    for (const char* text : damaged) {
        store->setString("playerdata_key", text);
        EXPECT_EQ(PlayerConfig::GetLaunguageNameData().launguageName, "English_txt.json") << text;
    }
    store->setString("playerdata_key", R"({"launguageName":"Chinese","extra":1})");
    EXPECT_EQ(PlayerConfig::GetLaunguageNameData().launguageName, "Chinese") << "any object with the member is accepted";
}

TEST_F(SavePlayerDataTest, TheResetKeyNeedsDevelopmentKeys) {
    store->setInt("totalcash", 5000);
    startHolder();
    // The key is pressed after the component has started, so the frame below runs with both in
    // place. Nothing here turns development keys on.
    Input::get().feedKey(Input::keyFromName("X"), true);
    engine->runFrame(1.0 / 60.0);
    EXPECT_EQ(store->getInt("totalcash"), 5000) << "a stray key must not wipe a player's progress";
    EXPECT_FALSE(Log::contains("Reset Data"));
}
