// The front end played through the automation interface: the real binary,
// headless, from a fresh data folder, with a script of taps and a report.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"
#include "support/TempDir.h"

using nlohmann::json;

namespace {

// Each play starts the game as a new process, so nothing passes from one to the next but the data
// folder. Calling play twice in a test therefore stands for closing the game and starting it
// again, and a test that needs a fresh install for each case calls freshData first.
class FrontEnd : public ::testing::Test {
protected:
    // Must stay declared before dataDir_, which is initialised from it; members are initialised in
    // the order of declaration.
    gr::test::TempDir dir;

    std::filesystem::path dataDir_ = dir / "data";
    std::string data() const { return dataDir_.string(); }
    // A new, empty data folder: a fresh install for the next case of a table.
    void freshData() {
        // Static, so the numbers run on through the whole test process and a folder name is not
        // used twice. Only the path changes here, so presets have to come after this call or they
        // land in the previous folder.
        static int n = 0;
        dataDir_ = dir / ("data-" + std::to_string(++n));
    }

    // Stores a setting before the game starts, with the game's own settings command.
    void preset(const std::string& key, const std::string& type, const std::string& value) {
        // The setting is written by a separate run of the binary that ends before play begins, so
        // the game finds it as if an earlier session had stored it.
        auto r = gr::test::runProcess({gr::test::gunroadBinary(), "settings", "set", key, type, value, "--data-dir", data()});
        ASSERT_EQ(r.status, 0) << r.err;
    }

    // Runs the game with a script; returns the report written at exit.
    json play(const std::vector<std::string>& args, const std::string& script, double until) {
        // Gives each run its own script and report file. With a shared name, a run that failed to
        // write its report could be judged by the one left from the run before.
        static int run = 0;
        const std::string n = std::to_string(++run);
        auto scriptFile = dir.write("script" + n + ".txt", script);
        auto report = dir / ("report" + n + ".json");
        // The script's times and "until" are both in game seconds, so "until" has to lie beyond
        // the last scripted line for that line to take effect.
        std::vector<std::string> argv = {gr::test::gunroadBinary(), "--headless", "--data-dir", data(), "--script",
                                         scriptFile.string(), "--until", std::to_string(until), "--report", report.string()};
        argv.insert(argv.end(), args.begin(), args.end());
        auto r = gr::test::runProcess(argv);
        // An EXPECT rather than an ASSERT, because a fatal assertion returns without a value and
        // this function has to return a report.
        EXPECT_EQ(r.status, 0) << r.err;
        std::ifstream in(report);
        if (!in) {
            ADD_FAILURE() << "no report; stderr: " << r.err;
            // An empty object lets the caller continue: the failure is already recorded, and
            // looking up a key in it gives null instead of ending the test program.
            return json::object();
        }
        return json::parse(in);
    }

    // For reports that the script itself asks for in the middle of a run. The name must be the one
    // passed to at() in the script, and play must have returned before this is called.
    json reportFile(const std::string& name) {
        std::ifstream in(dir / name);
        if (!in) {
            ADD_FAILURE() << "no report " << name;
            return json::object();
        }
        return json::parse(in);
    }
    // The game is another process and knows nothing of dir, so script lines need the full path.
    std::string at(const std::string& name) const { return (dir / name).string(); }
};

// The report is const here, and nlohmann's const operator[] requires the key to exist; hence the
// contains check. A missing setting comes back as null, which equals none of the expected values.
json setting(const json& report, const std::string& key) {
    return report["settings"].contains(key) ? report["settings"][key] : json();
}

}  // namespace

TEST_F(FrontEnd, TheFirstMenuVisitWritesExactlyTheFirstStartKeys) {
    json r = play({"--skip-intro"}, "", 1.0);
    EXPECT_EQ(r["scene"], "MainMenu");
    // The settings object is later compared as a whole, so an additional key fails the test just
    // as a missing or wrong one does. Types count too: longestfight has to be a float although its
    // value is zero.
    json expected = {
        {"totalcash", {{"type", "int"}, {"value", 1000}}},      {"totalearning", {{"type", "int"}, {"value", 1000}}},
        {"trucksunlocked", {{"type", "int"}, {"value", 1}}},    {"totalexpense", {{"type", "int"}, {"value", 0}}},
        {"enemiesdestroyed", {{"type", "int"}, {"value", 0}}},  {"totalfights", {{"type", "int"}, {"value", 0}}},
        {"longestfight", {{"type", "float"}, {"value", 0.0}}},  {"gameLevel", {{"type", "int"}, {"value", 1}}},
        {"GameSound", {{"type", "int"}, {"value", 1}}},
        // Written by the language record's first start, not the menu.
        {"GameStart", {{"type", "int"}, {"value", 1}}},
        {"playerdata_key", {{"type", "string"}, {"value", "{\"launguageName\":\"English_txt.json\"}"}}},
    };
    // Adds the twelve locked flags to the eleven keys above, 23 in all; only truck 0 starts
    // unlocked.
    for (int n = 0; n < 12; ++n)
        expected["playertruck_" + std::to_string(n) + "locked"] = {{"type", "string"}, {"value", n == 0 ? "no" : "yes"}};
    EXPECT_EQ(r["settings"], expected);
    EXPECT_EQ(r["frontend"]["mainMenu"]["totalCash"], "1000");
    EXPECT_EQ(r["frontend"]["mainMenu"]["startMessageShown"], true);
}

TEST_F(FrontEnd, StoredCashIsShownAndLeftAlone) {
    preset("totalcash", "int", "2500");
    json r = play({"--skip-intro"}, "", 1.0);
    EXPECT_EQ(r["frontend"]["mainMenu"]["totalCash"], "2500");
    // The working value is taken from the stored cash, not from the 1000 that a fresh install
    // receives.
    EXPECT_EQ(r["frontend"]["InitialCashValue"], 2500);
    EXPECT_EQ(setting(r, "totalcash"), (json{{"type", "int"}, {"value", 2500}}));
}

TEST_F(FrontEnd, AStoredLockedFlagSurvivesAndOnlyMissingFlagsAreWritten) {
    preset("playertruck_5locked", "string", "no");
    preset("playertruck_0locked", "string", "yes");  // the player's own value wins over the default
    // The second visit finds a complete set of flags and must leave it as it is. Truck 6, which
    // was not preset, shows that the first visit did fill in the missing ones.
    for (int visit = 0; visit < 2; ++visit) {
        json r = play({"--skip-intro"}, "", 0.5);
        EXPECT_EQ(setting(r, "playertruck_5locked")["value"], "no");
        EXPECT_EQ(setting(r, "playertruck_0locked")["value"], "yes");
        EXPECT_EQ(setting(r, "playertruck_6locked")["value"], "yes");
    }
}

TEST_F(FrontEnd, TheStartMessageShowsUntilItsOkAndNeverAgain) {
    json r = play({"--skip-intro"}, "", 1.5);
    EXPECT_EQ(r["frontend"]["mainMenu"]["startMessageShown"], true);
    // The mark is absent until OK is tapped, not stored as 0. That is why merely ending the game,
    // as this run does, brings the message back at the next start.
    EXPECT_FALSE(r["settings"].contains("StartMessage"));
    r = play({"--skip-intro"}, "", 1.5);  // not closed: shown again
    EXPECT_EQ(r["frontend"]["mainMenu"]["startMessageShown"], true);
    r = play({"--skip-intro"}, "1.2 tap btnOkStartMessage\n", 2.0);
    EXPECT_EQ(r["frontend"]["mainMenu"]["startMessageShown"], false);
    EXPECT_EQ(r["frontend"]["mainMenu"]["popupBackground"], false);
    EXPECT_EQ(setting(r, "StartMessage"), (json{{"type", "int"}, {"value", 1}}));
    r = play({"--skip-intro"}, "", 1.5);  // a new start
    EXPECT_EQ(r["frontend"]["mainMenu"]["startMessageShown"], false);
    EXPECT_EQ(r["frontend"]["mainMenu"]["popupBackground"], false);
}

TEST_F(FrontEnd, SoundSwitchedOffStaysOffAtTheNextStart) {
    // The first start's message lies over the menu until its OK.
    json r = play({"--skip-intro"}, "1.2 tap btnOkStartMessage\n1.6 tap btnSetting\n2.0 tap btnSound\n", 2.4);
    EXPECT_EQ(setting(r, "GameSound")["value"], 0);
    EXPECT_EQ(r["frontend"]["mainMenu"]["blnSound"], false);
    EXPECT_EQ(r["frontend"]["masterVolume"], 0.0);
    // Reported after 0.1 s so that a start which plays sound first and mutes itself later would be
    // noticed.
    r = play({"--skip-intro"}, "0.1 report " + at("first.json") + "\n", 0.5);
    json first = reportFile("first.json");  // from the first frames on
    EXPECT_EQ(first["frontend"]["mainMenu"]["blnSound"], false);
    EXPECT_EQ(first["frontend"]["masterVolume"], 0.0);
    // And back on.
    r = play({"--skip-intro"}, "0.5 tap btnSetting\n0.8 tap btnSound\n", 1.2);
    // This run needs no tap on the message's OK: the first run closed it in the same data folder.
    EXPECT_EQ(setting(r, "GameSound")["value"], 1);
    EXPECT_EQ(r["frontend"]["masterVolume"], 1.0);
}

TEST_F(FrontEnd, EachLevelButtonStoresItsLevelAndStartsAtItsGang) {
    struct Case {
        const char* button;
        int level;
        int firstTruck;
    };
    // The first truck is (level - 1) * 3, so level 4 begins at truck 9. The data folder is not
    // renewed between the cases, so each button also has to replace the level stored by the one
    // before.
    for (const Case& c : {Case{"btnBeginner", 1, 0}, Case{"btnAma", 2, 3}, Case{"btnPro", 3, 6}, Case{"btnMaster", 4, 9}}) {
        SCOPED_TRACE(c.button);
        // The report at 0.55 s falls between the tap at 0.5 s and the scene change. It shows that
        // the level is stored while the menu is still up, before the truck selection needs it.
        json r = play({"--skip-intro"}, std::string("0.3 tap btnOkStartMessage\n0.5 tap ") + c.button + "\n0.55 report " + at("leaving.json") + "\n", 1.5);
        json leaving = reportFile("leaving.json");  // before the scene changes
        EXPECT_EQ(leaving["scene"], "MainMenu");
        EXPECT_EQ(setting(leaving, "gameLevel")["value"], c.level);
        EXPECT_EQ(leaving["frontend"]["gamelevel"], c.level);
        EXPECT_EQ(r["scene"], "TruckSelection");
        EXPECT_EQ(r["frontend"]["truckSelection"]["cntTruck"], c.firstTruck);
        // tempCnt is the place within the gang counted from 1, whereas cntTruck counts through all
        // the trucks from 0.
        EXPECT_EQ(r["frontend"]["truckSelection"]["tempCnt"], 1);
    }
}

TEST_F(FrontEnd, BrowsingStopsAtTheGangsEndsAndTheButtonsSwitchOnlyThere) {
    // 6 -> 7 -> 8, then 8 -> 7 -> 6; a report after every step.
    std::string script = "0.5 tap btnOkStartMessage\n";
    // Truck 7 is reached twice, once going up and once coming down, because its buttons depend on
    // the direction.
    const char* steps[] = {"btnNext", "btnNext", "btnPrev", "btnPrev"};
    for (int i = 0; i < 4; ++i)
        script += std::to_string(1.0 + i) + " tap " + steps[i] + "\n" + std::to_string(1.6 + i) + " report " +
                  at("step" + std::to_string(i) + ".json") + "\n";
    // Step i taps at 1.0 + i and reports at 1.6 + i, so the last report comes at 4.6 s, before the
    // run ends at 5.0 s.
    json r = play({"--scene", "TruckSelection", "--level", "3"}, script, 5.0);
    struct Expect {
        int cnt, temp;
        bool next, prev;
        const char* name;
    };
    // Coming from 6, truck 7 offers only "next"; coming from 8 it offers only "previous". The
    // buttons change over at 6 and 8 and keep their state in between, so both are never shown
    // together in these steps.
    const Expect expect[] = {{7, 2, true, false, "Bandit - Lexington"}, {8, 3, false, true, "Bandit - Milton"},
                             {7, 2, false, true, "Bandit - Lexington"}, {6, 1, true, false, "Bandit - Jackson"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        json ts = reportFile("step" + std::to_string(i) + ".json")["frontend"]["truckSelection"];
        EXPECT_EQ(ts["cntTruck"], expect[i].cnt);
        EXPECT_EQ(ts["tempCnt"], expect[i].temp);
        EXPECT_EQ(ts["nextButton"], expect[i].next);
        EXPECT_EQ(ts["previousButton"], expect[i].prev);
        EXPECT_EQ(ts["texts"]["truckName"], expect[i].name);
    }
}

TEST_F(FrontEnd, TooLittleCashShowsTheMessageAndOnlyTheOkButton) {
    // Truck 4 costs 5000, so 3000 is too little.
    preset("totalcash", "int", "3000");
    // The OK of the start message is tapped twice, once in the menu and once in the truck
    // selection, which shows a message of its own. btnAma leads to truck 3 and btnNext to truck 4;
    // the popup is reported at 2.6 s, between opening it and closing it.
    json r = play({"--skip-intro"},
                  "0.3 tap btnOkStartMessage\n0.5 tap btnAma\n1.2 tap btnOkStartMessage\n1.6 tap btnNext\n2.2 tap TapToUnlock\n"
                  "2.6 report " + at("popup.json") + "\n2.8 tap btnOk\n",
                  3.5);
    json popup = reportFile("popup.json")["frontend"]["truckSelection"];
    EXPECT_EQ(popup["cntTruck"], 4);
    EXPECT_EQ(popup["purchaseShown"], true);
    EXPECT_EQ(popup["isEnoughCash"], false);
    EXPECT_EQ(popup["okButton"], true);
    EXPECT_EQ(popup["cancelButton"], false);
    EXPECT_EQ(popup["texts"]["inAppTitle"], "Mobster - Marion");
    EXPECT_EQ(popup["texts"]["inAppMessage"], "Ooops!!!\nYou don't have\nenough cash");
    json ts = r["frontend"]["truckSelection"];
    EXPECT_EQ(ts["purchaseShown"], false);
    // Here OK only closes the popup. Working cash, stored cash and the locked flag must all be as
    // before, and no ammunition may have been granted.
    EXPECT_EQ(ts["totalCashValue"], 3000);
    EXPECT_EQ(ts["locked"], true);
    EXPECT_EQ(ts["goButton"], false);
    EXPECT_EQ(setting(r, "totalcash")["value"], 3000);
    EXPECT_EQ(setting(r, "playertruck_4locked")["value"], "yes");
    EXPECT_FALSE(r["settings"].contains("bullets"));
}

TEST_F(FrontEnd, BuyingATruckPaysForItUnlocksItAndGrantsTheFirstTrucksBullets) {
    struct Case {
        const char* storedBullets;  // nullptr: none stored yet
        int bulletsAfter;
    };
    // With no stored bullets the grant of 100 is the whole stock; with 40 stored it is added,
    // giving 140.
    for (const Case& c : {Case{nullptr, 100}, Case{"40", 140}}) {
        SCOPED_TRACE(c.storedBullets ? c.storedBullets : "no bullets");
        freshData();
        // Exactly the price of truck 4. Equal cash must count as enough, and the purchase leaves
        // 0.
        preset("totalcash", "int", "5000");
        if (c.storedBullets) preset("bullets", "int", c.storedBullets);
        json r = play({"--skip-intro"},
                      "0.3 tap btnOkStartMessage\n0.5 tap btnAma\n1.2 tap btnOkStartMessage\n1.6 tap btnNext\n"
                      "2.2 tap TapToUnlock\n2.5 report " + at("popup.json") + "\n2.8 tap btnOk\n",
                      3.5);
        json popup = reportFile("popup.json")["frontend"]["truckSelection"];
        EXPECT_EQ(popup["isEnoughCash"], true);
        EXPECT_EQ(popup["cancelButton"], true);
        EXPECT_EQ(popup["texts"]["inAppMessage"], " You are going to purchase\nMobster - Marion\nwith 5000 cash");
        json ts = r["frontend"]["truckSelection"];
        EXPECT_EQ(ts["totalCashValue"], 0);
        EXPECT_EQ(ts["texts"]["totalCash"], "0");
        EXPECT_EQ(ts["locked"], false);
        EXPECT_EQ(ts["goButton"], true);
        EXPECT_EQ(setting(r, "totalcash"), (json{{"type", "int"}, {"value", 0}}));
        EXPECT_EQ(setting(r, "totalexpense")["value"], 5000);
        // A fresh install counts truck 0 as unlocked, so the first purchase makes it 2.
        EXPECT_EQ(setting(r, "trucksunlocked")["value"], 2);
        EXPECT_EQ(setting(r, "playertruck_4locked"), (json{{"type", "string"}, {"value", "no"}}));
        EXPECT_EQ(setting(r, "bullets")["value"], c.bulletsAfter);
        // Truck 0 has no second weapon: the truck bought has a grenade launcher, yet nothing else is granted.
        EXPECT_FALSE(r["settings"].contains("grenades"));
    }
}

TEST_F(FrontEnd, RewardedVideosCreditTheStoredAndWorkingTotalsOnlyForTheRewardType) {
    struct Case {
        const char* rewardType;
        int cashAfter;
    };
    for (const Case& c : {Case{"Reward", 1200}, Case{"Coins", 1000}}) {
        SCOPED_TRACE(c.rewardType);
        freshData();
        preset("totalcash", "int", "1000");
        // Short times keep the run brief, and the taps below depend on them: a video is ready 0.2
        // s after it is requested and over 0.5 s after it opens.
        preset("dev.ads.load_seconds", "float", "0.2");
        preset("dev.ads.show_seconds", "float", "0.5");
        preset("dev.ads.reward_type", "string", c.rewardType);
        // Watch one, ask again (a shown video is spent: this press loads the next), watch the second.
        json r = play({"--skip-intro", "--platform", "android"},
                      // The start message has risen clear of the banner at the bottom before its OK is tapped.
                      "1.2 tap btnOkStartMessage\n1.5 tap btnBeginner\n2.2 tap btnOkStartMessage\n2.6 tap btnFreeCash\n"
                      "3.6 tap btnFreeCash\n4.2 tap btnFreeCash\n",
                      5.5);
        json ts = r["frontend"]["truckSelection"];
        // Two videos watched add 200 to the 1000, or 100 each. With the type "Coins" the same two
        // videos add nothing. The stored total, the working total and the text on screen are
        // checked separately, because each of them has to be updated.
        EXPECT_EQ(setting(r, "totalcash")["value"], c.cashAfter);
        EXPECT_EQ(ts["totalCashValue"], c.cashAfter);
        EXPECT_EQ(ts["texts"]["totalCash"], std::to_string(c.cashAfter));
    }
}

TEST_F(FrontEnd, GoOnALockedTruckOnlyClicksAndOnAnUnlockedOneStartsTheRunWithIt) {
    // Level 2 opens at truck 3, which stays locked, and one step of btnNext reaches this unlocked
    // one. A single run can thus try btnGo on both.
    preset("playertruck_4locked", "string", "no");
    json r = play({"--scene", "TruckSelection", "--level", "2"},
                  "0.3 tap btnOkStartMessage\n0.6 tap btnGo\n0.9 report " + at("locked.json") + "\n1.2 tap btnNext\n"
                  "1.8 tap btnGo\n1.85 report " + at("leaving.json") + "\n",
                  3.0);
    json locked = reportFile("locked.json");
    EXPECT_EQ(locked["scene"], "TruckSelection");
    // Still the value of a fresh start: tapping btnGo on the locked truck 3 must not select it.
    EXPECT_EQ(locked["frontend"]["selectedTruck"], 0);
    EXPECT_EQ(locked["frontend"]["truckSelection"]["loadingShown"], false);
    // Truck 3 has no second weapon: its weapon, ammunition and the ammunition label are empty.
    json texts = locked["frontend"]["truckSelection"]["texts"];
    EXPECT_EQ(texts["truckName"], "Mobster - Firview");
    EXPECT_EQ(texts["resistance"], "Resistance: 5");
    EXPECT_EQ(texts["weapon1"], "MFTG004");
    EXPECT_EQ(texts["ammos1"], "100");
    EXPECT_EQ(texts["weapon2"], "");
    EXPECT_EQ(texts["ammos2"], "");
    EXPECT_EQ(texts["ammo2Label"], "");
    EXPECT_EQ(texts["unlockValue"], "4000");
    json leaving = reportFile("leaving.json");
    // The choice is already made 0.05 s after the tap, before the run's scene is up, and the final
    // report finds the same truck there.
    EXPECT_EQ(leaving["frontend"]["selectedTruck"], 4);
    EXPECT_EQ(r["scene"], "Gameplay");
    EXPECT_EQ(r["frontend"]["selectedTruck"], 4);
}

TEST_F(FrontEnd, ARunStartedWithALevelAndNoTruckDrivesTheFirstOfTheLevelsGang) {
    // A fresh start has the first truck of level 1 selected; the other levels' scenes hold only their own trucks.
    for (int level : {2, 3, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        freshData();
        json r = play({"--scene", "Gameplay", "--level", std::to_string(level), "--bot"}, "", 6.0);  // past the intro drive
        // Levels 2, 3 and 4 give trucks 3, 6 and 9.
        EXPECT_EQ(r["frontend"]["selectedTruck"], (level - 1) * 3);
        // Selecting the right number is not enough: the distance shows that a truck with that
        // number was found in the scene and is moving.
        EXPECT_GT(r["run"]["runDistance"].get<double>(), 10.0) << "the truck drives";
        for (const json& line : r["log"]) EXPECT_EQ(line.get<std::string>().find("no truck"), std::string::npos) << line;
    }
    // Truck 8 is the last of level 3's gang, so it differs from the default of 6 that the level
    // alone would select.
    json given = play({"--scene", "Gameplay", "--level", "3", "--truck", "8", "--bot"}, "", 1.0);
    EXPECT_EQ(given["frontend"]["selectedTruck"], 8) << "--truck still decides";
}

TEST_F(FrontEnd, TheStoryPlaysItsTimelineAndEndsInTheMenu) {
    // Each report is placed just after the event it checks: the first line falls between 8.0 and
    // 9.2 s, the eighth is spoken by 26.2 s and the explosions are over by 30.2 s. A change to the
    // story's timing has to move these times as well.
    json r = play({"--scene", "Story"},
                  "8.0 report " + at("before.json") + "\n9.2 report " + at("line1.json") + "\n26.2 report " +
                      at("line8.json") + "\n30.2 report " + at("blast.json") + "\n",
                  33.0);
    EXPECT_EQ(reportFile("before.json")["frontend"]["story"]["linesSpoken"], 0);
    EXPECT_EQ(reportFile("line1.json")["frontend"]["story"]["linesSpoken"], 1);
    json line8 = reportFile("line8.json")["frontend"]["story"];
    EXPECT_EQ(line8["linesSpoken"], 8);
    // The explosions belong after the last line, so none may have happened when the eighth has
    // been spoken.
    EXPECT_EQ(line8["explosions"], 0);
    json blast = reportFile("blast.json")["frontend"]["story"];
    EXPECT_EQ(blast["explosions"], 3);
    EXPECT_EQ(blast["blnStop"], true);
    EXPECT_EQ(r["scene"], "MainMenu");
    EXPECT_EQ(setting(r, "StoryPlayed"), (json{{"type", "int"}, {"value", 1}}));
}

TEST_F(FrontEnd, ATapSkipsTheStoryAndAStorySeenGoesStraightToTheMenu) {
    // A plain press in the middle of the picture, not a named button, since the story takes a tap
    // on the screen. The press and its release are scripted separately.
    json r = play({"--scene", "Story"}, "1.0 mouse down 640 360\n1.1 mouse up 640 360\n1.3 report " + at("tap.json") + "\n", 1.5);
    json tap = reportFile("tap.json");
    EXPECT_EQ(tap["scene"], "MainMenu");
    // Seen now: the next visit goes to the menu at once.
    r = play({"--scene", "Story"}, "0.1 report " + at("seen.json") + "\n", 0.3);
    EXPECT_EQ(reportFile("seen.json")["scene"], "MainMenu");
    // The menu's story button plays it in full again.
    r = play({"--skip-intro"}, "0.3 tap btnOkStartMessage\n0.6 tap btnStory\n2.0 report " + at("again.json") + "\n", 2.2);
    json again = reportFile("again.json");
    // The story counts as seen by now, and opening its scene directly went to the menu within 0.1
    // s. From the button it must still be running 1.4 s after the tap.
    EXPECT_EQ(again["scene"], "Story");
    EXPECT_EQ(again["frontend"]["story"]["isLoading"], false);
}

TEST_F(FrontEnd, TheSplashPicksItsPictureByTheScreensShape) {
    struct Case {
        const char* size;
        const char* picture;
    };
    // The sizes give the ratios 1.5, 1.55, 1.6, 1.7, about 1.78 and about 1.33, so both limits of
    // each range are tried with a real window. 1920x1080 lies above 1.7 and falls back to the iPad
    // picture.
    for (const Case& c : {Case{"1500x1000", "splash_iPhone4"}, Case{"1550x1000", "splash_iPad"},
                          Case{"1600x1000", "splash_iPhone5"}, Case{"1700x1000", "splash_iPhone5"},
                          Case{"1920x1080", "splash_iPad"}, Case{"1024x768", "splash_iPhone4"}}) {
        SCOPED_TRACE(c.size);
        json r = play({"--scene", "Splash", "--size", c.size}, "", 0.5);
        EXPECT_EQ(r["frontend"]["splash"]["pictureObject"], c.picture);
        int active = 0;
        // Looks at the scene's objects as well as the reported name: of all the pictures under the
        // canvas exactly one may be active, and it must be the chosen one.
        for (const json& o : r["objects"])
            if (o["path"].get<std::string>().rfind("Canvas/splash_", 0) == 0 && o["active"] == true) {
                ++active;
                EXPECT_EQ(o["path"], std::string("Canvas/") + c.picture);
            }
        EXPECT_EQ(active, 1);
    }
}

TEST_F(FrontEnd, TheMovieRunsToItsEndOrUntilATapThenTheSplashAndTheMenu) {
    json r = play({}, "2.0 report " + at("playing.json") + "\n", 4.6);
    json playing = reportFile("playing.json");
    EXPECT_EQ(playing["scene"], "Start");
    // More than 50 frames after 2 s shows that the movie is really advancing and not standing on
    // its first picture.
    EXPECT_GT(playing["frontend"]["movie"]["framesShown"], 50);
    EXPECT_EQ(r["scene"], "Splash");
    // The tap ends at 0.6 s and the splash is up by 0.8 s, although the untouched movie above was
    // still playing at 2.0 s. The long run time lets the splash finish and hand over to the menu.
    r = play({}, "0.5 mouse down 10 10\n0.6 mouse up 10 10\n0.8 report " + at("tapped.json") + "\n", 12.0);
    EXPECT_EQ(reportFile("tapped.json")["scene"], "Splash");
    EXPECT_EQ(r["scene"], "MainMenu");
}

TEST_F(FrontEnd, DevelopmentKeysWorkOnlyWhenAskedFor) {
    struct Case {
        std::vector<std::string> args;
        const char* key;
        bool devKeys;
    };
    // Each key appears twice with the same arguments, so the --dev-keys switch is the only
    // difference between the two runs.
    const std::vector<Case> cases = {
        {{"--skip-intro"}, "X", false},
        {{"--skip-intro"}, "X", true},
        {{"--scene", "TruckSelection", "--level", "1"}, "Space", false},
        {{"--scene", "TruckSelection", "--level", "1"}, "Space", true},
        {{"--scene", "TruckSelection", "--level", "1"}, "R", false},
        {{"--scene", "TruckSelection", "--level", "1"}, "R", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.devKeys ? " with --dev-keys" : " without"));
        freshData();
        // 4321 is neither the 1000 of a fresh install nor the 10000 that R sets, so the result
        // shows whether the key left the cash alone, replaced it or removed it.
        preset("totalcash", "int", "4321");
        // Keeps the start message from covering the scene and also gives the development keys
        // something to remove.
        preset("StartMessage", "int", "1");
        std::vector<std::string> args = c.args;
        if (c.devKeys) args.push_back("--dev-keys");
        json r = play(args, std::string("0.5 key press ") + c.key + "\n", 1.0);
        if (!c.devKeys) {
            EXPECT_EQ(setting(r, "totalcash")["value"], 4321);
            EXPECT_EQ(setting(r, "StartMessage")["value"], 1);
        } else if (std::string(c.key) == "R") {
            // R writes a new amount to the store and to the working value, whereas X and Space,
            // handled below, leave no stored cash at all.
            EXPECT_EQ(setting(r, "totalcash")["value"], 10000);
            EXPECT_EQ(r["frontend"]["InitialCashValue"], 10000);
            EXPECT_FALSE(r["settings"].contains("StartMessage"));
        } else {
            EXPECT_FALSE(r["settings"].contains("totalcash"));
            EXPECT_FALSE(r["settings"].contains("StartMessage"));
        }
    }
}

TEST_F(FrontEnd, EscapeInTheMenuQuits) {
    json r = play({"--skip-intro"}, "0.5 key down Escape\n", 5.0);
    EXPECT_EQ(r["scene"], "MainMenu");
    // The run was allowed 5 s, so a time below 1 s shows that Escape at 0.5 s ended it. The exit
    // is still an orderly one, since the report was written.
    EXPECT_LT(r["unscaledTime"].get<double>(), 1.0);
}

TEST_F(FrontEnd, ChineseChosenInTheMenuIsStoredAndReachesTheNextStartAndTheTruckSelection) {
    json r = play({"--skip-intro"}, "0.3 tap btnOkStartMessage\n0.8 tap btnSetting\n1.2 tap btnChi\n", 1.5);
    // The language is kept as a small JSON text inside one string setting, and its key has to keep
    // this exact spelling for stored choices to be found again.
    EXPECT_EQ(setting(r, "playerdata_key")["value"], "{\"launguageName\":\"Chinese\"}");
    // The subscribed texts change at once.
    EXPECT_EQ(r["frontend"]["menuTexts"]["menu_choose_level"], "选择关卡");
    EXPECT_EQ(r["frontend"]["menuTexts"]["level_pro"], "专业");
    // The next start: the loading caption, bound half a second in, reads Chinese too.
    r = play({"--skip-intro"}, "1.0 report " + at("next.json") + "\n1.2 tap btnBeginner\n", 2.5);
    // The caption is taken from the next start because it is bound only once, after half a second;
    // the report at 1.0 s comes after that.
    EXPECT_EQ(reportFile("next.json")["frontend"]["mainMenu"]["loadingText"], "加载中...");
    EXPECT_EQ(reportFile("next.json")["frontend"]["menuTexts"]["menu_settings"], "设置");
    json ts = r["frontend"]["truckSelection"];
    EXPECT_EQ(r["scene"], "TruckSelection");
    EXPECT_EQ(ts["texts"]["truckName"], "黑手党 - 克林顿");
    EXPECT_EQ(ts["texts"]["loading"], "加载中...");
    // And back to English.
    r = play({"--skip-intro"}, "0.8 tap btnSetting\n1.2 tap btnEng\n", 1.5);
    EXPECT_EQ(r["frontend"]["menuTexts"]["menu_choose_level"], "CHOOSE A LEVEL");
    // Choosing English stores "English", not the "English_txt.json" that a first start writes, so
    // both values have to lead to English texts.
    EXPECT_EQ(setting(r, "playerdata_key")["value"], "{\"launguageName\":\"English\"}");
}
