// CTCP messages, DCC offers and the ident responder of TRizizu.
#include "core/app/local_time.h"
#include "core/irc/dcc_offer.h"
#include "core/irc/irc_line.h"
#include "core/irc/rizizu.h"
#include "core/text/ansi_case.h"

#include <cstdio>
#include <ctime>

namespace vantalo {

namespace {

// Only body is folded, and only a to z, so upperWord must already be in capitals. This is a prefix
// test with no check for a word end: "Version" and "versions" both match "VERSION".
bool StartsWithUpper(sv body, sv upperWord) {
    if (body.size() < upperWord.size()) return false;
    for (size_t i = 0; i < upperWord.size(); ++i) {
        char c = body[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c != upperWord[i]) return false;
    }
    return true;
}

std::string LocalTimeOfDay() {
    const std::tm local = LocalCalendarTime(std::time(nullptr));
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &local);
    return buf;
}

} // namespace

// The order decides who gets the message: an ACTION ends here even with no handler set, a DCC body
// goes on to AnswerCtcp only when DccOffer declines it, and everything else goes there directly.
void TRizizu::CtcpMessage(sv nick, sv target, sv content) {
    const sv body = CtcpBody(content);
    if (StartsWithUpper(body, "ACTION")) {
        if (!AfterAction) return;
        size_t blank = content.find(' ');
        AfterAction(nick, blank == sv::npos ? content : content.substr(blank + 1), target);
        return;
    }
    if (StartsWithUpper(body, "DCC") && DccOffer(nick, body)) return;
    AnswerCtcp(nick, target, body);
}

// True means the offer is used up, even when no handler is set or the address word is not a
// number; false lets the caller treat the body as an ordinary CTCP.
bool TRizizu::DccOffer(sv nick, sv body) {
    const DccOfferFields offer = ParseDccOffer(body);
    switch (offer.Kind) {
    case DccKind::Chat:
        if (OnDCCChat) {
            std::string address = LongIpToDotted(offer.Address);
            if (!address.empty()) OnDCCChat(nick, offer.Port, address);
        }
        return true;
    case DccKind::Send:
        if (OnDCCFileReceive) {
            std::string address = LongIpToDotted(offer.Address);
            if (!address.empty())
                OnDCCFileReceive(nick, offer.Port, address, offer.File, offer.Size);
        }
        return true;
    case DccKind::Resume:
        return true;
    case DccKind::Accept:
        // For an accepted resume, the Size field is what the event receives as Position.
        if (OnDCCFileResume)
            OnDCCFileResume(nick, offer.File.empty() ? sv("file.ext") : sv(offer.File), offer.Port,
                            offer.Size);
        return true;
    case DccKind::Other:
        break;
    }
    return false;
}

void TRizizu::AnswerCtcp(sv nick, sv target, sv body) {
    // This switch also silences AfterCtcp, which is raised only at the end of the chain below.
    if (!CtcpOptions.AnswerCtcps) return;
    // Answers are CtcpReply lines to the sender. They carry received text
    // (the nick, the echoed body), so they go through SendReply. A flood of
    // requests gets a handful of answers: the rest are dropped unanswered.
    auto reply = [&](sv answer) {
        // The limit is asked only when an answer is about to go out, so requests that end in
        // AfterCtcp use none of it.
        if (!ctcpLimit_.Allow(nick, Now())) return;
        TAutomaticLines automatic(*this);
        SendReply("NOTICE " + std::string(nick) + " :\x01" + std::string(answer) + "\x01");
    };
    // A PING with nothing after the word has nothing to echo and falls through to AfterCtcp; "PING
    // 123" goes back whole, in the sender's own letter case.
    if (body.size() > 4 && StartsWithUpper(body, "PING")) {
        reply(body);
    } else if (StartsWithUpper(body, "VERSION")) {
        reply("VERSION " + CtcpOptions.VersionReply);
    } else if (StartsWithUpper(body, "FINGER")) {
        reply("FINGER " + CtcpOptions.FingerReply);
    } else if (StartsWithUpper(body, "TIME")) {
        std::string time = CtcpOptions.TimeReply;
        if (time.empty()) time = platform_.TimeOfDay ? platform_.TimeOfDay() : LocalTimeOfDay();
        reply("TIME " + time);
    } else if (StartsWithUpper(body, "CLIENTINFO")) {
        reply(CtcpOptions.ClientInfoReply);
    } else if (AfterCtcp) {
        AfterCtcp(nick, body, target);
    }
}

std::string LongIpToDotted(sv address) {
    auto value = ParseDccNumber(address);
    if (!value) return {};
    auto bits = static_cast<std::uint32_t>(static_cast<std::uint64_t>(*value));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%u.%u.%u.%u", bits >> 24, (bits >> 16) & 0xFF,
                  (bits >> 8) & 0xFF, bits & 0xFF);
    return buf;
}

// ---- Ident responder --------------------------------------------------

std::string IdentAnswer(const TAuthOptions& options) {
    // The port pair is always the IRC one, whatever the query named.
    if (options.Enabled)
        return "6667, 113 : USERID : " + options.System + " : " + options.Ident + "\r\n";
    return "6667, 113 : ERROR : NO-USER\r\n";
}

void TRizizu::StartIdent() {
    // The old listener goes first, so that it no longer holds the port when the new one tries to
    // listen on it.
    AuthOptions.IdentListener.reset();
    if (!platform_.NewListener) return;
    std::unique_ptr<LineListener> listener = platform_.NewListener();
    if (!listener) return;
    // The options are read at each connection, so later changes to them show in the next answer
    // without a restart. The answer is sent on accept, without reading the query.
    listener->accepted = [this](LineSocket& connection) {
        connection.Send(IdentAnswer(AuthOptions));
        connection.Close();
    };
    // A port that is taken or not permitted means no ident service, silently.
    if (listener->Listen(IdentAddress, IdentPort)) AuthOptions.IdentListener = std::move(listener);
}

} // namespace vantalo
