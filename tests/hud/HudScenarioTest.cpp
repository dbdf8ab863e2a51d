// The HUD through the automation interface: the real binary runs the real
// Gameplay scene headless with a script of taps and keys, and the reports it
// writes (the "hud" and "run" sections and the stored settings) are checked.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"
#include "support/TempDir.h"

using namespace gr;
using nlohmann::json;

namespace {

// One scenario is one private directory: store() and run() hand the same data directory to
// separate processes, so a setting stored first is what the following run starts from. The script
// and the reports lie beside the data directory, not in it.
struct Scenario {
    test::TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    std::string data = (dir / "data").string();

    void store(const std::string& key, const std::string& type, const std::string& value) {
        // A failed ASSERT leaves only this helper and the test goes on. It also needs a function
        // returning void, which is why run() below uses EXPECT.
        auto r = test::runProcess({test::gunroadBinary(), "settings", "set", key, type, value, "--data-dir", data});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // Runs the script (one command a line, "T report NAME" writes NAME.json) and returns the reports by name.
    std::map<std::string, json> run(int truck, const std::string& script, std::vector<std::string> extra = {}) {
        std::string text;
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);) {
            // The text " report " is 8 characters long and what follows it is the name: in "5
            // report hud" it is found at 1, the name starts at 9, and the line becomes "5 report
            // <dir>/hud.json". Other commands pass through as they are.
            auto at = line.find(" report ");
            if (at != std::string::npos) line = line.substr(0, at) + " report " + (dir / (line.substr(at + 8) + ".json")).string();
            text += line + "\n";
        }
        // The stream is a temporary, destroyed at the end of this statement, so the script is
        // flushed and closed before the game is started to read it.
        std::ofstream(dir / "run.script") << text;
        // The level follows from the truck, three trucks to a level, by integer division: truck 0
        // gives level 1, truck 5 gives 2 and truck 9 gives 4.
        std::vector<std::string> args = {test::gunroadBinary(), "--headless", "--dev-keys", "--data-dir", data,
                                         "--scene", "Gameplay", "--level", std::to_string(truck / 3 + 1),
                                         "--truck", std::to_string(truck), "--script", (dir / "run.script").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        auto r = test::runProcess(args);
        // Not fatal, so the reports already written are still returned. A test that then asks for
        // a missing one with at() gets an exception, which gtest reports as a failure.
        EXPECT_EQ(r.status, 0) << r.err;
        std::map<std::string, json> reports;
        // The search does not descend, so JSON files the game may keep under the data directory
        // are not taken for reports.
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().extension() == ".json") {
                std::ifstream f(e.path());
                // Keyed by the file name without its extension, which gives back the name used in
                // the script: hud.json is found as "hud".
                reports[e.path().stem().string()] = json::parse(f);
            }
        return reports;
    }
};

// A key that is not stored gives -1, so a comparison fails with a readable number. The contains()
// check has to come first, because reading a missing key of a const json object with [] is
// undefined.
int setting(const json& report, const char* key) { return report["settings"].contains(key) ? report["settings"][key]["value"].get<int>() : -1; }

// The whole line has to match, not a part of it: "MG = 100" is not found in a line that merely
// contains it.
bool logged(const json& report, const std::string& line) {
    for (const auto& l : report["log"])
        if (l.get<std::string>() == line) return true;
    return false;
}

}  // namespace

TEST(HudScenarioTest, AFreshInstallStoresTheFirstFillingAndTruckZeroHasNoLeftCounter) {
    Scenario s;
    // Nothing is stored beforehand, so each setting found in the report at 1 s was written by the
    // run itself.
    auto r = s.run(0, "1 report start\n5 report hud\n5.1 quit\n");
    const json& start = r.at("start");
    EXPECT_EQ(setting(start, "bullets"), 100);
    EXPECT_EQ(setting(start, "GameStart"), 1);
    // This setting is a string that happens to hold JSON. It is compared character by character,
    // so a change in spacing fails too.
    EXPECT_EQ(start["settings"]["playerdata_key"]["value"], R"({"launguageName":"English_txt.json"})");
    const json& hud = r.at("hud")["hud"];
    EXPECT_EQ(hud["tmRightAmmos"], "100");
    EXPECT_TRUE(hud["tmLeftAmmos"].is_null()) << "one weapon: the left counter is hidden";
    EXPECT_EQ(hud["NoOfWeapons"], 1);
    EXPECT_EQ(hud["panels"]["goGameGUI"], true) << "shown after the start sequence";
    EXPECT_EQ(hud["reloadRight"]["shown"], false);
    EXPECT_TRUE(logged(start, "MG = 100"));
}

TEST(HudScenarioTest, PauseStopsGameTimeAfterTheSlideAndResumeRestartsIt) {
    Scenario s;
    // The tap at 6 s has to arrive while the time scale is 0, so the script's clock must go on
    // running when game time stands still.
    auto r = s.run(0, "5 tap btnPause\n5.1 report sliding\n5.5 report paused\n6 tap btnResume\n6.2 report resumed\n6.3 quit\n");
    EXPECT_EQ(r.at("sliding")["timeScale"], 1.0);
    // The pause flag is set at once, while the time scale is still 1 a tenth of a second after the
    // tap; both have changed by 5.5 s.
    EXPECT_EQ(r.at("sliding")["run"]["blnPause"], true);
    EXPECT_EQ(r.at("paused")["timeScale"], 0.0);
    EXPECT_EQ(r.at("paused")["hud"]["popups"]["goPopupPause"], true);
    EXPECT_EQ(r.at("paused")["hud"]["panels"]["goPopupbg"], true);
    EXPECT_EQ(r.at("resumed")["timeScale"], 1.0);
    EXPECT_EQ(r.at("resumed")["run"]["blnPause"], false);
    EXPECT_GT(r.at("resumed")["time"].get<double>(), r.at("paused")["time"].get<double>());
}

TEST(HudScenarioTest, TheShopBuysFiveMissilesForAHundredAndNothingWithNinetyNine) {
    // The two sides of the price limit: 100 is just enough and 99 is one short. Each pass has a
    // Scenario of its own, so the first purchase leaves nothing behind for the second.
    for (int cash : {100, 99}) {
        Scenario s;
        s.store("totalcash", "int", std::to_string(cash));
        // An expense that is not zero shows that the price is added and not just written: 250 +
        // 100 = 350 after a purchase, and 250 when it is refused.
        s.store("totalexpense", "int", "250");
        // btnOk is tapped in both cases. It completes the purchase with 100 cash and merely closes
        // the message with 99.
        auto r = s.run(9, "5 tap btnAddLeftAmmo\n5.5 tap btn100_missiles\n6 report offer\n6.2 tap btnOk\n6.8 report done\n6.9 quit\n");
        const json& offer = r.at("offer");
        EXPECT_EQ(offer["hud"]["popups"]["goPopupInApp"], true);
        EXPECT_EQ(offer["hud"]["tmInAppMsg"], cash >= 100 ? "You are going to purchase\n\n MISSILES - 5\n\n with 100 cash"
                                                           : "Ooops!!!\n\nYou don't have\n\nenough cash");
        const json& done = r.at("done");
        const bool bought = cash >= 100;
        EXPECT_EQ(setting(done, "totalcash"), bought ? 0 : 99);
        EXPECT_EQ(setting(done, "totalexpense"), bought ? 350 : 250);
        // No missiles were stored by the test, so 20 is the run's own first filling and the
        // purchase adds 5 to it. The counter on the HUD must show the same number as the store.
        EXPECT_EQ(setting(done, "missiles"), bought ? 25 : 20);
        EXPECT_EQ(done["hud"]["tmLeftAmmos"], bought ? "25" : "20");
        EXPECT_EQ(done["run"]["blnPause"], false) << "the run goes on either way";
        EXPECT_EQ(done["hud"]["popups"]["goPopupInApp"], false);
    }
}

TEST(HudScenarioTest, TheRocketOfferComposesItsMessage) {
    Scenario s;
    // Well above the price of 200, so the offer is composed and not the message about too little
    // cash.
    s.store("totalcash", "int", "1000");
    auto r = s.run(5, "5 tap btnAddLeftAmmo\n5.5 tap btn200_rockets\n6 report offer\n6.1 quit\n");
    EXPECT_EQ(r.at("offer")["hud"]["tmInAppTitle"], "Purchase Ammo");
    EXPECT_EQ(r.at("offer")["hud"]["tmInAppMsg"], "You are going to purchase\n\n ROCKETS - 25\n\n with 200 cash");
}

TEST(HudScenarioTest, TwoHitsEndTheRunThePanelFollowsAndRestartResetsTheRun) {
    Scenario s;
    // The second hit comes at 6 s, and the reports at 7.9 s and 8.1 s stand 1.9 s and 2.1 s after
    // it, one on each side of the two-second delay of the panel.
    auto r = s.run(0,
                   "5 key press K\n5.5 report hit\n6 key press K\n7.9 report early\n8.1 report panel\n"
                   "8.5 tap btnRestartGameOver\n9 report restarted\n9.1 quit\n",
                   {"--platform", "android"});
    // One press of K takes half of the life: the bar goes from 1 to 0.5, and to 0 with the second
    // press.
    EXPECT_NEAR(r.at("hit")["hud"]["lifeFill"].get<double>(), 0.5, 1e-6);
    const json& early = r.at("early");
    EXPECT_EQ(early["run"]["isGameOver"], true);
    EXPECT_NEAR(early["hud"]["lifeFill"].get<double>(), 0.0, 1e-6);
    EXPECT_EQ(early["hud"]["panels"]["goGameGUI"], false);
    EXPECT_EQ(early["hud"]["panels"]["goGameOverObjects"], false) << "not before 2 s";
    EXPECT_EQ(r.at("panel")["hud"]["panels"]["goGameOverObjects"], true);
    // Android, online: the score is reported, and with no interstitial ready the second network is asked.
    std::map<std::string, int> events;
    // Counted under "source/event". An event that never came reads as 0 from the map, so it fails
    // the comparison below and does not throw.
    for (const auto& e : r.at("panel")["hud"]["serviceEvents"]) ++events[e["source"].get<std::string>() + "/" + e["event"].get<std::string>()];
    EXPECT_EQ(events["report/request"], 1);
    EXPECT_EQ(events["report/success"], 1);
    EXPECT_EQ(events["interstitial/load"], 1);
    EXPECT_EQ(events["location/not_ready"], 1);
    EXPECT_TRUE(logged(r.at("panel"), "Reported score successfully"));

    // Taken half a second after the tap on restart. The flag, the points, the panel and the life
    // bar are all checked, since any of them could survive from the run before.
    const json& again = r.at("restarted");
    EXPECT_EQ(again["scene"], "Gameplay");
    EXPECT_EQ(again["run"]["isGameOver"], false);
    EXPECT_EQ(again["run"]["collectedPoints"], 0);
    EXPECT_EQ(again["hud"]["panels"]["goGameOverObjects"], false);
    EXPECT_NEAR(again["hud"]["lifeFill"].get<double>(), 1.0, 1e-6) << "a new run";
}

TEST(HudScenarioTest, OffAndroidNothingIsShownOrReported) {
    Scenario s;
    auto r = s.run(0, "5 key press K\n5.2 key press K\n8 report over\n8.1 quit\n");
    // Shows that the run did end, so the empty event list below does not merely come from a report
    // taken too early.
    EXPECT_EQ(r.at("over")["hud"]["panels"]["goGameOverObjects"], true);
    EXPECT_TRUE(r.at("over")["hud"]["serviceEvents"].empty());
}

// A run started from the command line without --level has had no menu to pick
// one: it plays the first level, with its truck, rather than an empty road.
TEST(HudScenarioTest, ARunStartedWithoutALevelPlaysTheFirstLevel) {
    // Scenario is not used here because its run() passes a level and a truck on each call, and
    // this test is about leaving both out.
    test::TempDir dir;
    const auto report = dir / "report.json";
    auto r = test::runProcess({test::gunroadBinary(), "--headless", "--data-dir", (dir / "data").string(), "--scene",
                               "Gameplay", "--until", "8", "--report", report.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream f(report);
    const json j = json::parse(f);
    // The missing line alone would also fit a run that never began; the finished intro and the
    // distance driven rule that out.
    EXPECT_FALSE(logged(j, "RUN: [prefabs/playertrucks/0/1_playertruck] no truck for this level and truck; the run has no truck"));
    EXPECT_EQ(j["run"]["isStartingScenario"], false) << "the intro drive ended and the run is on";
    EXPECT_GT(j["run"]["runDistance"].get<double>(), 0.0);
}
