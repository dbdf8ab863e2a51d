// The run HUD in the real Gameplay scene: weapons and counters per truck, the
// stored ammunition, the reload indicators, pause, the shop, the life bar and
// the game over, leaving the run, and stored sums that never overflow.
#include <gtest/gtest.h>

#include "data/CommonFunctions.h"
#include "data/StoredSettings.h"
#include "hud/HudScene.h"
#include "localization/GameplayLocalization.h"
#include "localization/SavePlayerData.h"
#include "platform/services/PlatformServices.h"
#include "platform/tween/UiTween.h"

using namespace gr;
using gr::test::HudScene;

// Each row builds its own scene, checks what creation alone stored, then runs one frame and checks
// the counter texts. Trucks with a second weapon go on to open the left gun's offers, which also
// has to pause the run.
TEST(GameplayUITest, EachTruckShowsItsWeaponsAndStoresItsFirstFillingAtCreation) {
    struct Case {
        int truck;
        const char* w1;
        const char* w2;
        const char* leftKey;   // nullptr: one weapon
        // Compared only when leftKey is set. The 0 in the row of truck 0 is a filler, since the
        // loop moves on before reading it.
        int leftStart;
        const char* leftPopup;
    };
    const Case cases[] = {
        {0, "MG", "null", nullptr, 0, nullptr},
        {4, "MG", "GL", "grenades", 50, "goPopupgrenades"},
        {5, "MG", "RL", "rockets", 30, "goPopuprockets"},
        {9, "TG", "ML", "missiles", 20, "goPopupmissiles"},
    };
    for (const Case& c : cases) {
        HudScene s(c.truck);
        ASSERT_TRUE(s.loaded());
        GameplayUI* ui = s.ui();
        ASSERT_NE(ui, nullptr);
        // Stored at creation, before any frame ran.
        EXPECT_EQ(s.settings().getInt("bullets"), 100) << c.truck;
        EXPECT_EQ(ui->strWeapon1, c.w1);
        EXPECT_EQ(ui->strWeapon2, c.w2);
        EXPECT_EQ(ui->NoOfWeapons, c.leftKey ? 2 : 1);
        s.frame();
        EXPECT_EQ(s.text(ui->tmRightAmmos), "100");
        // The left counter object has to exist on a one-weapon truck too. It is switched off
        // there, not left out, so the null check holds for every row.
        UiText* left = ui->tmLeftAmmos.get();
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->gameObject().activeSelf(), c.leftKey != nullptr) << "truck " << c.truck << ": the left counter";
        EXPECT_TRUE(Log::contains(std::string(c.w1) + " = 100"));
        if (!c.leftKey) continue;
        EXPECT_EQ(s.settings().getInt(c.leftKey), c.leftStart);
        EXPECT_EQ(s.text(ui->tmLeftAmmos), std::to_string(c.leftStart));
        // The add button is clicked only once the HUD is in place, and the 0.3 s after the click
        // gives the offers panel time to slide in before popupShown is asked.
        ASSERT_TRUE(s.runUntilHudShown());
        s.click("btnAddLeftAmmo");
        s.runFor(0.3);
        EXPECT_TRUE(ui->popupShown(s.hudObject(c.leftPopup))) << "truck " << c.truck << " opens the " << c.leftKey << " offers";
        EXPECT_TRUE(carscript::blnPause);
    }
}

// One scene serves all three counts. Each count is written to the store first and then the scene
// is reloaded, because the HUD takes its count from the store when the scene is created.
TEST(GameplayUITest, TheStoredCountCarriesOverAndTheIndicatorShowsBelowTwenty) {
    HudScene s;
    ASSERT_TRUE(s.loaded());
    struct Case {
        int stored;
        bool shown;
    };
    // 20 and 19 sit on either side of the limit: 20 is not below twenty and keeps the indicator
    // out, 19 is the first count that shows it. 0 proves that an empty gun stays empty over a
    // reload and is not given the first filling of 100 again.
    for (const Case c : {Case{20, false}, Case{19, true}, Case{0, true}}) {
        s.settings().setInt("bullets", c.stored);
        ASSERT_TRUE(s.reload());
        GameplayUI* ui = s.ui();
        EXPECT_EQ(ui->rightsideAmmos, c.stored) << "the catalogue only gives the first filling";
        ASSERT_TRUE(s.runUntilHudShown());
        s.runFor(0.3);
        // The right indicator rests at 420 when shown and at 900 when out, the left one at -900
        // when out. The comparison is exact, so the 0.3 s before it must be long enough for the
        // slide to have ended.
        EXPECT_EQ(s.indicatorX(false), c.shown ? 420.0f : 900.0f) << "count " << c.stored;
        EXPECT_EQ(s.indicatorX(true), -900.0f) << "one weapon: no left indicator ever";
        if (!c.shown) continue;
        // It blinks: its text fades out and back.
        UiText* t = ui->goReloadRight.get()->getComponentInChildren<UiText>(true);
        // Samples the text's alpha over 40 frames and keeps the lowest value. Starting from 1, the
        // check passes only if some frame was nearly transparent, wherever in the blink the
        // sampling began.
        float lowest = 1.0f;
        for (int i = 0; i < 40; ++i, s.frame()) lowest = std::min(lowest, t->color().w);
        EXPECT_LT(lowest, 0.2f);
    }
}

// The count starts at 12, so the indicator is showing, and the cash is exactly the price of the
// offer. The offer adds 40 bullets: 12 + 40 = 52, which is no longer below twenty, so the
// indicator must not return when the shop closes.
TEST(GameplayUITest, BuyingBulletsWhileTheIndicatorShowsSlidesItOut) {
    HudScene s;
    s.settings().setInt("bullets", 12);
    s.settings().setInt("totalcash", 100);
    ASSERT_TRUE(s.reload());
    ASSERT_TRUE(s.runUntilHudShown());
    s.runFor(0.3);
    ASSERT_EQ(s.indicatorX(false), 420.0f);
    s.click("btnAddRightAmmo");
    s.runFor(0.3);
    EXPECT_TRUE(s.ui()->popupShown(s.hudObject("goPopupbullets")));
    EXPECT_EQ(s.indicatorX(false), 900.0f) << "the shop slides the indicators away";
    s.click("btn100_bullets");
    s.runFor(0.3);
    s.click("btnOk");
    s.runFor(0.5);
    EXPECT_EQ(s.ui()->rightsideAmmos, 52);
    EXPECT_EQ(s.text(s.ui()->tmRightAmmos), "52");
    EXPECT_EQ(s.settings().getInt("bullets"), 52);
    EXPECT_EQ(s.indicatorX(false), 900.0f) << "above twenty it stays out";
    EXPECT_FALSE(carscript::blnPause);
}

// The pause flag and the backdrop change with the click itself, while the time scale drops to 0
// only after the panel is in. Stopping time at the click would leave the panel without game time
// to slide on.
TEST(GameplayUITest, PauseStopsGameTimeOnlyAfterTheSlideAndResumeRestartsIt) {
    HudScene s;
    ASSERT_TRUE(s.runUntilHudShown());
    s.click("btnPause");
    EXPECT_TRUE(carscript::blnPause);
    EXPECT_TRUE(s.ui()->goPopupbg.get()->activeSelf());
    s.runFor(0.15);
    EXPECT_EQ(s.engine().time().timeScale, 1.0f) << "still sliding in";
    // From here frames are counted instead of seconds. Game time stops somewhere in these frames,
    // and a wait measured in game time could not end after that.
    for (int i = 0; i < 6; ++i) s.frame();
    EXPECT_EQ(s.engine().time().timeScale, 0.0f);
    EXPECT_TRUE(s.ui()->popupShown(s.hudObject("goPopupPause")));
    const double frozen = s.now();
    for (int i = 0; i < 30; ++i) s.frame();
    EXPECT_EQ(s.now(), frozen) << "game time stands still";

    s.click("btnResume");
    // Time has to run again right at the click, ahead of the slide out. The 0.3 s further down
    // then brings the panel to its resting place at y = -700.
    EXPECT_EQ(s.engine().time().timeScale, 1.0f);
    EXPECT_FALSE(carscript::blnPause);
    EXPECT_FALSE(s.ui()->goPopupbg.get()->activeSelf());
    s.runFor(0.3);
    EXPECT_EQ(s.hudObject("goPopupPause")->transform().localPosition().y, -700.0f);
}

// Life starts full at 1, so hits of 0.5 and 0.5 take the bar to 0.5 and then to 0, and the second
// one ends the run. The moment of that hit is kept in `over`, and the later waits are measured
// from it.
TEST(GameplayUITest, TwoHalfDamagesEmptyTheBarAndThePanelFollowsTwoSecondsLater) {
    HudScene s;
    ASSERT_TRUE(s.runUntilHudShown());
    carscript* car = s.car();
    car->DecreasePlayerLife(0.5f);
    EXPECT_FLOAT_EQ(s.ui()->img_fill.get()->fillAmount(), 0.5f);
    EXPECT_FALSE(carscript::isGameOver);
    // Looked up before the last hit, while the buttons are still on, so that the same object can
    // be asked afterwards whether it was switched off.
    const GameObject* fireButtons = s.engine().find("FireButtons");
    ASSERT_NE(fireButtons, nullptr);
    car->DecreasePlayerLife(0.5f);
    const double over = s.now();
    EXPECT_FLOAT_EQ(s.ui()->img_fill.get()->fillAmount(), 0.0f);
    EXPECT_TRUE(carscript::isGameOver);
    EXPECT_FALSE(s.ui()->goGameGUI.get()->activeSelf());
    EXPECT_FALSE(fireButtons->activeSelf()) << "no fire or camera button over the game-over panel";
    GameObject* cam = s.camera();
    EXPECT_NEAR(cam->transform().localEulerAngles().y, 180.0f, 1e-3f) << "it looks back at the truck";
    // Calls the HUD directly, past the truck. The two hits wrote one log line each, so a count
    // that is still 2 shows that this third call returned without touching the bar.
    s.ui()->LifebarMinus(0.2f);
    EXPECT_EQ(Log::count("Life Divider = "), 2u) << "damage after the end is ignored";
    EXPECT_TRUE(Log::contains("Life Divider = 0.5"));

    // 1.9 s and 2.05 s close in on the two-second delay from both sides: the panel must still be
    // off at the first and on at the second.
    s.runUntil(over + 1.9);
    EXPECT_FALSE(s.ui()->goGameOverObjects.get()->activeSelf());
    s.runUntil(over + 2.05);
    EXPECT_TRUE(s.ui()->goGameOverObjects.get()->activeSelf());
    EXPECT_NEAR(cam->transform().position().y, 4.3f, 1e-3f);
    EXPECT_EQ(s.text(s.ui()->tmGameOverDistance), s.text(s.ui()->tmDistance));
}

// Each case runs to the game over on another platform or connection. Only Android with a
// connection reports the score, while the interstitial requests depend on the platform alone, so
// the offline Android case still expects them.
TEST(GameplayUITest, TheDistanceShowsTwoDecimalsAndTheGameOverReportsItsWholePart) {
    struct Case {
        PlatformInfo::Kind kind;
        bool offline;
        std::size_t reports;
    };
    const Case cases[] = {{PlatformInfo::Kind::Android, false, 1}, {PlatformInfo::Kind::Android, true, 0},
                          {PlatformInfo::Kind::Desktop, false, 0}};
    for (const Case& c : cases) {
        HudScene s;
        CommonFunctions::interstitial.reset();  // each case is a new process
        // Declared after the scene whose engine it uses, so it is destroyed first and does not
        // outlive that engine.
        PlatformServices services(s.engine());
        PlatformInfo::setKind(c.kind);
        PlatformInfo::setOffline(c.offline);
        ASSERT_TRUE(s.runUntilHudShown());
        carscript::runDistance = 2315.0f;
        // The HUD is updated by hand, straight after the distance is set, so no frame can move the
        // truck on in between. 2315 reads as 1.25, and its whole part, 1, is the score expected on
        // the leaderboard below.
        s.ui()->onUpdate();
        EXPECT_EQ(s.text(s.ui()->tmDistance), "1.25");
        s.car()->DecreasePlayerLife(1.0f);
        s.runFor(1.0);
        EXPECT_EQ(services.events().count("report", "request"), c.reports);

        // The expected number is that of this case alone: 1, then 0, then 0. This relies on the
        // log starting afresh with each scene.
        EXPECT_EQ(Log::count("Reported score successfully"), c.reports);
        if (c.reports) {
            auto top = services.leaderboard().top(CommonFunctions::HighScoresId);
            ASSERT_FALSE(top.empty());
            EXPECT_EQ(top[0].score, 1);
        }
        const bool android = c.kind == PlatformInfo::Kind::Android;
        // No interstitial was loaded (the run began without the main menu): the second network is
        // asked instead (it has none cached yet either) and a new first-network load starts.
        EXPECT_EQ(services.events().count("location", "not_ready"), android ? 1u : 0u);
        EXPECT_EQ(services.events().count("interstitial", "load"), android ? 1u : 0u);
        // Platform kind and offline flag are static and outlast the scene, so they are set back to
        // an online desktop for whatever runs next.
        PlatformInfo::setKind(PlatformInfo::Kind::Desktop);
        PlatformInfo::setOffline(false);
    }
}

// The buttons come in two pairs. Those ending in GameOver are reached through a fatal hit, the
// other two through the pause menu, where leaving must also start game time again.
TEST(GameplayUITest, RestartAndMainMenuResetTheRunStaticsBehindTheLoadingScreen) {
    for (const char* button : {"btnRestartGameOver", "btnRestart", "btnMainMenuGameOver", "btnMainMenu"}) {
        HudScene s;
        ASSERT_TRUE(s.runUntilHudShown());
        s.runFor(1.0);
        // A value other than 0 is planted so that the reset can be seen. The distance is checked
        // for the same reason: it must have grown before its return to the start means anything.
        carscript::collectedPoints = 40;
        ASSERT_GT(carscript::runDistance, 0.0f);
        const bool fromPause = std::string_view(button) == "btnRestart" || std::string_view(button) == "btnMainMenu";
        if (fromPause) {
            s.click("btnPause");
            for (int i = 0; i < 20; ++i) s.frame();  // game time stops once the menu is in
            ASSERT_EQ(s.engine().time().timeScale, 0.0f);
        } else {
            s.car()->DecreasePlayerLife(1.0f);
            // Just past the two seconds after which the game-over panel appears, so its buttons
            // are there to be clicked.
            s.runFor(2.1);
        }
        s.click(button);
        EXPECT_EQ(s.engine().time().timeScale, 1.0f) << button;
        // Held as an ObjectRef and not as a plain pointer, because the scene may be replaced
        // during the loop. The reference then gives null, which the loop counts as having left.
        const ObjectRef loading = s.ui()->goLoading;
        EXPECT_FALSE(loading->activeSelf()) << "the click sound plays first";
        bool left = false;
        for (int i = 0; i < 30 && !left; ++i) {
            s.frame();
            left = !loading.get() || loading->activeSelf();  // gone with the scene, or shown over it
        }
        ASSERT_TRUE(left) << button;
        EXPECT_FALSE(carscript::isGameOver) << button;
        EXPECT_EQ(carscript::collectedPoints, 0) << button;
        // Below 1 and not exactly 0, which leaves room for a new run that has already begun to
        // move when the loop stops.
        EXPECT_LT(carscript::runDistance, 1.0f) << button;
    }
}

TEST(GameplayUITest, TheShopBuysWithEnoughCashAndChangesNothingWithoutIt) {
    struct Case {
        int truck;
        int cash;
        const char* offer;
        int price;
        const char* key;
        // `before` is the truck's first filling. It is not checked itself: a row where it equals
        // `after` is one where the purchase must fail, and the expected cash and expense follow
        // from that.
        int before, after;
        const char* message;
    };
    // 100 and 99 cash against a price of 100 test the limit: exactly enough buys, one less does
    // not. The expense starts at 7 so that adding can be told from overwriting: after the first
    // row it must be 107, after the second still 7.
    const Case cases[] = {
        {9, 100, "btn100_missiles", 100, "missiles", 20, 25, "You are going to purchase\n\n MISSILES - 5\n\n with 100 cash"},
        {9, 99, "btn100_missiles", 100, "missiles", 20, 20, "Ooops!!!\n\nYou don't have\n\nenough cash"},
        {5, 200, "btn200_rockets", 200, "rockets", 30, 55, "You are going to purchase\n\n ROCKETS - 25\n\n with 200 cash"},
        {0, 500, "btn500_bullets", 500, "bullets", 100, 400, "You are going to purchase\n\n BULLETS - 300\n\n with 500 cash"},
    };
    for (const Case& c : cases) {
        HudScene s(c.truck);
        s.settings().setInt("totalcash", c.cash);
        s.settings().setInt("totalexpense", 7);
        ASSERT_TRUE(s.runUntilHudShown());
        // Bullets belong to the right counter, the other kinds to the left one. This picks both
        // the add button and the counter text that is read at the end.
        const bool left = std::string_view(c.key) != "bullets";
        s.click(left ? "btnAddLeftAmmo" : "btnAddRightAmmo");
        s.runFor(0.3);
        s.click(c.offer);
        s.runFor(0.3);
        EXPECT_TRUE(s.ui()->popupShown(s.hudObject("goPopupInApp"))) << c.offer;
        EXPECT_EQ(s.text(s.ui()->tmInAppTitle), "Purchase Ammo");
        EXPECT_EQ(s.text(s.ui()->tmInAppMsg), c.message) << "the authored language keeps the composed text";
        s.click("btnOk");
        s.runFor(0.5);
        const bool bought = c.before != c.after;
        EXPECT_EQ(s.settings().getInt("totalcash"), bought ? c.cash - c.price : c.cash) << c.offer;
        EXPECT_EQ(s.settings().getInt("totalexpense"), bought ? 7 + c.price : 7) << c.offer;
        EXPECT_EQ(s.settings().getInt(c.key), c.after) << c.offer;
        EXPECT_EQ(s.text(left ? s.ui()->tmLeftAmmos : s.ui()->tmRightAmmos), std::to_string(c.after));
        EXPECT_FALSE(carscript::blnPause) << "confirming resumes the run, bought or not";
        EXPECT_FALSE(s.ui()->popupShown(s.hudObject("goPopupInApp")));
        s.click("btnOk");
        EXPECT_EQ(s.settings().getInt(c.key), c.after) << "a second confirmation buys nothing more";
    }
}

TEST(GameplayUITest, StoredSumsAreHeldAtTheIntegerLimit) {
    HudScene s;
    // The purchase costs 100 and adds 40 bullets. The expense would pass the limit by 90 and the
    // bullets by 37, so both must stop at INT_MAX. The cash only goes down and ends at exactly
    // INT_MAX - 100.
    s.settings().setInt("totalcash", INT_MAX);
    s.settings().setInt("totalexpense", INT_MAX - 10);
    s.settings().setInt("bullets", INT_MAX - 3);
    ASSERT_TRUE(s.reload());
    ASSERT_TRUE(s.runUntilHudShown());
    s.click("btnAddRightAmmo");
    s.click("btn100_bullets");
    s.click("btnOk");
    EXPECT_EQ(s.settings().getInt("totalexpense"), INT_MAX);
    EXPECT_EQ(s.settings().getInt("bullets"), INT_MAX) << "the count is held, not wrapped";
    EXPECT_EQ(s.settings().getInt("totalcash"), INT_MAX - 100);

    // A cash pickup on a total at the limit.
    s.settings().setInt("totalcash", INT_MAX - 1);
    GameObject* pool = s.find("_cashCollectibles");
    ASSERT_NE(pool, nullptr);
    // Takes the first pooled cash object, puts it on the truck and hands it to the trigger method
    // directly, so the pickup does not wait for the physics to notice the contact. The total has
    // room for 1 more only.
    GameObject* cash = &pool->transform().children().at(0)->gameObject();
    cash->transform().setPosition(s.truck()->transform().position());
    cash->setActive(true);
    s.car()->triggerEntered(*cash);
    EXPECT_EQ(s.settings().getInt("totalcash"), INT_MAX);
}

// With the guns of the combat code on the mounts, shots and pickups reach the counters.
TEST(GameplayUITest, ShotsOfEitherGunAndPickupsUpdateTheirOwnCounter) {
    HudScene s(4);
    ASSERT_TRUE(s.runUntilHudShown());
    GunAmmo* right = s.gun("Weapon_Primary");
    GunAmmo* left = s.gun("Weapon_Secondary");
    // A truck of two weapons has a gun on each mount; one missing is a fault, not a reason to pass.
    ASSERT_NE(right, nullptr) << "no gun on playertruck/Weapon_Primary";
    ASSERT_NE(left, nullptr) << "no gun on playertruck/Weapon_Secondary";
    GameplayUI* ui = s.ui();
    s.find("Weapon_Secondary")->sendMessage("Fire_Secondary");
    s.runFor(0.5);
    // The expected number is read from the gun, not written here, so the test does not depend on
    // how many rounds are fired in half a second. Counter, text and stored value must all agree
    // with it.
    EXPECT_EQ(ui->leftsideAmmos, left->roundsLeft());
    EXPECT_EQ(s.text(ui->tmLeftAmmos), std::to_string(left->roundsLeft()));
    EXPECT_EQ(s.settings().getInt("grenades"), left->roundsLeft()) << "the left gun's shots are stored under its key";
    EXPECT_EQ(ui->rightsideAmmos, 100) << "and leave the right counter alone";
    s.find("Weapon_Primary")->sendMessage("Fire_Primary");
    s.runFor(0.5);
    EXPECT_EQ(ui->rightsideAmmos, right->roundsLeft());
    EXPECT_EQ(s.settings().getInt("bullets"), right->roundsLeft());
}

TEST(GameplayUITest, APickupOfTenAtNineteenSlidesTheIndicatorOut) {
    HudScene s;
    s.settings().setInt("bullets", 19);
    ASSERT_TRUE(s.reload());
    ASSERT_TRUE(s.runUntilHudShown());
    ASSERT_NE(s.gun("Weapon_Primary"), nullptr) << "no gun on playertruck/Weapon_Primary";
    s.runFor(0.3);
    ASSERT_EQ(s.indicatorX(false), 420.0f);
    // The pickup is created at the truck with no rotation, as glm's quaternion takes w first. 19 +
    // 10 = 29 lifts the count over the limit of twenty, so the indicator that 19 had brought in
    // must leave.
    GameObject* ammo = s.engine().instantiate("prefabs/power/ammo_bullet_MG", s.truck()->transform().position(), glm::quat(1, 0, 0, 0));
    ASSERT_NE(ammo, nullptr);
    s.car()->triggerEntered(*ammo);
    s.runFor(0.3);
    EXPECT_EQ(s.ui()->rightsideAmmos, 29);
    EXPECT_EQ(s.text(s.ui()->tmRightAmmos), "29");
    EXPECT_EQ(s.settings().getInt("bullets"), 29);
    EXPECT_EQ(s.indicatorX(false), 900.0f);
}

TEST(GameplayUITest, TheRightFireButtonFiresNothingWhileAPowerUpRuns) {
    HudScene s;
    ASSERT_TRUE(s.runUntilHudShown());
    GunAmmo* gun = s.gun("Weapon_Primary");
    ASSERT_NE(gun, nullptr) << "no gun on playertruck/Weapon_Primary";
    const int before = gun->roundsLeft();
    carscript::jumbostatus = carscript::JumboStatus::running;
    s.ui()->btnClick("btnBulletRight");
    s.runFor(0.5);
    EXPECT_EQ(gun->roundsLeft(), before);
    // The same click is repeated with the power-up over. Only this second half shows that the
    // button works at all, and so that the silence before came from the power-up. It also puts the
    // static status back.
    carscript::jumbostatus = carscript::JumboStatus::deactive;
    s.ui()->btnClick("btnBulletRight");
    s.runFor(0.5);
    EXPECT_LT(gun->roundsLeft(), before);
}

TEST(GameplayUITest, SwitchingToChineseRewritesTheRunsTextsAtOnce) {
    HudScene s;
    ASSERT_TRUE(s.runUntilHudShown());
    s.runFor(0.3);  // the texts of the in-run group subscribe 0.2 s after it shows
    auto label = [&](const char* parent) {
        return s.hudObject(parent)->transform().find("label")->gameObject().getComponent<UiText>()->text();
    };
    EXPECT_EQ(label("distancePanel"), "DISTANCE") << "the authored wording until a language is chosen";
    ASSERT_NE(GameplayLocalization::_instance, nullptr);
    GameplayLocalization::_instance->LoadLocalizedText("Chinese");
    // The record is compared as exact text, so the spelling of its key and the absence of spaces
    // are part of what is checked.
    EXPECT_EQ(s.settings().getString("playerdata_key"), R"({"launguageName":"Chinese"})");
    EXPECT_EQ(label("distancePanel"), "距离");
    EXPECT_EQ(label("cashPanel"), "现金");
    EXPECT_EQ(s.hudObject("goPopupPause")->transform().find("title")->gameObject().getComponent<UiText>()->text(), "暂停");
    // With no cash the offer is refused, which brings up the table's refusal text in place of a
    // confirmation.
    s.settings().setInt("totalcash", 0);
    s.click("btnAddRightAmmo");
    s.click("btn100_bullets");
    EXPECT_EQ(s.text(s.ui()->tmInAppTitle), "购买弹药");
    EXPECT_EQ(s.text(s.ui()->tmInAppMsg), "哎呀！！！你的现金不够") << "the table's text replaces the composed English one";
    GameplayLocalization::_instance->LoadLocalizedText("English");
    EXPECT_EQ(label("distancePanel"), "DISTANCE");
    // The chosen language is kept in a static record that survives the scene. An empty record lets
    // the next test start with the authored wording again.
    SavePlayerData::record() = LaunguageNameListData();
}

// Once a language is chosen the confirmation is the table's wording, still
// naming the kind, the amount and the price of the offer (it once read only
// "Please wait...").
TEST(GameplayUITest, OnceALanguageIsChosenTheConfirmationNamesKindAmountAndPrice) {
    struct Case {
        const char* language;
        int truck, cash;
        const char* left;  // the button that opens the offers
        const char* offer;
        const char* title;
        const char* message;
    };
    // The price in the button's name must appear in the message together with the amount it buys.
    // The last row has 150 cash against a price of 200 and so expects the refusal. The table's
    // English has no line breaks, unlike the text composed before a language is chosen.
    const Case cases[] = {
        {"English", 5, 1000, "btnAddLeftAmmo", "btn200_rockets", "Purchase Ammo", "You are going to purchase ROCKETS - 25 with 200 cash"},
        {"Chinese", 5, 1000, "btnAddLeftAmmo", "btn200_rockets", "购买弹药", "你将花费 200 现金购买 火箭弹 - 25"},
        {"Chinese", 0, 1000, "btnAddRightAmmo", "btn400_bullets", "购买弹药", "你将花费 400 现金购买 子弹 - 220"},
        {"English", 9, 1000, "btnAddLeftAmmo", "btn100_missiles", "Purchase Ammo", "You are going to purchase MISSILES - 5 with 100 cash"},
        {"Chinese", 4, 1000, "btnAddLeftAmmo", "btn500_grenades", "购买弹药", "你将花费 500 现金购买 手榴弹 - 130"},
        {"English", 5, 150, "btnAddLeftAmmo", "btn200_rockets", "Purchase Ammo", "Ooops!!! You don't have enough cash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.offer);
        HudScene s(c.truck);
        s.settings().setInt("totalcash", c.cash);
        ASSERT_TRUE(s.runUntilHudShown());
        ASSERT_NE(GameplayLocalization::_instance, nullptr);
        // The language is chosen before the offer is clicked, since the message is put together at
        // that click. The texts are read right after it, without waiting for the panel to slide
        // in.
        GameplayLocalization::_instance->LoadLocalizedText(c.language);
        s.click(c.left);
        s.runFor(0.3);
        s.click(c.offer);
        EXPECT_EQ(s.text(s.ui()->tmInAppTitle), c.title);
        EXPECT_EQ(s.text(s.ui()->tmInAppMsg), c.message);
        SavePlayerData::record() = LaunguageNameListData();
    }
}
