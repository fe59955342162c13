/*
 * Fills the engine's option fields with this program's fixed values.
 */
#include "core/irc/engine_settings.h"

#include "core/irc/rizizu.h"

namespace vantalo {

// Only assigns, and overwrites what is there without looking. Run it before the log-on values are
// set, or the host and nick chosen there are replaced by these.
void ApplyProgramEngineSettings(TRizizu& irc) {
    irc.IrcOptions.ServerHost = "irc.libera.chat";
    irc.IrcOptions.ServerPort = "6667";
    irc.IrcOptions.UserName = "IRC Component";
    irc.IrcOptions.UserIdent = "Username";
    irc.IrcOptions.MyNick = "Rizizu193";
    irc.IrcOptions.DefaultQuitMessage = "Vantalo 2.0";
    irc.CtcpOptions.VersionReply = "Vantalo 2.0.0 Final";
    irc.CtcpOptions.FingerReply = "BmuCpx";
    irc.CtcpOptions.ReplyOnPing = false;
    irc.CtcpOptions.AnswerCtcps = true;
    irc.SocksOptions.SocksAuthentication = TSocksAuthentication::socksNoAuthentication;
    irc.AuthOptions.System = "Rizizu";
    irc.AuthOptions.UseAuth = false; // this program never runs the ident responder
    irc.AuthOptions.Enabled = false;
}

} // namespace vantalo
