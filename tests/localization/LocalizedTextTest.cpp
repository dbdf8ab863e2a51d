// The per-scene table holders and the text components that apply the string
// table to screen texts and text meshes: authored wording until a language is
// chosen, a switch that rewrites every subscribed text at once, the delayed
// start, and subscriptions that end when a text is disabled.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Registration.h"
#include "localization/GameplayLocalization.h"
#include "localization/GameplayText.h"
#include "localization/LocalizedTextmesh.h"
#include "localization/MainMenuLocalization.h"
#include "localization/MenuText.h"
#include "localization/PlayerConfig.h"
#include "localization/SavePlayerData.h"
#include "localization/TruckSelectionLocalization.h"
#include "localization/TruckSelectionText.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/TextMesh.h"
#include "platform/settings/SqliteSettings.h"
#include "platform/ui/UiText.h"
#include "support/TempDir.h"

using namespace gr;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The columns are id, key, English and Chinese. Rows 2 and 3 share a key on purpose, and the last
// row has a bad id.
const char* kTable =
    "1,Loading,Loading...,加载中...\n"
    "2,btnPlay,PLAY,开始\n"
    "3,btnPlay,PLAY NOW,马上开始\n"  // a repeated key: the last row wins
    "x,hud_cash,CASH,现金\n";         // an id that is not a number: still used

class LocalizedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllComponents(TypeRegistry::global());
        Log::setQuiet(true);
        Log::clearRecent();
        // The record is static and outlives each test, so a language chosen by one test would
        // otherwise carry over into the next.
        SavePlayerData::record() = LaunguageNameListData();
        // The table has to be on disk before Resources is built over the directory. A test that
        // rewrites it later calls rescan.
        assets.write("ChangeLaunuage_text.txt", kTable);
        resources = std::make_unique<Resources>(std::vector<std::filesystem::path>{assets.path()});
        store = std::make_unique<SqliteSettings>(data.path());
        EngineDef def;
        def.resources = resources.get();
        engine = std::make_unique<Engine>(def);
        engine->setSettings(store.get());
        // Added before the test body runs, so a test can set record() afterwards and have its
        // value stand.
        engine->createObject("SavePlayerData")->addComponent<SavePlayerData>();
    }
    void TearDown() override {
        // The engine goes first, while the settings store and the resources it points to are still
        // alive.
        engine.reset();
        Log::setQuiet(false);
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.3 s is 18 frames, and a quotient just under 18
        // would otherwise be cut to 17.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) engine->runFrame(kFrame);
    }
    // A screen text with an authored wording and a localized-text component of kind T.
    template <class T>
    T& screenText(const char* name, const char* authored, const char* key) {
        GameObject* o = engine->createObject(name);
        o->addComponent<UiText>().setText(authored);
        T& t = o->addComponent<T>();
        t.key = key;
        return t;
    }
    // Works only for objects that carry a UiText; the pointer is not checked.
    static std::string textOf(const Component& c) { return c.gameObject().getComponent<UiText>()->text(); }

    test::TempDir assets, data;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<SqliteSettings> store;
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(LocalizedTextTest, AuthoredWordingStaysUntilALanguageIsChosenThenEverySubscribedTextFollows) {
    auto& holder = engine->createObject("menuLocalization")->addComponent<MainMenuLocalization>();
    MenuText& play = screenText<MenuText>("btnPlay", "Play", "btnPlay");
    MenuText& untranslated = screenText<MenuText>("title", "GUNROAD", "no_such_key");
    GameObject* meshObj = engine->createObject("sign");
    TextMesh& mesh = meshObj->addComponent<TextMesh>();
    mesh.setText("Cash");
    LocalizedTextmesh& sign = meshObj->addComponent<LocalizedTextmesh>();
    sign.key = "hud_cash";
    // Long enough to pass the 0.2 s delayed start, so every text here has subscribed before a
    // language is chosen.
    run(0.3);

    EXPECT_EQ(SavePlayerData::currentLanguage(), "English_txt.json");
    EXPECT_EQ(textOf(play), "Play") << "the default record names neither language";
    EXPECT_EQ(mesh.text(), "Cash");
    // The default record is "English_txt.json", which is neither "English" nor "Chinese". A
    // refresh therefore finds the row and notes its key in getKey, but has no column to take the
    // wording from.
    EXPECT_EQ(play.getKey, "btnPlay") << "the key matched even though nothing was written";
    EXPECT_EQ(Log::count("In WaitCall Funcation"), 2u) << "screen texts log when they subscribe, text meshes do not";

    // No frame runs between the switch and the checks: the holder raises its event inside the
    // call, and the screen text and the mesh are rewritten before it returns.
    holder.LoadLocalizedText("English");
    EXPECT_EQ(textOf(play), "PLAY NOW") << "every matching row is applied in order: the last one wins";
    EXPECT_EQ(mesh.text(), "CASH");

    holder.LoadLocalizedText("Chinese");
    EXPECT_EQ(store->getString("playerdata_key"), R"({"launguageName":"Chinese"})") << "stored at once";
    EXPECT_EQ(textOf(play), "马上开始");
    EXPECT_EQ(mesh.text(), "现金");
    EXPECT_EQ(textOf(untranslated), "GUNROAD") << "a key without a row leaves the text alone";
    // getKey is filled by a matching row only, so it stays empty for a key the table does not
    // have.
    EXPECT_TRUE(untranslated.getKey.empty());
}

TEST_F(LocalizedTextTest, EachHolderSavesTheRecordAndReachesOnlyItsOwnTexts) {
    // The three holders live in different scenes; here they share one so the events can be told apart.
    auto& menu = engine->createObject("m")->addComponent<MainMenuLocalization>();
    auto& trucks = engine->createObject("t")->addComponent<TruckSelectionLocalization>();
    auto& run_ = engine->createObject("g")->addComponent<GameplayLocalization>();
    MenuText& a = screenText<MenuText>("a", "loading", "Loading");
    TruckSelectionText& b = screenText<TruckSelectionText>("b", "loading", "Loading");
    GameplayText& c = screenText<GameplayText>("c", "loading", "Loading");
    run(0.3);

    struct Case {
        std::function<void(const char*)> switchTo;
        const char* language;
        std::string a, b, c;
    };
    // A switch through one holder stores the record and rewrites only that holder's
    // texts; the others show the language at their next refresh.
    const Case cases[] = {
        {[&](const char* l) { run_.LoadLocalizedText(l); }, "Chinese", "loading", "loading", "加载中..."},
        {[&](const char* l) { trucks.LoadLocalizedText(l); }, "English", "loading", "Loading...", "加载中..."},
        {[&](const char* l) { menu.LoadLocalizedText(l); }, "Chinese", "加载中...", "Loading...", "加载中..."},
    };
    for (const Case& k : cases) {
        // The stored record is emptied before each switch, so the check below can only pass if
        // this very holder wrote it.
        store->setString("playerdata_key", "");
        k.switchTo(k.language);
        EXPECT_EQ(store->getString("playerdata_key"), std::string(R"({"launguageName":")") + k.language + "\"}");
        EXPECT_EQ(textOf(a), k.a) << k.language;
        EXPECT_EQ(textOf(b), k.b) << k.language;
        EXPECT_EQ(textOf(c), k.c) << k.language;
    }
    // The last switch went through the menu holder, so the record says Chinese while b still shows
    // English. Refreshing b directly brings it up to date without any event.
    b.TruckSelectionChangeTextName();
    EXPECT_EQ(textOf(b), "加载中...") << "the next refresh reads the current record";
}

TEST_F(LocalizedTextTest, ATextRefreshedBeforeItsHolderLoadedWritesNothingTheDelayedStartDoes) {
    // Setting the record directly raises no event, so only a refresh of the text itself can pick
    // the language up.
    SavePlayerData::record().launguageName = "Chinese";
    engine->createObject("g")->addComponent<GameplayLocalization>();
    GameplayText& t = screenText<GameplayText>("caption", "Loading", "Loading");
    t.GamePlayChangeTextName();  // in the creation frame: the table is not loaded yet
    EXPECT_EQ(textOf(t), "Loading");
    // 9 frames end at 0.15 s, short of the delay; the 6 that follow end at 0.25 s, past it.
    run(0.15);
    EXPECT_EQ(textOf(t), "Loading") << "nothing before 0.2 s";
    run(0.1);
    EXPECT_EQ(textOf(t), "加载中...");
    // The early refresh by hand did not add a subscription of its own; the delayed start made the
    // only one.
    EXPECT_EQ(GameplayLocalization::OnGameplaychangetext().count(), 1u);
}

TEST_F(LocalizedTextTest, ADisabledTextIsNotSubscribedAndCatchesUpWhenEnabledAgain) {
    auto& holder = engine->createObject("g")->addComponent<GameplayLocalization>();
    GameplayText& early = screenText<GameplayText>("early", "cash", "hud_cash");
    GameplayText& later = screenText<GameplayText>("later", "cash", "hud_cash");
    // One frame lets both texts begin their delay, so the next line interrupts a start that is
    // already pending.
    engine->runFrame(kFrame);
    early.gameObject().setActive(false);  // before its delayed start
    run(0.3);
    EXPECT_EQ(GameplayLocalization::OnGameplaychangetext().count(), 1u) << "only the text still enabled subscribed";
    later.gameObject().setActive(false);
    // The subscription ends inside setActive, with no frame needed in between.
    EXPECT_EQ(GameplayLocalization::OnGameplaychangetext().count(), 0u);

    // Nobody is subscribed, so this changes the record and no text. Both texts must later find the
    // language in the record, because no second event is raised.
    holder.LoadLocalizedText("Chinese");
    EXPECT_EQ(textOf(later), "cash");
    later.gameObject().setActive(true);
    early.gameObject().setActive(true);
    // Enabling a text begins the delay again, so the wait has to be longer than 0.2 s once more.
    run(0.3);
    EXPECT_EQ(textOf(later), "现金");
    EXPECT_EQ(textOf(early), "现金");
    EXPECT_EQ(GameplayLocalization::OnGameplaychangetext().count(), 2u) << "each subscribed once";
}

TEST_F(LocalizedTextTest, CodeSetsTheKeyAndTheTargetTextThenRefreshes) {
    SavePlayerData::record().launguageName = "English";
    engine->createObject("g")->addComponent<GameplayLocalization>();
    GameObject* holderObj = engine->createObject("loadingText");
    GameplayText& t = holderObj->addComponent<GameplayText>();  // no text of its own
    GameObject* caption = engine->createObject("tmLoading");
    UiText& text = caption->addComponent<UiText>();
    run(0.3);
    EXPECT_FALSE(Log::contains("LOCALIZATION:")) << "no key yet: nothing to write, nothing to say";
    // The target may be a text on another object, here the caption, since the component's own
    // object has none.
    t.txt_key.set(&text);
    t.key = "Loading";
    t.GamePlayChangeTextName();
    EXPECT_EQ(text.text(), "Loading...");

    // The key still matches a row, but now there is nowhere to write. The message names the object
    // and quotes the key 'Loading', not the wording "Loading...".
    t.txt_key.set(nullptr);
    t.GamePlayChangeTextName();
    EXPECT_TRUE(Log::contains("LOCALIZATION: [loadingText] has no text to write 'Loading' into"));
}

TEST_F(LocalizedTextTest, OneBadRowIsReportedAndTheOtherRowsStillServe) {
    // The first row has three fields where four are expected. The rescan comes before the holder
    // is added, so the holder loads these rows and not those from SetUp.
    assets.write("ChangeLaunuage_text.txt", "1,Loading,Loading...\n2,hud_cash,CASH,现金\n");
    resources->rescan();
    SavePlayerData::record().launguageName = "Chinese";
    auto& holder = engine->createObject("g")->addComponent<GameplayLocalization>();
    GameplayText& cash = screenText<GameplayText>("cash", "cash", "hud_cash");
    GameplayText& loading = screenText<GameplayText>("loading", "Loading", "Loading");
    run(0.3);
    EXPECT_TRUE(Log::contains("LOCALIZATION: [ChangeLaunuage_text] line 1: expected id,key,English,Chinese; row skipped"));
    EXPECT_EQ(textOf(cash), "现金") << "one bad row does not take the others with it";
    EXPECT_EQ(textOf(loading), "Loading");
    // A skipped row leaves no entry behind, so the table holds hud_cash alone.
    EXPECT_EQ(holder.table.strKey.size(), 1u);
}
