// The catalogue of bad inputs: each row is one bad file, save, asset or
// argument, with what must come of it — the log line naming the file and the
// place, the default the game uses instead, and the player's progress kept.
// The README's troubleshooting section lists the same rows.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/Options.h"
#include "app/Script.h"
#include "data/StoredSettings.h"
#include "localization/StringTable.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderTestScene.h"
#include "platform/ui/UiText.h"
#include "platform/settings/SqliteSettings.h"
#include "platform/ui/FontLibrary.h"
#include "platform/video/FullScreenMovie.h"
#include "support/RunProcess.h"
#include "support/TempDatabase.h"
#include "support/TempDir.h"

using namespace gr;

namespace {

// Runs a table of bad inputs through the game's own loaders, one after another in a single test.
// For each row the loop clears the log and empties the data folder, calls the row's function,
// which feeds in the bad input and checks the outcome, and then looks for the row's message parts
// in the log. The rows share the fixture's folders and engine, so what one row leaves behind has
// to be cleared before the next one starts. Rows that start the game as a separate process check
// its exit status and error output instead, and list no messages.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Adds a data folder for the settings store to the scene fixture, apart from the assets folder the
// rows write scenes, materials and tables to. A store opened on dataDir() keeps its file at
// settingsFile(), which lets a row damage that file directly.
class BadInputCatalogue : public test::SceneTest {
protected:
    std::filesystem::path dataDir() const { return data_.path(); }
    std::filesystem::path settingsFile() const { return data_.path() / SqliteSettings::kFileName; }

    // A player's progress, flushed: what no bad input may take away.
    void storeProgress() {
        // The store is local, so it is closed when this returns and a row can then cut or edit the
        // file with no store of its own still holding it.
        SqliteSettings s(dataDir());
        s.setInt("totalcash", 2500);
        s.setString("playertruck_3locked", "no");
        s.setFloat("longestfight", 1.5f);
        s.flush();
    }
    void expectProgressKept(SqliteSettings& s) {
        EXPECT_EQ(s.getInt("totalcash"), 2500);
        EXPECT_EQ(s.getString("playertruck_3locked"), "no");
        EXPECT_FLOAT_EQ(s.getFloat("longestfight"), 1.5f);
    }
    // Opens a new store, so the values come from the file and not from the memory of a store that
    // was already open. The rows that run the game as a process use this one after it has exited.
    void expectProgressKept() {
        SqliteSettings s(dataDir());
        expectProgressKept(s);
    }

    // The folder's path stays the same for the whole test, while the row loop deletes and
    // recreates its contents.
    test::TempDir data_;
};

// The functions capture the fixture by this, so the rows must not outlive the test body that
// builds them.
struct Row {
    const char* what;                                       // the bad input, as the README lists it
    std::function<void()> provoke;                          // feeds it to the game's own loader; checks the outcome
    std::vector<std::string> messages;                      // log lines (parts) naming what and where; {DATA} = the data folder
};

// Turns "[{DATA}/blocked" into the real path of this run, since the temporary folder's name is not
// known when the table is written. The 6 is the length of "{DATA}". Each search starts again from
// the front, so the folder's own path must not contain the marker, or the loop would not end.
std::string expand(std::string s, const std::filesystem::path& data) {
    for (std::size_t at; (at = s.find("{DATA}")) != std::string::npos;) s.replace(at, 6, data.string());
    return s;
}

}  // namespace

TEST_F(BadInputCatalogue, EveryBadInputIsNamedReplacedByADefaultAndLosesNothing) {
    const std::vector<Row> rows = {
        {"missing settings file",
         [this] {
             SqliteSettings s(dataDir());
             EXPECT_TRUE(s.persistent());
             EXPECT_TRUE(s.movedAside().empty());
             EXPECT_EQ(s.getInt("totalcash"), 0);  // a first start: every default
             s.setInt("totalcash", 1000);
             // The first store is still open and was not flushed, so reading 1000 here shows that
             // setInt alone makes a value visible to another store on the same folder.
             SqliteSettings again(dataDir());
             EXPECT_EQ(again.getInt("totalcash"), 1000);
             EXPECT_EQ(Log::count("SETTINGS"), 0u) << "a first start is not an error";
         },
         {}},
        {"corrupt settings file",
         [this] {
             // An SQLite file begins with a fixed header text, so 3015 bytes starting with x
             // cannot pass for one. The length also makes the later comparison with the moved file
             // a check that nothing was cut off.
             const std::string junk = std::string(3000, 'x') + " not a database";
             std::ofstream(settingsFile(), std::ios::binary) << junk;
             SqliteSettings s(dataDir());
             EXPECT_TRUE(s.persistent());
             ASSERT_FALSE(s.movedAside().empty());
             EXPECT_EQ(slurp(s.movedAside()), junk) << "the bad file is kept as it was";
             EXPECT_EQ(s.getInt("totalcash"), 0);
         },
         {"SETTINGS: [{DATA}/settings.sqlite3] was unusable (", "moved aside to [{DATA}/settings.sqlite3.corrupt-1]",
          "starting with fresh settings"}},
        {"settings file cut short",
         [this] {
             storeProgress();
             // The cut keeps the start of the file, with its SQLite header, and loses what
             // follows. This is a different fault from the row above, where the very first bytes
             // are wrong.
             std::filesystem::resize_file(settingsFile(), 1500);
             SqliteSettings s(dataDir());
             EXPECT_TRUE(s.persistent());
             EXPECT_TRUE(std::filesystem::exists(s.movedAside()));
             s.setInt("totalcash", 7);
             SqliteSettings again(dataDir());
             EXPECT_EQ(again.getInt("totalcash"), 7) << "the fresh store keeps what is written to it";
         },
         {"SETTINGS: [{DATA}/settings.sqlite3] was unusable", ".corrupt-1]"}},
        {"settings value of the wrong type",
         [this] {
             storeProgress();
             // Written with plain SQL because setInt could not put text under this key. Only this
             // one row of the settings table is changed, so the other two keys must still read
             // normally.
             test::rawSql(settingsFile(), "UPDATE settings SET value = 'lots' WHERE key = 'totalcash'");
             SqliteSettings s(dataDir());
             EXPECT_FALSE(s.hasKey("totalcash"));
             // The default is 1000 and not 0, so the result can be told apart from text converted
             // to a number, which would give 0.
             EXPECT_EQ(s.getInt("totalcash", 1000), 1000) << "the caller's default is used";
             EXPECT_EQ(s.getString("playertruck_3locked"), "no");
             EXPECT_FLOAT_EQ(s.getFloat("longestfight"), 1.5f);
         },
         {"SETTINGS: [{DATA}/settings.sqlite3] key 'totalcash' holds a value that is not a int; read as absent"}},
        {"string-table row with too few fields",
         [this] {
             // The second row has three fields where four are needed. It has to be left out of
             // each column alike: btnBack moves up to index 1 in strKey, and its Chinese wording
             // must be at index 1 too, or keys and texts would no longer match.
             assets_.write("ChangeLaunuage_text.txt", "1,btnPlay,Play,开始\n2,btnShop,Shop\n3,btnBack,Back,返回\n");
             engine();
             // The table was written after the fixture was set up, so the resources are scanned
             // again before the load looks it up by name.
             resources_->rescan();
             StringTable table;
             ASSERT_TRUE(table.load());
             EXPECT_EQ(table.strKey, (std::vector<std::string>{"btnPlay", "btnBack"})) << "only the bad row is skipped";
             EXPECT_EQ(table.strConvertZh[1], "返回");
         },
         {"LOCALIZATION: [ChangeLaunuage_text] line 2: expected id,key,English,Chinese; row skipped"}},
        {"string table of line feeds only",
         [this] {
             // The file exists and is not empty, yet holds no row. That still counts as loaded,
             // unlike a table that cannot be found, and the log line is what tells the two apart
             // from a normal load.
             assets_.write("ChangeLaunuage_text.txt", "\n\n\n");
             engine();
             resources_->rescan();
             StringTable table;
             EXPECT_TRUE(table.load());
             EXPECT_TRUE(table.quests.empty()) << "every text keeps the wording it was authored with";
         },
         {"LOCALIZATION: [ChangeLaunuage_text] has no rows; every text keeps its authored wording"}},
        {"template field of the wrong type",
         [this] {
             assets_.write("prefabs/badsound.json",
                             R"({"name": "badsound", "components": [{"type": "AudioSource", "fields": {"volume": "loud"}}]})");
             load(R"({"objects": [{"name": "road"}]})");
             EXPECT_EQ(engine().instantiate("prefabs/badsound"), nullptr) << "nothing half-built";
             // A frame is run after the failed instantiate, so an object left half-registered
             // would have its chance to show up or break the scene.
             frame();
             EXPECT_NE(engine().find("road"), nullptr) << "the scene goes on";
         },
         {"/prefabs/badsound.json] /components/0/fields/volume: field 'volume' of AudioSource (float): expected a number",
          "SCENE: [prefabs/badsound] cannot instantiate template"}},
        {"unknown component",
         [this] {
             // The good scene has to be playing before the bad one is asked for, because the point
             // is that a failed load leaves it in place.
             load(R"({"objects": [{"name": "road"}]})");
             assets_.write("scenes/Next.json", R"({"objects": [{"name": "x", "components": [{"type": "NoSuchComponent"}]}]})");
             resources_->rescan();
             engine().loadScene("Next");
             // The frames give the requested change time to be carried out. Checked straight after
             // loadScene, "road" could still be there just because the load was waiting its turn.
             frame();
             frame();
             EXPECT_NE(engine().find("road"), nullptr) << "the scene that was playing stays";
             EXPECT_EQ(engine().find("x"), nullptr);
         },
         {"/scenes/Next.json] /objects/0/components/0/type: unknown component type 'NoSuchComponent'",
          "SCENE: [Next] not loaded"}},
        {"missing sound",
         [this] {
             engine();
             AudioSystem audio(engine(), {.openDevice = false});
             load(R"({"objects": [{"name": "horn", "components": [
                 {"type": "AudioSource", "fields": {"clip": "sounds/nosuch", "playOnCreate": true}}]}]})");
             // Several frames, and then a direct clip() call for the same name, give the lookup
             // repeated chances to log before the count is taken. One line in total means the
             // failure is remembered.
             for (int i = 0; i < 3; ++i) frame();
             EXPECT_EQ(audio.clip("sounds/nosuch"), nullptr);
             EXPECT_EQ(audio.playingCount(), 0) << "silence, and the run goes on";
             EXPECT_EQ(Log::count("AUDIO: [sounds/nosuch] not found"), 1u) << "said once, not every frame";
             load(R"({"objects": []})");  // the source goes before its audio system
         },
         {"AUDIO: [sounds/nosuch] not found"}},
        {"missing texture",
         [this] {
             assets_.write("materials/road.json", R"({"shader": "Standard", "textures": {"_MainTex": "textures/nosuch"}})");
             engine();
             resources_->rescan();
             RenderAssets::setResources(resources_.get());
             MaterialPtr m = RenderAssets::material("materials/road");
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->texture("_MainTex"), RenderAssets::fallbackTexture()) << "the magenta checker shows the fault";
             // RenderAssets is reached statically and was given a plain pointer to the fixture's
             // resources, so it is cleared before the row ends and cannot point at them later.
             RenderAssets::setResources(nullptr);
         },
         {"RENDER: [textures/nosuch] failed to load: no such file (asked for at materials/road", "using the magenta checker"}},
        {"missing font",
         [this] {
             engine();
             Font* f = FontLibrary::get("fonts/catalogue-missing.ttf", 24);
             EXPECT_NE(f, nullptr) << "the default font stands in";
         },
         {"TEXT: [fonts/catalogue-missing.ttf] font file not found; using 'WenQuanYi Micro Hei'"}},
        {"resource path with ..",
         [this] {
             assets_.write("inside.txt", "x");
             engine();
             resources_->rescan();
             std::string text, error;
             // The path climbs out of the assets folder and straight back in, so it leads to a
             // file that does exist. A refusal can then only come from the rule about "..", not
             // from a missing file, and the error text confirms it.
             EXPECT_FALSE(resources_->readText("../" + assets_.dir().filename().string() + "/inside.txt", text, &error));
             EXPECT_EQ(error, "rejected: '..' is not allowed");
             RenderAssets::setResources(resources_.get());
             EXPECT_EQ(RenderAssets::texture("textures/../../etc/passwd"), RenderAssets::fallbackTexture());
             RenderAssets::setResources(nullptr);
         },
         {"RESOURCES: [../", "] rejected: '..' is not allowed",
          "RENDER: [textures/../../etc/passwd] failed to load: '..' is not allowed"}},
        {"a movie file that is not a movie",
         [this] {
             assets_.write("movies/intro.m4v", "this is a text file, not a movie\n");
             load(R"({"objects": [{"name": "road"}]})");
             ObjectRef movie = FullScreenMovie::play(engine(), "movies/intro.m4v", MovieControlMode::CancelOnInput);
             // The returned reference is already empty, so a caller that waits for the movie's
             // object to go away has nothing to wait for.
             EXPECT_FALSE(movie) << "over before it started: the game goes on to what follows the movie";
             frame();
             EXPECT_EQ(engine().find("FullScreenMovie"), nullptr);
         },
         {"VIDEO: [movies/intro.m4v] ", "; the movie is skipped"}},
        {"unreadable data directory",
         [this] {
             // A file where the folder should be: refused even to root, unlike a mode-0 folder.
             std::ofstream(dataDir() / "blocked") << "keep me";
             // The path runs through an ordinary file, so no database can be created below it. The
             // store must still work as an object: it reports that it is not persistent and keeps
             // values for as long as it lives.
             SqliteSettings s(dataDir() / "blocked");
             EXPECT_FALSE(s.persistent());
             s.setInt("totalcash", 40);
             EXPECT_EQ(s.getInt("totalcash"), 40) << "the session plays on, from memory";
             EXPECT_EQ(slurp(dataDir() / "blocked"), "keep me");
         },
         {"SETTINGS: cannot open [{DATA}/blocked/settings.sqlite3]", "settings will not be kept this session"}},
        {"unknown command-line option",
         [this] {
             storeProgress();
             // The game runs as its own process, so its output is not in this test's log. The
             // exact comparison of the error text below also rules out any second message.
             auto r = test::runProcess({test::gunroadBinary(), "--headless", "--data-dir", dataDir().string(), "--frobnicate"});
             EXPECT_EQ(r.status, 2);
             EXPECT_EQ(r.err, "gunroad: unknown option '--frobnicate' (see --help)\n");
             expectProgressKept();
         },
         {}},
        {"script line with a bad number",
         [this] {
             Script script;
             std::string error;
             EXPECT_FALSE(parseScript("0.5 tilt 0.2\n1 touch down 1 12x 40\n", "replay.script", script, error));
             EXPECT_EQ(error, "replay.script:2: touch X and Y must be numbers in \"1 touch down 1 12x 40\"");
             // 1e999 is written like a number but is far beyond the largest double, about 1.8e308,
             // so it must be refused as a time and not become infinity.
             EXPECT_FALSE(parseScript("1e999 quit\n", "replay.script", script, error));
             EXPECT_EQ(error, "replay.script:1: expected a time in seconds first in \"1e999 quit\"");
             storeProgress();
             auto file = data_.write("bad.script", "2 tilt lots\n");
             auto r = test::runProcess({test::gunroadBinary(), "--headless", "--data-dir", dataDir().string(), "--script",
                                        file.string()});
             // A bad script ends with status 4 and an unknown option with 2, so the caller can
             // tell them apart.
             EXPECT_EQ(r.status, 4);
             EXPECT_NE(r.err.find("bad.script:1: tilt takes one number X"), std::string::npos) << r.err;
             expectProgressKept();
         },
         {}},
        {"scene object the code asks for missing from the scene",
         [this] {
             load(R"({"objects": [{"name": "MainMenu"}, {"name": "scriptObject"}]})");
             EXPECT_EQ(engine().find("MainMenu/LevelSelection"), nullptr);
             frame();
             EXPECT_EQ(engine().find("MainMenu/LevelSelection"), nullptr);
             EXPECT_EQ(Log::count("SCENE: [MainMenu/LevelSelection] not found"), 1u) << "once per path, not every frame";
             EXPECT_NE(engine().find("scriptObject"), nullptr);
             EXPECT_EQ(engine().findIfPresent("FullScreenMovie"), nullptr);
             EXPECT_FALSE(Log::contains("FullScreenMovie")) << "a probe for what may rightly be absent says nothing";
             // Loading a scene resets the memory of paths already reported. The log itself is not
             // cleared here, so the count goes from 1 to 2.
             load(R"({"objects": [{"name": "MainMenu"}]})");
             EXPECT_EQ(engine().find("MainMenu/LevelSelection"), nullptr);
             EXPECT_EQ(Log::count("SCENE: [MainMenu/LevelSelection] not found"), 2u) << "the next scene load tells again";
         },
         {"SCENE: [MainMenu/LevelSelection] not found"}},
        {"text key without a row in the string table",
         [this] {
             // The table has a row for btnPlay only, while two labels ask for btnStart. Over
             // thirty frames that must give a single line, and it names Canvas/label, the first of
             // the two.
             assets_.write("ChangeLaunuage_text.txt", "1,btnPlay,Play,开始\n");
             load(R"({"objects": [{"name": "holder", "components": [{"type": "MainMenuLocalization"}]},
                 {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
                   {"name": "label", "components": [{"type": "UiRect"}, {"type": "UiText", "fields": {"text": "Start"}},
                                                    {"type": "MenuText", "fields": {"key": "btnStart"}}]},
                   {"name": "label2", "components": [{"type": "UiRect"}, {"type": "UiText", "fields": {"text": "Start"}},
                                                     {"type": "MenuText", "fields": {"key": "btnStart"}}]}]}]})");
             for (int i = 0; i < 30; ++i) frame();
             GameObject* label = engine().find("Canvas/label");
             ASSERT_NE(label, nullptr);
             EXPECT_EQ(label->getComponent<UiText>()->text(), "Start") << "the text keeps its authored wording";
             EXPECT_EQ(Log::count("has no row for key 'btnStart'"), 1u) << "once per key";
         },
         {"LOCALIZATION: [ChangeLaunuage_text] has no row for key 'btnStart' (asked for by Canvas/label)"}},
        {"stored cash at the integer limit",
         [this] {
             storeProgress();
             // 9999999999 fits SQLite's 64-bit integers but not an int, whose limit is 2147483647.
             // Plain SQL is needed since setInt could not store it.
             test::rawSql(settingsFile(), "UPDATE settings SET value = 9999999999 WHERE key = 'totalcash'");
             SqliteSettings s(dataDir());
             engine().setSettings(&s);
             EXPECT_EQ(StoredSettings::GetInt("totalcash"), INT_MAX) << "more than an int holds reads as the limit";
             // Each AddInt starts from the result before it: adding 20 stays at 2147483647, taking
             // 500 gives 2147483147, and adding LLONG_MIN stops at INT_MIN. The sum therefore has
             // to be worked out in a wider type and then limited at both ends.
             EXPECT_EQ(StoredSettings::AddInt("totalcash", 20), INT_MAX) << "a pickup at the limit never wraps";
             EXPECT_EQ(StoredSettings::AddInt("totalcash", -500), INT_MAX - 500) << "spending still works";
             EXPECT_EQ(StoredSettings::AddInt("totalcash", LLONG_MIN), INT_MIN);
             // The engine holds a pointer to the local store, so it is taken back before the store
             // goes out of scope.
             engine().setSettings(nullptr);
             SqliteSettings again(dataDir());
             EXPECT_EQ(again.getInt("totalcash"), INT_MIN);
             EXPECT_EQ(again.getString("playertruck_3locked"), "no");
         },
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Without this, a line logged by an earlier row could satisfy this row's messages or spoil
        // its counts.
        Log::clearRecent();
        std::error_code ec;  // each row starts from an empty data folder
        std::filesystem::remove_all(dataDir(), ec);
        std::filesystem::create_directories(dataDir());
        // A failed ASSERT inside a row returns from that row's function only, so the message
        // checks below and the remaining rows still run.
        row.provoke();
        for (const std::string& m : row.messages) {
            std::string want = expand(m, dataDir());
            EXPECT_TRUE(Log::contains(want)) << "missing log line part: " << want;
        }
        if (engine_) {
            // The backend is detached while the engine still exists, then the engine is dropped,
            // so objects and once-only log notes do not carry over. Rows that made no engine skip
            // this.
            backend_->detach(*engine_);
            engine_.reset();
        }
    }
}
