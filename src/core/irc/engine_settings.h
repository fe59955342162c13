#pragma once
// The settings this program gives its IRC engine on top of the engine's
// creation defaults (the log-on dialog later sets host, nick, real name and
// password before each Connect).
namespace vantalo {

class TRizizu;

void ApplyProgramEngineSettings(TRizizu& irc);

} // namespace vantalo
