#include "app/lobby/hostform.h"

#include "app/lobby/game_site.h"
#include "app/platform/process_list.h"
#include "app/platform/tahoma.h"
#include "app/platform/wire.h"
#include "core/irc/rizizu.h"
#include "core/lobby/game_link.h"
#include "core/lobby/hosting_lines.h"
#include "core/lobby/lobby_answers.h"
#include "core/lobby/lobby_urls.h"
#include "core/settings/win_ini.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace vantalo {

// Keeps Go from starting while a request of this dialog waits: the host
// client carries one request at a time.
class TfrmHost::BusyScope {
  public:
    explicit BusyScope(TfrmHost& form) : form_(form) {
        if (form_.busy_++ == 0)
            form_.Button1->setEnabled(false);
    }
    ~BusyScope() {
        if (--form_.busy_ == 0)
            form_.Button1->setEnabled(true);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    TfrmHost& form_;
};

TfrmHost::TfrmHost(GameSite& site, QWidget* parent) : QDialog(parent), site_(site) {
    setObjectName(QStringLiteral("frmHost"));
    setWindowTitle(QStringLiteral("Vantalo - Host game"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFont(TahomaFont(8));
    setFixedSize(kClientWidth, kClientHeight);
    setModal(false);

    Label1 = new QLabel(QStringLiteral("Game name"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 273, 13);
    edName = new QLineEdit(this);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setGeometry(8, 24, 273, 21);
    Label1->setBuddy(edName);

    Button1 = new QPushButton(QStringLiteral("Go"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(128, 64, 75, 25);
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    Button2 = new QPushButton(QStringLiteral("Close"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(208, 64, 75, 25);
    Button2->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TfrmHost::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmHost::Button2Click);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(kTimeoutMs);
    Timer2.setObjectName(QStringLiteral("Timer2"));
    Timer2.setInterval(kWatchMs);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(kHostingTimeOutLine); });
    connect(&Timer2, &QTimer::timeout, this, &TfrmHost::Timer2Timer);
}

TfrmHost::~TfrmHost() = default;

void TfrmHost::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmHost::FormShow() {
    edName->clear();
}

void TfrmHost::Button2Click() {
    hide();
}

void TfrmHost::Button1Click() {
    if (busy_ > 0)
        return;
    BusyScope busy(*this);
    Host();
}

void TfrmHost::Host() {
    // The game hosted last goes first, listed or not.
    Timer1Timer();

    const std::string server = site_.server();
    const std::string key = ChannelKey(site_.channel());
    const SettingsValues settings = site_.settings();
    http.setTimeoutSeconds(site_.lobby().HttpTimeout);

    std::string scheme;
    try {
        if (!site_.MainHttp)
            throw HttpError(HttpError::Kind::Connection, "no client");
        scheme = ParseSchemeAnswer(
            site_.MainHttp->get(ChannelSchemeUrl(server, key)).body.toStdString());
    } catch (const HttpError&) {
        site_.addLine(site_.timestampPrefix() + std::string(kNoSchemeLine));
    }

    // The game's own address when it has one; else the public one, with the
    // game's port when the port is to come from the game.
    std::string address = settings.GetIP ? ReadNetSetting("LocalAddress", "") : std::string();
    if (!IsLinkHostText(address)) {
        try {
            address = ParsePublicAddress(http.get(site_.lobby().IPLookupURL).body.toStdString());
        } catch (const HttpError&) {
            address.clear();
        }
        // An answer that is no address (an error page, nothing) would list a
        // game nobody can join: treat it as the failed lookup it is.
        if (!IsLinkHostText(address)) {
            site_.addLine(site_.timestampPrefix() + std::string(kNoAddressLine));
            site_.addLine(site_.timestampPrefix() + NoAddressHint(WinIniPath()));
            return;
        }
    }
    if (settings.GetIP) {
        std::string port = ReadNetSetting("HostingPort", kDefaultHostingPort);
        if (port.empty())
            port = kDefaultHostingPort;
        address = HostAddressFromNetSettings(address, port);
    }

    HostedGameName = RegisteredGameName(toWire(edName->text()));
    HostedGameId.clear();
    try {
        HttpAnswer created = http.get(
            CreateGameUrl(server, HostedGameName, address, site_.userName(), key, site_.flag()),
            LobbyHttpClient::Purpose::CreateGame);
        HostedGameId = GameIdFromSetGameId(created.header("SetGameId").toStdString());
        listed_ = true;
    } catch (const HttpError&) {
        site_.addLine(site_.timestampPrefix() + std::string(kNotAddedLine));
    }

    if (settings.HostGameAnn) {
        std::string nick;
        if (site_.Irc) {
            TAutomaticLines automatic(*site_.Irc);
            site_.Irc->CtcpRequest(site_.channel(), HostAnnounceCtcp(HostedGameName));
            nick = site_.Irc->IrcOptions.MyNick;
        }
        site_.addLine(HostAnnounceLine(site_.timestampPrefix(),
                                       static_cast<TColor>(settings.colActions), nick,
                                       HostedGameName));
    }

    if (settings.HostGameAway && !site_.away())
        site_.goAway(settings.HostAwayText);

    // A game that cannot start leaves the lobby at once; the dialog stays
    // for another try once the cause is mended.
    if (!site_.startGame(HostingLink(HostedGameId, scheme))) {
        if (listed_)
            Timer1Timer(kGameNotStartedLine);
        return;
    }

    seen_ = false;
    waitedMs_ = 0;
    Timer1.start();
    Timer2.start();

    site_.refreshGames();
    site_.setGamesTimer(false);
    hide();
}

void TfrmHost::Timer1Timer(std::string_view removedLine) {
    // Both off before the request, so a watch tick during it cannot start
    // a second close step.
    Timer1.stop();
    Timer2.stop();
    bool removed;
    {
        BusyScope busy(*this);
        removed = SendClose();
    }
    if (removed && !removedLine.empty())
        site_.addLine(site_.timestampPrefix() + std::string(removedLine));
    site_.refreshGames();
    site_.setGamesTimer(true);
}

bool TfrmHost::SendClose() {
    listed_ = false;
    try {
        http.get(CloseGameUrl(site_.server(), HostedGameId, HostedGameName));
        return true;
    } catch (const HttpError&) {
        site_.addLine(site_.timestampPrefix() + std::string(kNotRemovedLine));
        return false;
    }
}

void TfrmHost::Timer2Timer() {
    const bool running = IsProcessRunning(std::string(kGameProcessName), false);
    if (seen_) {
        if (!running)
            Timer1Timer(kGameEndedLine);
        return;
    }
    // Until the game first shows, a missing process means "not yet".
    if (running) {
        seen_ = true;
        return;
    }
    waitedMs_ += Timer2.interval();
    if (waitedMs_ >= AppearLimitMs)
        Timer1Timer(kGameNotStartedLine);
}

void TfrmHost::CloseHostedGame() {
    if (!listed_)
        return;
    Timer1.stop();
    Timer2.stop();
    BusyScope busy(*this);
    const int timeout = http.timeoutSeconds();
    http.setTimeoutSeconds(kQuitCloseSeconds);
    SendClose();
    http.setTimeoutSeconds(timeout);
}

std::vector<std::string> TfrmHost::GetProcessList() const {
    return site_.ProcessList ? site_.ProcessList() : vantalo::GetProcessList();
}

bool TfrmHost::IsProcessRunning(const std::string& name, bool wholePath) const {
    return vantalo::IsProcessRunning(GetProcessList(), name, wholePath);
}

} // namespace vantalo
