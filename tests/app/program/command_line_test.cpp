/*
 * Checks what an argument list turns into: whether the program ends at once, with which exit code,
 * and what it prints. The parser is called directly, with the arguments alone and no program name
 * before them, so no process starts. An empty list lets the program go on, an answered request
 * ends with 0 and a mistake with 2.
 */
#include "app/program/command_line.h"
#include "core/app/version.h"

#include <gtest/gtest.h>

using vantalo::CommandLine;
using vantalo::ParseCommandLine;

TEST(CommandLine, NoArgumentsStartsTheProgram) {
    const CommandLine line = ParseCommandLine({});
    EXPECT_FALSE(line.exitNow);
    EXPECT_TRUE(line.values.empty());
}

TEST(CommandLine, VersionAndHelpAnswerAndExit) {
    const CommandLine version = ParseCommandLine({"--version"});
    EXPECT_TRUE(version.exitNow);
    EXPECT_EQ(version.exitCode, 0);
    // The version line, then the licence as GNU programs state it.
    EXPECT_EQ(version.output.substr(0, version.output.find('\n') + 1),
              "Vantalo " + vantalo::VersionText() + "\n");
    // The leading line break requires the licence notice to begin a line of its own.
    EXPECT_NE(version.output.find("\nLicense GPL-3.0-or-later <"), std::string::npos);
    EXPECT_NE(version.output.find("NO WARRANTY"), std::string::npos);

    // --help wins over --version, whatever the order.
    const CommandLine help = ParseCommandLine({"--version", "--help"});
    EXPECT_TRUE(help.exitNow);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.output, vantalo::HelpText());
    for (const char* word : {"--help", "--version", "VANTALO_CONFIG_DIR", "VANTALO_LOBBY",
                             "WINEPREFIX", "VANTALO_WININI"})
        EXPECT_NE(help.output.find(word), std::string::npos) << word;
}

TEST(CommandLine, MistakesExitWithCodeTwoAndSayWhat) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--verison"}, "unknown option '--verison'"},
        {{"-v"}, "unknown option '-v'"},
        {{"wa://1.2.3.4"}, "unexpected argument 'wa://1.2.3.4'"},
        {{"--version=2"}, "option '--version' takes no value"},
        // A mistake is reported even next to --help.
        {{"--help", "--nope=1"}, "unknown option '--nope'"},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_TRUE(line.exitNow) << c.message;
        EXPECT_EQ(line.exitCode, 2) << c.message;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test.
        EXPECT_EQ(line.output.rfind(std::string("vantalo: ") + c.message + "\n", 0), 0u) << line.output;
        // No message in the table contains "--help", so the match must come from text after the
        // first line.
        EXPECT_NE(line.output.find("--help"), std::string::npos);
    }
}
