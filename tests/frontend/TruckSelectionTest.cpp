// The truck selection's handler called directly: the silent stops at the
// gang's ends, a name outside the table only reads the shown truck again, and
// the shown truck's texts and its purchase in each language.
#include <gtest/gtest.h>

#include "data/StoredSettings.h"
#include "frontend/TruckSelection.h"
#include "localization/SavePlayerData.h"
#include "localization/TruckSelectionLocalization.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiText.h"
#include "support/FrontendScene.h"

using namespace gr;

namespace {
bool clickSounding(test::FrontendScene& s) {
    GameObject* click = s.engine().find("sounds/buttonclick");
    return click && click->getComponent<AudioSource>()->isPlaying();
}
}  // namespace

TEST(TruckSelectionTest, TheEndsOfTheGangAreSilentStops) {
    test::FrontendScene s("TruckSelection", 4);
    ASSERT_TRUE(s.loaded());
    s.frames(40);
    auto* ts = s.component<TruckSelection>("scriptObject");
    ASSERT_NE(ts, nullptr);
    EXPECT_EQ(ts->cntTruck, 9);
    ts->processButtonsUp("btnPrev");  // at the first truck
    EXPECT_EQ(ts->cntTruck, 9);
    EXPECT_EQ(ts->tempCnt, 1);
    EXPECT_FALSE(clickSounding(s));
    ts->processButtonsUp("btnNext");
    ts->processButtonsUp("btnNext");
    EXPECT_EQ(ts->cntTruck, 11);
    s.frames(120);  // the click and the truck's fall are over
    ASSERT_FALSE(clickSounding(s));
    ts->processButtonsUp("btnNext");  // at the last truck
    EXPECT_EQ(ts->cntTruck, 11);
    EXPECT_EQ(ts->tempCnt, 3);
    EXPECT_FALSE(clickSounding(s));
    // Only the shown truck is active on the stage.
    GameObject* stage = s.engine().find("TruckSelection/Cylinder");
    int active = 0;
    for (Transform* t : stage->transform().children()) active += t->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
    EXPECT_TRUE(stage->transform().children()[11]->gameObject().activeSelf());
}

TEST(TruckSelectionTest, ANameOutsideTheTableOnlyReadsTheShownTruckAgain) {
    test::FrontendScene s("TruckSelection", 2);
    ASSERT_TRUE(s.loaded());
    s.frames(40);
    auto* ts = s.component<TruckSelection>("scriptObject");
    ASSERT_NE(ts, nullptr);
    ASSERT_EQ(ts->playerTruckData[2], "yes");
    GameObject* go = s.engine().find("Canvas/btnGo");
    ASSERT_EQ(go, nullptr);  // hidden while truck 3 is locked
    StoredSettings::SetString("playertruck_3locked", "no");  // unlocked elsewhere meanwhile
    ts->processButtonsUp("btnNothing");
    EXPECT_FALSE(clickSounding(s));  // it has no action, so no click either
    EXPECT_EQ(ts->playerTruckData[2], "no");
    EXPECT_NE(s.engine().find("Canvas/btnGo"), nullptr);
    EXPECT_EQ(ts->cntTruck, 3);
}

// The showroom's trucks carry their guns for show: opening it logs nothing
// about them (a gun says it has no projectiles only when it is asked to fire).
TEST(TruckSelectionTest, TheShowroomsGunsStayQuiet) {
    test::FrontendScene s("TruckSelection", 4);
    ASSERT_TRUE(s.loaded());
    s.frames(40);
    for (const LogEntry& line : Log::recent()) EXPECT_NE(line.text.rfind("COMBAT:", 0), 0u) << line.text;
}

// The texts of the shown truck and of its purchase in each language: the
// second ammunition's label comes and goes with a second weapon (it read
// "AMMO 弹药" in English once, and stayed empty after a truck without one),
// and the purchase names the truck and its price (it read "Please wait...").
TEST(TruckSelectionTest, TheShownTrucksTextsAndItsPurchaseReadInTheChosenLanguage) {
    struct Case {
        const char* language;  // "" : none chosen yet, the authored wording stays
        const char* label;
        const char* resistance;
        const char* purchase;
    };
    const Case cases[] = {
        {"", "AMMO", "Resistance: 5", " You are going to purchase\nMobster - Marion\nwith 5000 cash"},
        {"English", "AMMO", "Resistance: 5", "You are going to purchase Mobster - Marion with 5000 cash"},
        {"Chinese", "弹药", "耐久：5", "你将花费 5000 现金购买 暴徒 - 马里恩"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.language ? c.language : "no language chosen");
        test::FrontendScene s("TruckSelection", 2);
        ASSERT_TRUE(s.loaded());
        s.frames(40);
        auto* ts = s.component<TruckSelection>("scriptObject");
        ASSERT_NE(ts, nullptr);
        ASSERT_NE(TruckSelectionLocalization::_instance, nullptr);
        if (*c.language) TruckSelectionLocalization::_instance->LoadLocalizedText(c.language);
        auto text = [](const ComponentRef<UiText>& t) { return t.get() ? t.get()->text() : std::string("<none>"); };
        EXPECT_EQ(text(ts->txt_ammo2), "") << "truck 3 has no second weapon";
        ts->processButtonsUp("btnNext");
        EXPECT_EQ(text(ts->txt_ammo2), c.label) << "truck 4 has a grenade launcher";
        EXPECT_EQ(text(ts->tmAmmos2), "50");
        EXPECT_EQ(text(ts->tmResistance), c.resistance);
        ts->totalCashValue = 5000;
        ts->processButtonsUp("TapToUnlock");
        EXPECT_EQ(text(ts->tmInAppMsg), c.purchase);
        ts->processButtonsUp("btnCancel");
        ts->processButtonsUp("btnPrev");
        EXPECT_EQ(text(ts->txt_ammo2), "") << "back on truck 3";
        if (*c.language) {
            TruckSelectionLocalization::_instance->LoadLocalizedText(c.language);
            EXPECT_EQ(text(ts->txt_ammo2), "") << "a language change does not bring the label back";
        }
        SavePlayerData::record() = LaunguageNameListData();
    }
}
