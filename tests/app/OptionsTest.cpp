// The command line: options before or after a subcommand, the words of the
// settings command (a negative number, a value after "--"), and a truck that
// must belong to the level's gang.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

using namespace gr;

namespace {

// Outcome of one parse: the options matter when ok is true, the error text when it is false.
struct Parsed {
    bool ok;
    Options options;
    std::string error;
};

// Builds the argument array that main would receive. The program name goes in before the pointers
// are taken, because inserting into the vector later could move the strings and leave the pointers
// dangling. No null pointer ends the array, so the count alone marks its end.
Parsed parse(std::vector<std::string> words) {
    words.insert(words.begin(), "gunroad");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    Parsed p;
    p.ok = parseOptions(static_cast<int>(argv.size()), argv.data(), p.options, p.error);
    return p;
}

using Words = std::vector<std::string>;

}  // namespace

TEST(OptionsTest, OptionsAreTakenBeforeOrAfterTheSubcommand) {
    struct Case {
        Words argv;
        Options::Command command;
        Words commandArgs;
    };
    // A negative number such as -5 is taken as a value, not as an option. After "--" even
    // "--data-dir" is a plain word, and the "--" itself is dropped. With --help the command
    // becomes Help, though the word "list" read before it stays in the arguments.
    const Case cases[] = {
        {{"--data-dir", "D", "settings", "get", "KEY"}, Options::Command::Settings, {"get", "KEY"}},
        {{"settings", "get", "KEY", "--data-dir", "D"}, Options::Command::Settings, {"get", "KEY"}},
        {{"settings", "--data-dir", "D", "get", "KEY"}, Options::Command::Settings, {"get", "KEY"}},
        {{"--data-dir", "D", "settings", "set", "K", "int", "-5"}, Options::Command::Settings, {"set", "K", "int", "-5"}},
        {{"--data-dir", "D", "settings", "set", "K", "string", "--", "--data-dir"}, Options::Command::Settings,
         {"set", "K", "string", "--data-dir"}},
        {{"--data-dir", "D", "validate"}, Options::Command::Validate, {}},
        {{"validate", "--data-dir", "D"}, Options::Command::Validate, {}},
        {{"--data-dir", "D", "--headless"}, Options::Command::Play, {}},
        {{"--data-dir", "D", "settings", "list", "--help"}, Options::Command::Help, {"list"}},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& w : c.argv) line += w + " ";
        SCOPED_TRACE(line);
        Parsed p = parse(c.argv);
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.options.command, c.command);
        EXPECT_EQ(p.options.commandArgs, c.commandArgs);
        // Ends the test if no folder was read, since the next line reads the optional's value.
        ASSERT_TRUE(p.options.dataDir.has_value());
        EXPECT_EQ(*p.options.dataDir, "D");
    }
}

TEST(OptionsTest, ATruckMustBeOfTheLevelsGang) {
    struct Case {
        Words argv;
        const char* error;  // nullptr: accepted
    };
    // Levels 1 to 4 have three trucks each in number order, so truck N belongs to level N / 3 + 1
    // in whole numbers: truck 5 gives 1 + 1 = 2. Numbers from 12 to 17 pass the range check but
    // belong to none of these levels, while 18 fails the range check and gets another message. The
    // truck may come before its level, so the two can be matched only after all words are read.
    const Case cases[] = {
        {{"--truck", "2"}, nullptr},  // no --level: a run plays level 1
        {{"--level", "2", "--truck", "5"}, nullptr},
        {{"--truck", "9", "--level", "4"}, nullptr},
        {{"--level", "3"}, nullptr},
        {{"--truck", "5"},
         "--truck 5 is not a truck of level 1 (Level1_Mafia); its trucks are 0 (Mafia - Clinton), 1 (Mafia - Franklin), "
         "2 (Mafia - Greenville) (without --level a run plays level 1)"},
        {{"--level", "2", "--truck", "2"},
         "--truck 2 is not a truck of level 2 (Level2_Mobster); its trucks are 3 (Mobster - Firview), 4 (Mobster - Marion), "
         "5 (Mobster - Salem)"},
        {{"--level", "4", "--truck", "12"},
         "--truck 12 is not a truck of level 4 (Level4_Robber); its trucks are 9 (Robber - Centerville), 10 (Robber - Hudson), "
         "11 (Robber - Kingston)"},
        {{"--level", "5", "--truck", "12"}, "--truck 12 is not a truck of level 5 (Level5_Criminal), which has no trucks"},
        {{"--level", "0", "--truck", "0"}, "--truck 0 is not a truck of level 0, which has no trucks"},
        {{"--truck", "18"}, "--truck takes a truck number from 0 to 17, not '18'"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& w : c.argv) line += w + " ";
        SCOPED_TRACE(line);
        Parsed p = parse(c.argv);
        // The parse must succeed exactly when the case names no error; the error text is streamed
        // so that an unexpected refusal explains itself.
        EXPECT_EQ(p.ok, c.error == nullptr) << p.error;
        if (c.error) {
            EXPECT_EQ(p.error, c.error);
        }
    }
}

TEST(OptionsTest, WordsThatAreNoCommandOrOptionAreRefused) {
    struct Case {
        Words argv;
        const char* error;
    };
    // The last two cases show that words after a subcommand are still checked as options: an
    // unknown one is refused rather than kept as an argument, and --data-dir as the last word
    // lacks its value.
    const Case cases[] = {
        {{"play"}, "unknown command 'play' (see --help)"},
        {{"-x"}, "unknown option '-x' (see --help)"},
        {{"validate", "now"}, "validate takes no arguments, not 'now'"},
        {{"settings", "get", "K", "--frobnicate"}, "unknown option '--frobnicate' (see --help)"},
        {{"settings", "get", "--data-dir"}, "option --data-dir needs a value"},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.argv);
        EXPECT_FALSE(p.ok) << c.error;
        // Compares the whole text, so any change to the wording of a message has to be made here
        // as well.
        EXPECT_EQ(p.error, c.error);
    }
}
