#pragma once
// The running processes, for the game watch: read from /proc, or on
// Windows from a ToolHelp snapshot.
#include <string>
#include <vector>

namespace vantalo {

// For every process that can be inspected, its executable's path (the
// "exe" link), its first command-line word and its command name ("comm"),
// each once. A game under Wine shows its Windows program in the last two
// (argv[0] "C:\...\WA.exe", comm "WA.exe") while "exe" names Wine's loader.
// On Windows: the executable file name of every process (szExeFile).
std::vector<std::string> GetProcessList(const std::string& procRoot = "/proc");

} // namespace vantalo
