// devlobby: the local lobby service for tests and `make run`.
// Prints the port it listens on (127.0.0.1 only) as the first line.
#include "lobby_service.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// Turns the command line into an Options value, starts the service with it, prints the bound port
// and then serves from the event loop. The order matters: the server list may have to name the
// service's own port, which is known only once listen() has succeeded. Returns 1 if the port
// cannot be bound.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Local lobby service answering the lobby's web requests.");
    parser.addHelpOption();
    // Registers the option and returns it, so the later isSet() and value() calls use the object
    // instead of repeating its name. Without a value name the option is a plain switch.
    auto option = [&](const char* name, const char* help, const char* value = nullptr) {
        QCommandLineOption o(QString::fromLatin1(name), QString::fromLatin1(help));
        if (value) o.setValueName(QString::fromLatin1(value));
        parser.addOption(o);
        return o;
    };
    auto port = option("port", "Port to listen on; 0 picks a free one.", "port");
    auto ircHost = option("irc-host", "IRC server host Login.asp names.", "host");
    auto ircPort = option("irc-port", "IRC server port Login.asp names (in the tag).", "port");
    auto ircPass = option("irc-pass", "Server password sent as IRCPASS= in the tag.", "word");
    auto join = option("join", "Move users to this channel (a <JOIN> line).", "channel");
    auto motd = option("motd", "Add a message of the day: 'lines' or 'inline'.", "form");
    auto lf = option("lf", "End answer lines in LF alone.");
    auto noEol = option("no-final-eol", "No line end after the game list's last line.");
    auto scheme = option("scheme", "Channel scheme, e.g. AnythingGoes=Pf,Be (repeatable).",
                         "key=scheme");
    auto unknownError = option("unknown-scheme-error", "Unknown channels get an HTTP 404.");
    auto create = option("create-form", "Create answer: 'html' page or 'redirect' (302).", "form");
    auto servers = option("server-list", "Comma-separated lines of /serverlist.txt.", "list");
    auto hugeLogin = option("huge-login", "Pad Login.asp's answer to this many megabytes.", "mb");
    auto gameListDelay = option("game-list-delay", "Answer game lists this many ms late.", "ms");
    auto delay = option("delay",
                        "Answer a request kind late: login, gamelist, scheme, create, close, "
                        "serverlist or ip; :count delays only the first ones (repeatable).",
                        "kind=ms[:count]");
    // Ends the process itself on --help or an unknown option; values can be read only after this
    // call.
    parser.process(app);

    devlobby::Options options;
    if (parser.isSet(ircHost)) options.ircHost = parser.value(ircHost).toLatin1();
    // An absent, malformed or over-65535 value converts to 0, which leaves the port out of the
    // tag.
    options.ircPort = parser.value(ircPort).toUShort();
    options.ircPassword = parser.value(ircPass).toLatin1();
    options.joinChannel = parser.value(join).toLatin1();
    options.motd = parser.value(motd).toLatin1();
    options.lfOnly = parser.isSet(lf);
    options.noFinalLineEnd = parser.isSet(noEol);
    options.unknownSchemeError = parser.isSet(unknownError);
    options.createForm = parser.value(create).toLatin1();
    options.hugeLoginMegabytes = parser.value(hugeLogin).toInt();
    // Stored before the --delay items, so a "gamelist" item there replaces it. Count 0 sets no
    // limit.
    if (parser.isSet(gameListDelay)) options.delays["gamelist"] = {parser.value(gameListDelay).toInt(), 0};
    for (const QString& item : parser.values(delay)) {
        const int eq = item.indexOf('=');
        if (eq <= 0) continue;
        // "login=500:2" gives 500 ms for the first 2 answers; "login=500" has no second part, so
        // value(1) is empty and the count becomes 0, delaying all of them.
        const QStringList msCount = item.mid(eq + 1).split(':');
        options.delays[item.left(eq).toLower().toLatin1()] = {msCount.value(0).toInt(),
                                                               msCount.value(1).toInt()};
    }
    QStringList schemes = parser.values(scheme);
    // The defaults apply only when no --scheme is given; a single one replaces both.
    if (schemes.isEmpty()) schemes = {"AnythingGoes=Pf,Be", "PartyTime=Pa,Ba"};
    for (const QString& item : schemes) {
        int eq = item.indexOf('=');
        // Splits at the first '=' and lower-cases the key, as the schemes table requires:
        // "PartyTime=Pa,Ba" is stored as "partytime" -> "Pa,Ba". Items without a key are dropped.
        if (eq > 0) options.schemes.insert(item.left(eq).toLower().toLatin1(), item.mid(eq + 1).toLatin1());
    }

    devlobby::LobbyService service(options);
    if (!service.listen(parser.value(port).toUShort())) {
        std::fprintf(stderr, "devlobby: cannot listen on 127.0.0.1:%s\n",
                     qPrintable(parser.value(port)));
        return 1;
    }
    // Asks the service for its port, since the requested one may have been 0.
    const QByteArray self = "127.0.0.1:" + QByteArray::number(service.port());
    service.setServerList(parser.isSet(servers) ? parser.value(servers).toLatin1().split(',')
                                                : QList<QByteArray>{self});
    std::printf("%u\n", service.port());
    // Stdout is usually buffered when piped, so without the flush a script waiting for the port
    // could hang while exec() runs.
    std::fflush(stdout);
    return app.exec();
}
