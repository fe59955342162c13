/*
 * Answers a game lobby's web pages from memory, over plain HTTP on the local machine. A connection
 * serves one request: onReadable gathers bytes until the head is complete, parses it into a
 * Request, logs it, has route build an Answer and writes that at once or after the time delayFor
 * gives. Games created through game.asp are kept in games_ and appear in their channel's list
 * until they are closed or cleared. Paths starting with /__ let a test read the log, reset state,
 * or provoke redirects, error statuses, odd bodies and silence.
 */
#include "lobby_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>

namespace devlobby {

namespace {

// Limit in bytes for a request head that has not yet ended; beyond it the connection is aborted,
// so the buffer cannot grow without end.
constexpr int kMaxHead = 64 * 1024;

QByteArray ReasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // Reached for codes such as 418, since /__status/ accepts the whole range from 100 to 599.
    default: return "Status";
    }
}

// Form decoding as the lobby's pages do it: %XX and "+" for a blank.
QByteArray DecodeValue(const QByteArray& raw) {
    // Plus signs must go before the percent decoding, or an encoded plus would turn into a blank
    // too: "a%2Bb+c" gives "a+b c".
    QByteArray plus = raw;
    plus.replace('+', ' ');
    return QByteArray::fromPercentEncoding(plus);
}

// A field of a game line must stay one word.
QByteArray OneWord(QByteArray value) {
    // Blanks and control bytes become underscores, so "My game" is listed as "My_game". The cast
    // keeps bytes above 127, as in UTF-8 names, from counting as negative where char is signed.
    for (char& c : value)
        if (static_cast<unsigned char>(c) <= 32) c = '_';
    return value;
}

}  // namespace

// The first match wins, whatever its letter case. A missing parameter and one with an empty value
// both give an empty result.
QByteArray LobbyService::Request::param(const char* name) const {
    for (const auto& [key, value] : query)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

LobbyService::LobbyService(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {
    connect(&server_, &QTcpServer::newConnection, this, &LobbyService::onConnection);
}

// Bound to the loopback address, so other machines cannot connect. Port 0 lets the system choose a
// free one.
bool LobbyService::listen(quint16 port) { return server_.listen(QHostAddress::LocalHost, port); }

void LobbyService::onConnection() {
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// Runs whenever bytes arrive, which may be in the middle of a head. The state of a connection is
// kept in two properties of its socket: "buffer" for the unfinished head and "answered" once a
// full head was seen.
void LobbyService::onReadable(QTcpSocket* socket) {
    if (socket->property("answered").toBool()) {
        // Later bytes, such as a request body or a second request, are read and dropped.
        socket->readAll();
        return;
    }
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    int end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        if (buffer.size() > kMaxHead) socket->abort();
        else socket->setProperty("buffer", buffer);
        return;
    }
    // Set before the answer is made, so that bytes arriving during a delay or a hang cannot start
    // a second answer.
    socket->setProperty("answered", true);

    Request request;
    request.peer = socket->peerAddress();
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        int colon = line.indexOf(':');
        if (colon > 0) request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    int mark = request.target.indexOf('?');
    request.path = mark < 0 ? request.target : request.target.left(mark);
    if (mark >= 0) {
        for (const QByteArray& item : request.target.mid(mark + 1).split('&')) {
            if (item.isEmpty()) continue;
            int eq = item.indexOf('=');
            // An item without "=" becomes a name with an empty value. Splitting comes before
            // decoding, so an encoded "&" or "=" stays part of its value.
            request.query.append({DecodeValue(eq < 0 ? item : item.left(eq)),
                                  eq < 0 ? QByteArray() : DecodeValue(item.mid(eq + 1))});
        }
    }

    // Reading or clearing the log leaves no entry in it. Other requests are logged before routing,
    // including those that are refused or never answered.
    if (!request.path.startsWith("/__requests") && !request.path.startsWith("/__clear")) {
        QJsonArray headers;
        for (const auto& [name, value] : request.headers)
            headers.append(QJsonArray{QString::fromLatin1(name), QString::fromLatin1(value)});
        QJsonObject entry{{"method", QString::fromLatin1(request.method)},
                          {"target", QString::fromLatin1(request.target)},
                          {"headers", headers}};
        // The log is kept as JSON objects joined by commas; the brackets are added when it is
        // read. The count is still 0 for the first entry, which therefore gets no comma.
        if (logCount_++) log_ += ',';
        log_ += QJsonDocument(entry).toJson(QJsonDocument::Compact);
    }

    Answer answer = request.method == "GET" ? route(request) : Answer{405, {}, "<NOTHING>"};
    if (answer.never) return;  // keep the connection open, never answer

    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' +
                     ReasonPhrase(answer.status) + "\r\n";
    for (const auto& [name, value] : answer.headers) out += name + ": " + value + "\r\n";
    // Without a length the client learns the end of the body from the connection closing.
    if (!answer.noLength) out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += answer.body;
    // Routing is already done here, so a delayed Create or Close has changed the game list before
    // its client hears of it.
    const int delay = delayFor(request);
    if (delay > 0) {
        // A slow lobby: the client's request waits meanwhile.
        QTimer::singleShot(delay, socket, [socket, out] {
            socket->write(out);
            socket->disconnectFromHost();
        });
        return;
    }
    socket->write(out);
    socket->disconnectFromHost();
}

// Names the kind of request and looks up its delay in milliseconds. Each delayed request is
// counted, so call this once per answer.
int LobbyService::delayFor(const Request& request) {
    const QByteArray path = request.path.toLower();
    QByteArray kind;
    if (path == "/wormageddonweb/login.asp") kind = "login";
    else if (path == "/wormageddonweb/gamelist.asp") kind = "gamelist";
    else if (path == "/wormageddonweb/requestchannelscheme.asp") kind = "scheme";
    else if (path == "/wormageddonweb/game.asp") kind = request.param("Cmd").toLower();
    else if (path == "/serverlist.txt") kind = "serverlist";
    else if (path == "/ip.php") kind = "ip";
    const auto it = options_.delays.constFind(kind);
    if (kind.isEmpty() || it == options_.delays.constEnd()) return 0;
    // A positive count limits how many are delayed: with count 2 the first two requests of the
    // kind wait and the third is answered at once. A count of 0 delays them all.
    if (it->count > 0 && delayed_[kind] >= it->count) return 0;
    ++delayed_[kind];
    return it->ms;
}

// Page paths are compared in lower case, so a client may write them in any case.
LobbyService::Answer LobbyService::route(const Request& request) {
    const QByteArray path = request.path.toLower();
    if (path.startsWith("/__")) return testEndpoint(request);
    if (path == "/wormageddonweb/login.asp") return login();
    if (path == "/wormageddonweb/requestchannelscheme.asp") return scheme(request);
    if (path == "/wormageddonweb/gamelist.asp") return gameList(request);
    if (path == "/wormageddonweb/game.asp") return game(request);
    if (path == "/serverlist.txt") {
        QByteArray body;
        for (const QByteArray& server : options_.serverList) body += server + eol();
        return {200, {{"Content-Type", "text/plain"}}, body};
    }
    // The caller is told its own address as this end of the connection sees it.
    if (path == "/ip.php") return {200, {}, request.peer.toString().toLatin1() + eol()};
    return {404, {}, "<html><body>Not found</body></html>"};
}

LobbyService::Answer LobbyService::login() const {
    QByteArray tag = "<CONNECT " + options_.ircHost;
    if (options_.ircPort) tag += ':' + QByteArray::number(options_.ircPort);
    if (!options_.ircPassword.isEmpty()) tag += " IRCPASS=" + options_.ircPassword;
    tag += '>';
    const QByteArray motd = "<center>Welcome to the local lobby.</center>";
    QByteArray body = tag;
    // "inline" puts the message on the same line as the CONNECT tag, "lines" spreads it over lines
    // of its own, and other values send none.
    if (options_.motd == "inline") body += "<MOTD>" + motd + "</MOTD>";
    body += eol();
    if (!options_.joinChannel.isEmpty()) body += "<JOIN " + options_.joinChannel + '>' + eol();
    if (options_.motd == "lines") body += "<MOTD>" + eol() + motd + eol() + "</MOTD>" + eol();
    if (options_.hugeLoginMegabytes > 0) {
        // Widened before multiplying, because 2048 megabytes is already 2147483648 bytes, one more
        // than a 32-bit int holds.
        const qsizetype size = qsizetype(options_.hugeLoginMegabytes) * 1024 * 1024;
        body += "<MOTD>" + QByteArray(size, 'x') + "</MOTD>" + eol();
    }
    return {200, {{"Content-Type", "text/html"}}, body};
}

LobbyService::Answer LobbyService::scheme(const Request& request) const {
    // The lookup uses the lower-case name, so the keys in the options have to be in lower case to
    // be found.
    const QByteArray key = request.param("Channel").toLower();
    auto it = options_.schemes.find(key);
    if (it == options_.schemes.end()) {
        if (options_.unknownSchemeError) return {404, {}, "<html><body>No such channel</body></html>"};
        return {200, {}, "<NOTHING>" + eol()};
    }
    return {200, {}, "<SCHEME=" + *it + '>' + eol()};
}

LobbyService::Answer LobbyService::gameList(const Request& request) const {
    const QByteArray channel = request.param("Channel");
    QByteArray body = "<GAMELISTSTART>" + eol();
    for (const Game& g : games_) {
        if (g.channel.compare(channel, Qt::CaseInsensitive) != 0) continue;
        // Fields are told apart by single blanks and their place in the line, which is why game()
        // passes the client's values through OneWord.
        body += "<GAME " + g.name + ' ' + g.nick + ' ' + g.address + ' ' + g.flag + " 1 " +
                g.password + ' ' + g.id + ' ' + g.type + "><BR>" + eol();
    }
    body += "<GAMELISTEND>";
    if (!options_.noFinalLineEnd) body += eol();
    return {200, {{"Content-Type", "text/html"}}, body};
}

LobbyService::Answer LobbyService::game(const Request& request) {
    const QByteArray cmd = request.param("Cmd");
    if (cmd.compare("Create", Qt::CaseInsensitive) == 0) {
        Game g;
        // Numbers keep rising even after /__clear, so an id is not given out twice in one run.
        g.id = QByteArray::number(nextGameId_++);
        g.name = OneWord(request.param("Name"));
        g.nick = OneWord(request.param("Nick"));
        g.address = OneWord(request.param("HostIP"));
        // Kept as sent, because the channel is compared in gameList and not written into the game
        // line.
        g.channel = request.param("Chan");
        g.flag = OneWord(request.param("Loc"));
        g.password = OneWord(request.param("Pass"));
        g.type = OneWord(request.param("Type"));
        if (g.flag.isEmpty()) g.flag = "49";
        if (g.password.isEmpty()) g.password = "0";
        if (g.type.isEmpty()) g.type = "0";
        games_.append(g);
        // The value carries a colon of its own, so game 7 goes out as "SetGameId: : 7".
        Answer answer{200, {{"SetGameId", ": " + g.id}}, "<NOTHING>"};
        // The game is already stored; createForm changes just the shape of the reply, and each
        // shape carries the SetGameId header.
        if (options_.createForm == "html") {
            answer.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/html")));
            answer.body = "<html><head><title>Game</title></head><body>Game added.</body></html>";
        } else if (options_.createForm == "redirect") {
            answer.status = 302;
            answer.headers.append(qMakePair(QByteArray("Location"), QByteArray("/__redirect-target")));
            answer.body = "<html><body>Object moved</body></html>";
        }
        return answer;
    }
    if (cmd.compare("Close", Qt::CaseInsensitive) == 0) {
        // Comes before the removal, so a hanging Close leaves its game in the list.
        if (hangClose_) return {0, {}, {}, true};
        const QByteArray id = request.param("GameID");
        // An unknown id removes nothing and gets the same answer as a known one.
        games_.removeIf([&](const Game& g) { return g.id == id; });
        return {200, {}, "<NOTHING>"};
    }
    return {400, {}, "<NOTHING>"};
}

// These paths are matched in their exact letter case, unlike the lobby's pages.
LobbyService::Answer LobbyService::testEndpoint(const Request& request) {
    const QByteArray path = request.path;
    if (path == "/__requests") {
        return {200, {{"Content-Type", "application/json"}}, '[' + log_ + ']'};
    }
    if (path == "/__clear") {
        // The log and its count go together, or the next entry would start with a comma. The
        // hang-close switch and the counts of delayed requests stay as they are.
        log_.clear();
        logCount_ = 0;
        games_.clear();
        return {200, {}, "cleared"};
    }
    if (path == "/__hang") return {0, {}, {}, true};
    if (path == "/__hang-close") {
        hangClose_ = true;
        return {200, {}, "close requests hang"};
    }
    if (path.startsWith("/__status/")) {
        int status = path.mid(10).toInt();
        // Text that is no number reads as 0 and so ends up as 400 too.
        if (status < 100 || status > 599) status = 400;
        return {status, {}, "status " + QByteArray::number(status)};
    }
    if (path == "/__redirect") {
        // count=N: N redirect replies in a row, then the target "to".
        int count = request.param("count").toInt();
        QByteArray to = request.param("to");
        if (to.isEmpty()) to = "/__redirect-target";
        // The target is encoded so that a "?" or "&" in it survives the next round of parsing.
        // With count=3 the replies point to count=2, then count=1, then the target: three
        // redirects in all.
        QByteArray location = count > 1 ? "/__redirect?count=" + QByteArray::number(count - 1) +
                                              "&to=" + to.toPercentEncoding()
                                        : to;
        return {302, {{"Location", location}}, "redirect " + QByteArray::number(count)};
    }
    if (path == "/__redirect-target") return {200, {}, "arrived"};
    if (path == "/__cookie") {
        // name=value pairs become cookies of the whole site.
        Answer answer{200, {}, "cookies set"};
        // Each pair gets its own Set-Cookie header, so one request can set several cookies.
        for (const auto& [name, value] : request.query)
            answer.headers.append({"Set-Cookie", name + '=' + value + "; Path=/"});
        return answer;
    }
    if (path == "/__body") return {200, {}, request.param("text")};
    if (path == "/__big") {
        // bytes=N of filler; length=no leaves the size unannounced.
        Answer answer{200, {}, QByteArray(request.param("bytes").toInt(), 'x')};
        answer.noLength = request.param("length") == "no";
        return answer;
    }
    return {404, {}, "no such test endpoint"};
}

}  // namespace devlobby
