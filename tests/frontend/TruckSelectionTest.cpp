// The truck selection's handler called directly: the silent stops at the
// gang's ends, and a name outside the table only reads the shown truck again.
#include <gtest/gtest.h>

#include "data/StoredSettings.h"
#include "frontend/TruckSelection.h"
#include "platform/audio/AudioSource.h"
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
