/*
 * Turns the argument list into a CommandLine by looking each argument up in one option table,
 * which the help text is also printed from. The parser neither prints nor exits: help, version and
 * mistakes come back as text with an exit code for the caller to act on. The first mistake ends
 * the parse and drops the options read before it.
 */
#include "app/program/command_line.h"

#include "core/app/version.h"

#include <algorithm>
#include <iterator>

namespace vantalo {

namespace {

struct OptionInfo {
    const char* name;
    const char* argument; // nullptr: a switch without value
    const char* help;
};

// One line per option; the man page (resources/vantalo.1) lists the same.
const OptionInfo kOptions[] = {
    {"--help", nullptr, "show this help and exit"},
    {"--version", nullptr, "show the version and exit"},
    {"--open-link", "URL", "start the game with a wa:// game link and exit, without logging on"},
};

struct EnvironmentInfo {
    const char* name;
    const char* help;
};

const EnvironmentInfo kEnvironment[] = {
    {"VANTALO_CONFIG_DIR", "folder of Vantalo.reg instead of $XDG_CONFIG_HOME/Vantalo"},
    {"XDG_CONFIG_HOME", "base folder of the settings (default ~/.config)"},
    {"VANTALO_LOBBY", "lobby server (host:port) offered and chosen in the log-on dialog"},
    {"WINEPREFIX", "the Wine prefix whose win.ini is read (default ~/.wine)"},
    {"VANTALO_WININI", "a win.ini file to read instead"},
};

const char kLicenceText[] =
    "Copyright (C) 2026 The Vantalo developers\n"
    "License GPL-3.0-or-later <https://www.gnu.org/licenses/gpl-3.0.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

const OptionInfo* FindOption(const std::string& name) {
    // The result points into the static table, so it stays valid for the whole run.
    const auto it = std::find_if(std::begin(kOptions), std::end(kOptions),
                                 [&](const OptionInfo& o) { return name == o.name; });
    return it == std::end(kOptions) ? nullptr : &*it;
}

CommandLine Mistake(const std::string& message) {
    CommandLine line;
    line.exitNow = true;
    line.exitCode = 2;
    line.output = "vantalo: " + message + "\nTry 'vantalo --help' for more information.\n";
    return line;
}

} // namespace

std::optional<std::string> CommandLine::Value(const std::string& name) const {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    bool help = false;
    bool version = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const OptionInfo* option = arg.rfind("--", 0) == 0 ? FindOption(name) : nullptr;
        if (!option) {
            return Mistake(arg.rfind("-", 0) == 0 ? "unknown option '" + name + "'"
                                                  : "unexpected argument '" + arg + "'");
        }
        if (!option->argument) {
            if (eq != std::string::npos) return Mistake("option '" + name + "' takes no value");
            // Only noted here and acted on after the loop, so a later mistake still wins: "--help
            // --bogus" ends with exit code 2.
            help = help || name == "--help";
            version = version || name == "--version";
            // The lookup alone creates the entry with an empty text, so Value can tell a given
            // switch from an absent one.
            line.values[name];
            continue;
        }
        if (eq != std::string::npos) {
            line.values[name] = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // The increment makes the loop skip the argument just used as a value.
            line.values[name] = args[++i];
        } else {
            return Mistake("option '" + name + "' needs a value (" + option->argument + ")");
        }
    }
    // With both switches given, help is printed and the version is not.
    if (help) {
        line.exitNow = true;
        line.output = HelpText();
    } else if (version) {
        line.exitNow = true;
        line.output = "Vantalo " + VersionText() + "\n" + kLicenceText;
    }
    return line;
}

std::string HelpText() {
    std::string text =
        "Usage: vantalo [OPTION]...\n"
        "Chat, find and host games in the WormNET lobby.\n"
        "\nOptions:\n";
    const auto pad = [](std::string s, std::size_t width) {
        // At least two spaces follow a text too long for the column: 18 characters are filled up
        // to 24, but 30 become 32.
        s.resize(std::max(width, s.size() + 2), ' ');
        return s;
    };
    for (const OptionInfo& o : kOptions) {
        std::string head = o.name;
        if (o.argument) head += std::string(" ") + o.argument;
        text += "  " + pad(head, 24) + o.help + "\n";
    }
    text += "\nEnvironment:\n";
    for (const EnvironmentInfo& e : kEnvironment) text += "  " + pad(e.name, 24) + e.help + "\n";
    return text;
}

} // namespace vantalo
