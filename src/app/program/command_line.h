#pragma once
// The program's command line. Everything here is decided before the
// QApplication exists, so --help and --version work without a display.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vantalo {

struct CommandLine {
    // --help, --version or a mistake: print `output` (to stdout when
    // exitCode is 0, else to stderr) and end with exitCode; no window opens.
    bool exitNow = false;
    int exitCode = 0;
    std::string output;
    // The options given, by name ("--open-link" -> "wa://..."); a switch
    // without value maps to the empty text.
    std::map<std::string, std::string> values;

    std::optional<std::string> Value(const std::string& name) const;
};

// args: argv without the program name. Accepts "--name value" and
// "--name=value"; anything it does not know is an error (exit code 2).
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// What --help prints: usage, options, environment variables.
std::string HelpText();

} // namespace vantalo
