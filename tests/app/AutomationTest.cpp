// The automation interface end to end: the real binary, headless, driven by a
// script, checked through its report; and its errors for bad arguments,
// unknown scenes and bad scripts.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/RunProcess.h"
#include "support/TempDir.h"

using namespace gr;
using nlohmann::json;

namespace {

// Each test starts the game as a separate process and judges it by exit status, output and report
// files. The temporary folder belongs to one test, so saved settings pass between the runs of that
// test but not from one test to the next.
class AutomationTest : public ::testing::Test {
protected:
    // Points the game at the small test assets in the source tree, which hold the Automation scene
    // the tests load.
    std::vector<std::string> env() const {
        return {"GUNROAD_ASSETS=" + std::string(GUNROAD_SOURCE_DIR) + "/tests/data/assets"};
    }
    // Takes the arguments by value because the binary's path has to go in front of them as the
    // first word.
    test::ProcessResult game(std::vector<std::string> args) const {
        args.insert(args.begin(), test::gunroadBinary());
        return test::runProcess(args, env());
    }
    // A missing or broken report makes the parser throw, which fails the test. The callers that
    // expect a report therefore check the exit status first, where the error output can still be
    // shown.
    static json readJson(const std::filesystem::path& p) {
        std::ifstream in(p);
        return json::parse(in);
    }
    // The base arguments of a run without a window. Tests append to them, and a later option
    // overrides an earlier one, as the bad scene names below rely on.
    std::vector<std::string> headless() const {
        return {"--headless", "--data-dir", (dir / "data").string(), "--scene", "Automation"};
    }
    test::TempDir dir;
};

}  // namespace

TEST_F(AutomationTest, HelpAndVersionGoToStdoutAndSucceed) {
    auto help = game({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    auto version = game({"--version"});
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // output begins with the program's name.
    EXPECT_EQ(version.out.rfind("gunroad ", 0), 0u);
}

TEST_F(AutomationTest, ScriptedRunWritesAReportOfTheScene) {
    // The script asks for a report in mid-run and then quits, while the --report option writes
    // another when the run ends. One run thus gives two states to compare.
    auto script = dir.write("run.script", "# timed inputs\n0.5 report " + (dir / "mid.json").string() + "\n1 quit\n");
    auto args = headless();
    args.insert(args.end(), {"--script", script.string(), "--report", (dir / "end.json").string(), "--level", "2", "--truck", "4"});
    auto r = game(args);
    ASSERT_EQ(r.status, 0) << r.err;
    json mid = readJson(dir / "mid.json");
    json end = readJson(dir / "end.json");
    EXPECT_EQ(mid["scene"], "Automation");
    // Without --fps a headless run steps 60 frames a second, so 0.5 s is frame 30 and the quit at
    // 1 s comes at frame 60.
    EXPECT_EQ(mid["frame"], 30);
    EXPECT_NEAR(mid["unscaledTime"].get<double>(), 0.5, 1e-9);
    EXPECT_EQ(end["frame"], 60);
    EXPECT_NEAR(end["time"].get<double>(), 1.0, 1e-9);
    EXPECT_EQ(end["timeScale"], 1.0);
    EXPECT_EQ(end["selection"]["gamelevel"], "Level2_Mobster");
    EXPECT_EQ(end["selection"]["selectedTruck"], "Mobster_Marion");
    EXPECT_EQ(end["selection"]["InitialCashValue"], 1000);
    // Indexes the objects by path so that the checks do not depend on their order in the report.
    std::map<std::string, json> objects;
    for (const json& o : end["objects"]) objects[o["path"]] = o;
    // Stops the test here if the object is absent, as the map's index operator would otherwise
    // insert an empty entry for it.
    ASSERT_TRUE(objects.count("road/lane"));
    EXPECT_EQ(objects["road/lane"]["position"], json::array({2.0, 0.0, -520.0}));
    EXPECT_EQ(objects["hud/life"]["active"], false);
    EXPECT_TRUE(end["log"].is_array());
}

TEST_F(AutomationTest, UntilQuitsAfterUnscaledSecondsAndRunsAreIdentical) {
    auto a = headless(), b = headless();
    // Both runs use the same data folder, so the second starts from whatever the first has saved
    // there and must still give the same report.
    a.insert(a.end(), {"--until", "2", "--seed", "7", "--report", (dir / "a.json").string()});
    b.insert(b.end(), {"--until", "2", "--seed", "7", "--report", (dir / "b.json").string()});
    ASSERT_EQ(game(a).status, 0);
    ASSERT_EQ(game(b).status, 0);
    json ja = readJson(dir / "a.json"), jb = readJson(dir / "b.json");
    EXPECT_EQ(ja["frame"], 120);
    // The log is taken out before the comparison; all other parts of the two reports have to match
    // exactly.
    ja.erase("log");
    jb.erase("log");
    EXPECT_EQ(ja, jb);
}

TEST_F(AutomationTest, FpsSetsTheHeadlessFrameTime) {
    auto args = headless();
    // One second at 30 frames a second gives frame 30, where the default rate would give 60.
    args.insert(args.end(), {"--fps", "30", "--until", "1", "--report", (dir / "r.json").string()});
    ASSERT_EQ(game(args).status, 0);
    EXPECT_EQ(readJson(dir / "r.json")["frame"], 30);
}

TEST_F(AutomationTest, SettingsCommandRoundTripsThroughTheReport) {
    std::string data = (dir / "data").string();
    struct Step {
        std::vector<std::string> args;
        int status;
    };
    // The steps run in this order on one data folder, each in its own process, so a value is found
    // again only if it reached the disk. Status 0 is success, 1 a key that does not exist, and 2 a
    // wrong value or an unknown action.
    const Step steps[] = {
        {{"settings", "set", "totalcash", "int", "2500", "--data-dir", data}, 0},
        {{"settings", "set", "longestfight", "float", "0.25", "--data-dir", data}, 0},
        {{"settings", "set", "playertruck_5locked", "string", "no", "--data-dir", data}, 0},
        {{"settings", "set", "StoryPlayed", "int", "1", "--data-dir", data}, 0},
        {{"settings", "delete", "StoryPlayed", "--data-dir", data}, 0},
        {{"settings", "set", "totalcash", "int", "lots", "--data-dir", data}, 2},
        {{"settings", "get", "nothere", "--data-dir", data}, 1},
        {{"settings", "frobnicate", "--data-dir", data}, 2},
    };
    for (const Step& s : steps) EXPECT_EQ(game(s.args).status, s.status) << s.args[1] << " " << s.args[2];
    auto get = game({"settings", "get", "totalcash", "--data-dir", data});
    // Still 2500: the refused value "lots" came after it and must not have changed it. The output
    // is the type, a tab and the value.
    EXPECT_EQ(get.out, "int\t2500\n");
    auto optionFirst = game({"--data-dir", data, "settings", "get", "totalcash"});
    EXPECT_EQ(optionFirst.status, 0) << optionFirst.err;
    EXPECT_EQ(optionFirst.out, "int\t2500\n") << "the option may come before the subcommand";
    auto list = game({"settings", "list", "--data-dir", data});
    // The list is in key order, not in the order of setting, and the deleted StoryPlayed is gone
    // from it.
    EXPECT_EQ(list.out, "longestfight\tfloat\t0.25\nplayertruck_5locked\tstring\tno\ntotalcash\tint\t2500\n");

    auto args = headless();
    // A game run on the same data folder has to see what the settings command stored. The value
    // 0.25 has an exact binary form, so the float can be compared for equality.
    args.insert(args.end(), {"--until", "0.1", "--report", (dir / "r.json").string()});
    ASSERT_EQ(game(args).status, 0);
    json settings = readJson(dir / "r.json")["settings"];
    EXPECT_EQ(settings["totalcash"], json({{"type", "int"}, {"value", 2500}}));
    EXPECT_EQ(settings["longestfight"], json({{"type", "float"}, {"value", 0.25}}));
    EXPECT_EQ(settings["playertruck_5locked"], json({{"type", "string"}, {"value", "no"}}));
    EXPECT_FALSE(settings.contains("StoryPlayed"));

    EXPECT_EQ(game({"settings", "reset", "--data-dir", data}).status, 0);
    EXPECT_EQ(game({"settings", "list", "--data-dir", data}).out, "");
}

TEST_F(AutomationTest, BadInvocationsFailWithOneClearLine) {
    struct Case {
        std::vector<std::string> extra;
        const char* scriptText;  // nullptr: no script
        int status;
        const char* message;
    };
    const Case cases[] = {
        {{"--frobnicate"}, nullptr, 2, "unknown option '--frobnicate'"},
        {{"--fps", "sixty"}, nullptr, 2, "--fps takes a frame rate"},
        {{"--level"}, nullptr, 2, "option --level needs a value"},
        {{"--platform", "ios"}, nullptr, 2, "--platform takes desktop or android"},
        {{"--scene", "Nowhere"}, nullptr, 3, "unknown or unusable scene 'Nowhere'"},
        {{"--scene", "../Automation"}, nullptr, 3, "unknown or unusable scene"},
        {{}, "0.5 fly away\n", 4, ":1: unknown command 'fly'"},
        {{}, "# fine\n0.1 tap btnGo\nsoon quit\n", 4, ":3: expected a time in seconds first"},
        {{}, "1 touch down 1 x 5\n", 4, ":1: touch X and Y must be numbers"},
        {{}, "1 key press NoSuchKey\n", 4, ":1: unknown key name 'NoSuchKey'"},
        {{}, "1 tilt 2\n", 4, ":1: tilt X must be between -1 and 1"},
        {{}, "1 scene\n", 4, ":1: scene takes one NAME"},
        {{}, "1 send hud\n", 4, ":1: send takes OBJECT METHOD [ARG]"},
        {{}, "1 wait-for button btnGo\n", 4, ":1: wait-for takes button|scene NAME SECONDS"},
        // Without this refusal the run would start with no truck and stay in its intro.
        {{"--level", "3", "--truck", "2"}, nullptr, 2,
         "gunroad: --truck 2 is not a truck of level 3 (Level3_Bandit); its trucks are 6 (Bandit - Jackson), "
         "7 (Bandit - Lexington), 8 (Bandit - Milton)\n"},
        {{"--truck", "4"}, nullptr, 2, "is not a truck of level 1 (Level1_Mafia); its trucks are 0 (Mafia - Clinton)"},
        // A wait that runs out ends the game with its own status, naming the line.
        {{}, "0.1 wait-for button btnNowhere 0.5\n5 quit\n", 6,
         ":1: wait-for button btnNowhere: failed: not on screen after 0.5"},
    };
    for (const Case& c : cases) {
        auto args = headless();
        // The extra words go after the base arguments, so a case with its own --scene replaces the
        // Automation scene named there.
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        if (c.scriptText) {
            auto s = dir.write("bad.script", c.scriptText);
            args.insert(args.end(), {"--script", s.string()});
        }
        auto r = game(args);
        EXPECT_EQ(r.status, c.status) << c.message;
        // Looks for a part of the error output only, because the script's path in front of the
        // line number differs from run to run.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(AutomationTest, ValidateReportsProblemsOfTheAssets) {
    test::TempDir assets;
    // A folder with a single scene whose only fault is the component type, so the summary must
    // count 1 scene, 0 templates and 1 problem.
    assets.write("scenes/Bad.json", R"({"objects": [ { "name": "a", "components": [ { "type": "NoSuchComponent" } ] } ]})");
    // Calls runProcess directly because game() would set the assets folder to the shared test
    // data.
    auto r = test::runProcess({test::gunroadBinary(), "validate"}, {"GUNROAD_ASSETS=" + assets.path().string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Bad.json] /objects/0/components/0/type: unknown component type 'NoSuchComponent'"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("1 scenes, 0 templates, 1 problems"), std::string::npos) << r.out;
}

TEST_F(AutomationTest, WithoutADisplayPlaySaysSoAndPointsToHeadless) {
    // Leaves out --headless and empties both display variables, so the game wants a window and has
    // nowhere to open one. It must end with status 5 and name the two ways round that.
    auto r = test::runProcess({test::gunroadBinary(), "--data-dir", (dir / "data").string()}, {"DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(r.status, 5);
    EXPECT_NE(r.err.find("--headless"), std::string::npos);
    EXPECT_NE(r.err.find("xvfb-run"), std::string::npos);
}

TEST_F(AutomationTest, ScriptsLoadScenesAndSendObjectMessagesNamingWhatIsMissing) {
    auto script = dir.write("flow.script",
                            "0.2 scene Automation\n0.3 send road NoSuchMessage 2\n0.4 send nobody Play\n0.5 quit\n");
    auto args = headless();
    args.insert(args.end(), {"--script", script.string(), "--report", (dir / "r.json").string()});
    auto r = game(args);
    ASSERT_EQ(r.status, 0) << r.err;
    json report = readJson(dir / "r.json");
    std::string log;
    // Joins the entries as JSON text, whatever their shape. The texts searched for contain no
    // character that JSON would escape, so they appear in it unchanged.
    for (const json& l : report["log"]) log += l.dump() + "\n";
    EXPECT_NE(log.find("flow.script:1: scene Automation"), std::string::npos) << log;
    EXPECT_NE(log.find("flow.script:2: missed: send road NoSuchMessage: no component of 'road' takes the message 'NoSuchMessage'"), std::string::npos) << log;
    EXPECT_NE(log.find("flow.script:3: missed: send nobody Play: no active object named 'nobody'"), std::string::npos) << log;
    EXPECT_EQ(report["scene"], "Automation");
}
