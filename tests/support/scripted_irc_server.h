#pragma once
// An IRC server that plays a transcript, for the quirks of servers other than
// ngircd: what it sends when a client connects, what it answers to each
// command it receives, pauses, and closing the link. It records every line a
// client sent with the time it arrived. Listens on 127.0.0.1 only.
//
// A script is a list of raw lines (without CR LF), sent in order. Two lines
// are directives instead:
//   "@wait N"   pause N milliseconds before the lines after it
//   "@close"    flush what was sent and close the link
// In every line sent, "$nick" becomes the nick the client last gave with
// NICK, and "$1" ... "$9" the parameters of the line being answered (the
// trailing one without its ':'); "$*" is everything after the command word.
//
//   ScriptedIrcServer server;
//   server.OnConnect({":irc.test NOTICE * :hello"});
//   server.On("USER", {":irc.test 001 $nick :Welcome", ":irc.test 376 $nick :End"});
//   server.On("JOIN", {":$nick!u@h JOIN $1"}, {}, 1);   // the first JOIN only
//   server.On("JOIN", {":irc.test 403 $nick $1 :No such channel"});
//   ASSERT_TRUE(server.Listen());
//   ... connect the client to server.Host():server.Port() ...
//   ASSERT_TRUE(server.WaitFor("WHO"));
//
// SetFloodLimit makes it as strict as the strictest lobby servers: every
// line a client sends costs LineMs, the cost runs ahead on a clock of its
// own that never lags behind now, and a client whose clock runs more than
// WindowMs ahead is sent "ERROR :Closing Link: <nick> (Excess Flood)" and
// cut off (the classic penalty rule, without its byte part).
//
// Rules are tried in the order they were added; the first one that matches
// (and has uses left) answers, and the lines of later answers queue behind a
// pause still running. Rules and counts are shared by all connections, so a
// client that reconnects meets the rules that are left.
#include <QByteArray>
#include <QByteArrayList>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QTcpServer>

#include <memory>
#include <optional>
#include <vector>

class QTcpSocket;

namespace vantalo::test {

class ScriptedIrcServer : public QObject {
public:
    struct Received {
        QByteArray line;    // as it came, without its line end
        qint64 ms = 0;      // arrival, in milliseconds since Listen()
        int connection = 0; // 0 for the first client, 1 for the next ...
    };

    ScriptedIrcServer();
    ~ScriptedIrcServer() override;

    // Lines played to every client as it connects.
    void OnConnect(QByteArrayList script);
    // Answers a received line whose command word equals `command` (any
    // letter case; "*" for any command) and, when `pattern` is given, whose
    // whole line matches it. `times` limits the answers (-1: no limit).
    void On(const QString& command, QByteArrayList script, const QString& pattern = {},
            int times = -1);

    struct FloodLimit {
        qint64 LineMs = 2000;
        qint64 WindowMs = 10000;
    };
    void SetFloodLimit(FloodLimit limit) { floodLimit_ = limit; }
    // Clients cut off for flooding so far.
    int FloodedOut() const { return floodedOut_; }

    // Starts listening on a free loopback port.
    bool Listen();
    QString Host() const { return QStringLiteral("127.0.0.1"); }
    quint16 Port() const { return server_.serverPort(); }

    // Plays a script to the newest client now (raw bytes may be large: a
    // flood of lines joined by "\r\n" can go through Send as one line).
    void Send(QByteArrayList script);
    // Closes every client link.
    void CloseAll();

    // Clients that connected so far, and those still connected.
    int Connections() const { return int(clients_.size()); }
    int OpenConnections() const;

    // Every line received, in order of arrival.
    const QList<Received>& received() const { return received_; }
    // The lines received whose command word is `command` (any case; "*": all).
    QList<Received> Lines(const QString& command) const;
    // Waits (turning the event loop) until a line with that command (and
    // matching `pattern`, when given) has arrived; counts from the first.
    bool WaitFor(const QString& command, const QString& pattern = {}, int timeoutMs = 10000) const;
    // The received lines as text, for failure messages.
    QString Transcript() const;

    // The command word of a line (upper case), skipping a ":prefix".
    static QString CommandOf(const QByteArray& line);

private:
    struct Rule {
        QString command;
        QRegularExpression pattern;
        bool hasPattern = false;
        int timesLeft = -1;
        QByteArrayList script;
    };
    struct Client {
        QTcpSocket* socket = nullptr;
        QByteArray buffer;
        QByteArray nick = "*";
        QList<QByteArray> pending; // lines waiting behind a pause
        bool waiting = false;
        bool closed = false;
        qint64 penalty = 0; // the flood limit's clock

    };

    void Accept();
    void Read(int index);
    void Answer(int index, const QByteArray& line);
    void Queue(int index, const QByteArrayList& script, const QByteArray& answering);
    void Play(int index);
    static QByteArray Fill(const QByteArray& text, const QByteArray& nick,
                           const QByteArray& answering);
    bool Matches(const Rule& rule, const QByteArray& line) const;

    QTcpServer server_;
    QElapsedTimer clock_;
    QByteArrayList onConnect_;
    std::vector<Rule> rules_;
    std::vector<std::unique_ptr<Client>> clients_;
    QList<Received> received_;
    std::optional<FloodLimit> floodLimit_;
    int floodedOut_ = 0;
};

} // namespace vantalo::test
