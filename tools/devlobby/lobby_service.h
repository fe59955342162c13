#pragma once
// The lobby's HTTP service in miniature: log-on, channel schemes, game
// list, create and close, in the answer forms real lobby services use,
// plus test endpoints under "/__" (request log, redirects, errors, a
// request that is never answered).
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>

class QTcpSocket;

namespace devlobby {

struct Options {
    QByteArray ircHost = "127.0.0.1";
    quint16 ircPort = 0;          // 0: the CONNECT tag names no port
    QByteArray ircPassword;       // non-empty: IRCPASS= in the CONNECT tag
    QByteArray joinChannel;       // non-empty: a second line "<JOIN #channel>"
    QByteArray motd;              // "", "lines" or "inline"
    bool lfOnly = false;          // lines end in LF instead of CR LF
    bool noFinalLineEnd = false;  // the game list's last line has no line end
    bool unknownSchemeError = false;  // unknown channel: 404 instead of "<NOTHING>"
    QByteArray createForm;        // "", "html" or "redirect"
    int hugeLoginMegabytes = 0;   // > 0: Login.asp's answer padded to that size
    // Answers of a request kind ("login", "gamelist", "scheme", "create",
    // "close", "serverlist", "ip") come this many ms late; only the first
    // `count` of them when count > 0.
    struct Delay {
        int ms = 0;
        int count = 0;
    };
    QHash<QByteArray, Delay> delays;
    QHash<QByteArray, QByteArray> schemes;  // channel key (lower case) -> scheme
    QList<QByteArray> serverList;
};

struct Game {
    QByteArray id, name, nick, address, channel, flag, password, type;
};

class LobbyService : public QObject {
public:
    explicit LobbyService(Options options, QObject* parent = nullptr);
    bool listen(quint16 port);
    quint16 port() const { return server_.serverPort(); }
    void setServerList(QList<QByteArray> servers) { options_.serverList = std::move(servers); }

private:
    struct Request {
        QByteArray method, target, path;
        QList<QPair<QByteArray, QByteArray>> headers;
        QList<QPair<QByteArray, QByteArray>> query;  // decoded, in order
        QHostAddress peer;
        QByteArray param(const char* name) const;
    };
    struct Answer {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        bool never = false;
        bool noLength = false;  // no Content-Length: the close ends the body
    };

    void onConnection();
    void onReadable(QTcpSocket* socket);
    Answer route(const Request& request);
    Answer login() const;
    Answer scheme(const Request& request) const;
    Answer gameList(const Request& request) const;
    Answer game(const Request& request);
    Answer testEndpoint(const Request& request);
    int delayFor(const Request& request);
    QByteArray eol() const { return options_.lfOnly ? "\n" : "\r\n"; }

    Options options_;
    QTcpServer server_;
    QList<Game> games_;
    int nextGameId_ = 1000;
    bool hangClose_ = false;  // from "/__hang-close" on, close requests get no answer
    QByteArray log_;  // JSON array items, comma-joined
    int logCount_ = 0;
    QHash<QByteArray, int> delayed_;  // answers delayed so far, per kind
};

}  // namespace devlobby
