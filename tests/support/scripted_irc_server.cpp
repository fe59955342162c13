/*
 * Plays scripts to IRC clients from the event loop, without threads. Accept registers a client and
 * queues the connect script; Read cuts the bytes into lines, records them, charges the flood limit
 * and hands each to Answer, whose first matching rule goes through Queue (which fills in the
 * placeholders) to Play (which writes). Clients are known by their index in clients_; entries are
 * never removed, so an index held by a signal handler or a timer stays valid after the link has
 * closed.
 */
#include "support/scripted_irc_server.h"

#include "support/wait_until.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace vantalo::test {

namespace {

// The words after the command: middle parameters, then the trailing one.
QByteArrayList ParamsOf(const QByteArray& line, QByteArray* rest) {
    QByteArray s = line;
    if (s.startsWith(':')) {
        const qsizetype sp = s.indexOf(' ');
        s = sp < 0 ? QByteArray() : s.mid(sp + 1);
    }
    s = s.trimmed();
    const qsizetype sp = s.indexOf(' ');
    s = sp < 0 ? QByteArray() : s.mid(sp + 1).trimmed();
    // Taken before the loop eats the text, and with the colon kept: for ":a PRIVMSG #x :hi there"
    // rest is "#x :hi there", while the parameters are "#x" and "hi there".
    if (rest) *rest = s;
    QByteArrayList params;
    while (!s.isEmpty()) {
        if (s.startsWith(':')) {
            params << s.mid(1);
            break;
        }
        const qsizetype end = s.indexOf(' ');
        params << (end < 0 ? s : s.left(end));
        s = end < 0 ? QByteArray() : s.mid(end + 1).trimmed();
    }
    return params;
}

} // namespace

ScriptedIrcServer::ScriptedIrcServer() {
    connect(&server_, &QTcpServer::newConnection, this, &ScriptedIrcServer::Accept);
}

ScriptedIrcServer::~ScriptedIrcServer() {
    for (auto& c : clients_)
        if (c->socket) {
            // Cut first, so that abort() cannot call back into an object being destroyed. The
            // sockets are deleted later as children of this object.
            c->socket->disconnect(this);
            c->socket->abort();
        }
    server_.close();
}

void ScriptedIrcServer::OnConnect(QByteArrayList script) { onConnect_ = std::move(script); }

void ScriptedIrcServer::On(const QString& command, QByteArrayList script, const QString& pattern,
                           int times) {
    Rule r;
    r.command = command.toUpper();
    // An empty pattern means that the command alone decides.
    r.hasPattern = !pattern.isEmpty();
    r.pattern = QRegularExpression(pattern);
    r.timesLeft = times;
    r.script = std::move(script);
    rules_.push_back(std::move(r));
}

bool ScriptedIrcServer::Listen() {
    // Started before any client can connect, as Read stamps lines and reckons the flood limit with
    // it.
    clock_.start();
    return server_.listen(QHostAddress::LocalHost, 0);
}

QString ScriptedIrcServer::CommandOf(const QByteArray& line) {
    QByteArray s = line.trimmed();
    if (s.startsWith(':')) {
        const qsizetype sp = s.indexOf(' ');
        s = sp < 0 ? QByteArray() : s.mid(sp + 1).trimmed();
    }
    const qsizetype sp = s.indexOf(' ');
    return QString::fromLatin1(sp < 0 ? s : s.left(sp)).toUpper();
}

void ScriptedIrcServer::Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        // The index the new entry is about to get. The entry must be in clients_ before the
        // handlers below or Queue look it up.
        const int index = int(clients_.size());
        auto client = std::make_unique<Client>();
        client->socket = socket;
        clients_.push_back(std::move(client));
        connect(socket, &QTcpSocket::readyRead, this, [this, index] { Read(index); });
        connect(socket, &QTcpSocket::disconnected, this,
                [this, index] { clients_[size_t(index)]->closed = true; });
        // No line is being answered yet, so "$1" and "$*" become nothing, and "$nick" becomes "*"
        // until a NICK arrives.
        Queue(index, onConnect_, {});
    }
}

void ScriptedIrcServer::Read(int index) {
    Client& c = *clients_[size_t(index)];
    c.buffer += c.socket->readAll();
    for (;;) {
        qsizetype end = -1;
        for (qsizetype i = 0; i < c.buffer.size(); ++i)
            if (c.buffer[i] == '\r' || c.buffer[i] == '\n') {
                end = i;
                break;
            }
        if (end < 0) return;
        const QByteArray line = c.buffer.left(end);
        qsizetype next = end + 1;
        // CR LF counts as one line end, but a lone CR or LF ends a line too. From "NICK a\r\nUS",
        // end is 6 and next becomes 8, leaving "US" for the next read. If the LF comes only with a
        // later read, it yields an empty line, which is skipped.
        if (c.buffer[end] == '\r' && next < c.buffer.size() && c.buffer[next] == '\n') ++next;
        c.buffer.remove(0, next);
        if (line.isEmpty()) continue;
        const qint64 now = clock_.elapsed();
        received_.append({line, now, index});
        if (floodLimit_) {
            // max() gives an idle client no credit. With the default limits, lines sent at one
            // moment bring the clock 2000 ms further ahead each: the fifth reaches 10000, which is
            // still allowed, and the sixth is cut off.
            c.penalty = std::max(c.penalty, now) + floodLimit_->LineMs;
            if (c.penalty - now > floodLimit_->WindowMs) {
                ++floodedOut_;
                c.buffer.clear();
                c.pending.clear();
                // Ends a running pause, so that Play sends the error at once; the pause's timer
                // later finds nothing left to play.
                c.waiting = false;
                Queue(index, {"ERROR :Closing Link: " + c.nick + " (Excess Flood)", "@close"}, {});
                return;
            }
        }
        // Done before Answer, so the reply to NICK already carries the new nick, even if the
        // script refuses it.
        if (CommandOf(line) == "NICK") {
            const QByteArrayList p = ParamsOf(line, nullptr);
            if (!p.isEmpty()) c.nick = p.first();
        }
        Answer(index, line);
        if (c.closed) return;
    }
}

bool ScriptedIrcServer::Matches(const Rule& rule, const QByteArray& line) const {
    if (rule.timesLeft == 0) return false;
    if (rule.command != "*" && rule.command != CommandOf(line)) return false;
    // The pattern may match anywhere in the line, prefix included, unless it is anchored.
    return !rule.hasPattern || rule.pattern.match(QString::fromLatin1(line)).hasMatch();
}

void ScriptedIrcServer::Answer(int index, const QByteArray& line) {
    for (Rule& r : rules_)
        if (Matches(r, line)) {
            // A negative count is left alone and never runs out. A rule at 0 is passed over, so
            // the next matching one takes its turn.
            if (r.timesLeft > 0) --r.timesLeft;
            Queue(index, r.script, line);
            return;
        }
}

QByteArray ScriptedIrcServer::Fill(const QByteArray& text, const QByteArray& nick,
                                   const QByteArray& answering) {
    if (!text.contains('$')) return text;
    QByteArray rest;
    const QByteArrayList params = ParamsOf(answering, &rest);
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '$') {
            if (text.mid(i + 1, 4) == "nick") {
                out += nick;
                i += 4;
                continue;
            }
            if (i + 1 < text.size() && text[i + 1] == '*') {
                out += rest;
                ++i;
                continue;
            }
            if (i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
                const int n = text[i + 1] - '1';
                // "$1" is params[0]; a number beyond the last parameter becomes nothing. Any other
                // "$" is copied as it stands.
                if (n < params.size()) out += params[n];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

void ScriptedIrcServer::Queue(int index, const QByteArrayList& script, const QByteArray& answering) {
    Client& c = *clients_[size_t(index)];
    for (const QByteArray& line : script)
        c.pending.append(line.startsWith('@') ? line : Fill(line, c.nick, answering));
    Play(index);
}

void ScriptedIrcServer::Play(int index) {
    Client& c = *clients_[size_t(index)];
    // The timer of the running pause calls Play again, so the new lines keep their place behind
    // it.
    if (c.waiting) return;
    QByteArray out;
    while (!c.pending.isEmpty() && !c.closed) {
        const QByteArray line = c.pending.takeFirst();
        if (line.startsWith("@wait ")) {
            c.waiting = true;
            QTimer::singleShot(line.mid(6).trimmed().toInt(), this, [this, index] {
                clients_[size_t(index)]->waiting = false;
                Play(index);
            });
            // What was gathered before the pause is still written below: "a", "@wait 50", "b"
            // sends "a" now and "b" 50 ms later.
            break;
        }
        if (line == "@close") {
            c.socket->write(out);
            out.clear();
            // Keeps later calls from sending the lines behind "@close"; disconnectFromHost() still
            // delivers what was written before.
            c.closed = true;
            c.socket->disconnectFromHost();
            break;
        }
        out += line;
        out += "\r\n";
    }
    if (!out.isEmpty() && !c.closed) c.socket->write(out);
}

void ScriptedIrcServer::Send(QByteArrayList script) {
    // With no client yet the script is dropped, not kept for the first one.
    if (clients_.empty()) return;
    Queue(int(clients_.size()) - 1, script, {});
}

void ScriptedIrcServer::CloseAll() {
    for (auto& c : clients_)
        if (!c->closed) {
            c->closed = true;
            c->pending.clear();
            c->socket->disconnectFromHost();
        }
}

int ScriptedIrcServer::OpenConnections() const {
    int n = 0;
    for (const auto& c : clients_)
        if (!c->closed) ++n;
    return n;
}

QList<ScriptedIrcServer::Received> ScriptedIrcServer::Lines(const QString& command) const {
    const QString want = command.toUpper();
    QList<Received> out;
    for (const Received& r : received_)
        if (want == "*" || CommandOf(r.line) == want) out.append(r);
    return out;
}

bool ScriptedIrcServer::WaitFor(const QString& command, const QString& pattern,
                                int timeoutMs) const {
    const QRegularExpression re(pattern);
    return WaitUntil(
        [&] {
            // The whole record is searched on each check, since Read adds to it between checks.
            for (const Received& r : Lines(command))
                if (pattern.isEmpty() || re.match(QString::fromLatin1(r.line)).hasMatch())
                    return true;
            return false;
        },
        timeoutMs);
}

QString ScriptedIrcServer::Transcript() const {
    QString s;
    for (const Received& r : received_)
        s += QString("[%1 #%2] %3\n").arg(r.ms).arg(r.connection).arg(QString::fromLatin1(r.line));
    return s;
}

} // namespace vantalo::test
