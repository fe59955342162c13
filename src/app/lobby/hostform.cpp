#include "app/lobby/hostform.h"

#include "app/lobby/game_site.h"
#include "app/platform/lobby_requests.h"
#include "app/platform/process_list.h"
#include "app/platform/settings_locations.h"
#include "app/platform/tahoma.h"
#include "app/platform/wire.h"
#include "core/irc/rizizu.h"
#include "core/lobby/game_link.h"
#include "core/lobby/hosting_lines.h"
#include "core/lobby/lobby_answers.h"
#include "core/lobby/lobby_urls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

namespace vantalo {

// Keeps Go from starting while a request of this dialog waits: the host
// client carries one request at a time. Held by the continuations of a
// flow, so it ends when the flow's last step has run; the dialog may be
// gone by then.
class TfrmHost::BusyScope {
  public:
    explicit BusyScope(TfrmHost& form) : form_(&form) {
        if (form_->busy_++ == 0)
            form_->Button1->setEnabled(false);
    }
    ~BusyScope() {
        if (form_ && --form_->busy_ == 0)
            form_->Button1->setEnabled(true);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    QPointer<TfrmHost> form_;
};

// One Go: what it read at the start and what the lobby has told so far.
struct TfrmHost::Run {
    std::shared_ptr<BusyScope> busy;
    std::string server;
    std::string key;
    SettingsValues settings;
    std::string scheme;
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

TfrmHost::~TfrmHost() {
    // The continuations still waiting on the host client point here.
    http.cancelAll();
}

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
    Host();
}

void TfrmHost::Host() {
    auto run = std::make_shared<Run>();
    run->busy = std::make_shared<BusyScope>(*this);
    run->server = site_.server();
    run->key = ChannelKey(site_.channel());
    run->settings = site_.settings();
    http.setTimeoutSeconds(site_.lobby().HttpTimeout);

    // The game hosted last goes first, listed or not; then the channel scheme.
    Timer1Timer({}, [this, run] {
        if (!site_.MainHttp) {
            site_.addLine(site_.timestampPrefix() + std::string(kNoSchemeLine));
            HostWithScheme(run);
            return;
        }
        RequestChannelScheme(*site_.MainHttp, run->server, site_.channel(), this,
                             [this, run](const Outcome<std::string>& scheme) {
                                 try {
                                     run->scheme = scheme.get();
                                 } catch (const HttpError&) {
                                     site_.addLine(site_.timestampPrefix() +
                                                   std::string(kNoSchemeLine));
                                 }
                                 HostWithScheme(run);
                             });
    });
}

void TfrmHost::HostWithScheme(const std::shared_ptr<Run>& run) {
    // The game's own address when it has one; else the public one, with the
    // game's port when the port is to come from the game.
    std::string address = run->settings.GetIP ? ReadNetSetting("LocalAddress", "") : std::string();
    if (IsLinkHostText(address)) {
        HostAt(run, std::move(address));
        return;
    }
    http.get(site_.lobby().IPLookupURL, this, [this, run](const HttpOutcome& page) {
        std::string address;
        try {
            address = ParsePublicAddress(page.get().body.toStdString());
        } catch (const HttpError&) {
        }
        // An answer that is no address (an error page, nothing) would list a
        // game nobody can join: treat it as the failed lookup it is.
        if (!IsLinkHostText(address)) {
            site_.addLine(site_.timestampPrefix() + std::string(kNoAddressLine));
            site_.addLine(site_.timestampPrefix() + NoAddressHint(WinIniPath()));
            return;
        }
        HostAt(run, std::move(address));
    });
}

void TfrmHost::HostAt(const std::shared_ptr<Run>& run, std::string address) {
    if (run->settings.GetIP) {
        std::string port = ReadNetSetting("HostingPort", kDefaultHostingPort);
        if (port.empty())
            port = kDefaultHostingPort;
        address = HostAddressFromNetSettings(address, port);
    }
    HostedGameName = RegisteredGameName(toWire(edName->text()));
    HostedGameId.clear();
    CreateGame(http, run->server, HostedGameName, address, site_.userName(), site_.channel(),
               site_.flag(), this, [this, run](const Outcome<std::string>& id) {
                   try {
                       HostedGameId = id.get();
                       listed_ = true;
                   } catch (const HttpError&) {
                       site_.addLine(site_.timestampPrefix() + std::string(kNotAddedLine));
                   }
                   StartHostedGame(run);
               });
}

void TfrmHost::StartHostedGame(const std::shared_ptr<Run>& run) {
    // A game that cannot start leaves the lobby at once, unannounced; the
    // dialog stays for another try once the cause is mended.
    if (!site_.startGame(HostingLink(HostedGameId, run->scheme))) {
        if (listed_)
            Timer1Timer(kGameNotStartedLine, [run] {});
        return;
    }

    if (run->settings.HostGameAnn) {
        std::string nick;
        if (site_.Irc) {
            TAutomaticLines automatic(*site_.Irc);
            site_.Irc->CtcpRequest(site_.channel(), HostAnnounceCtcp(HostedGameName));
            nick = site_.Irc->IrcOptions.MyNick;
        }
        site_.addLine(HostAnnounceLine(site_.timestampPrefix(),
                                       static_cast<TColor>(run->settings.colActions), nick,
                                       HostedGameName));
    }

    if (run->settings.HostGameAway && !site_.away())
        site_.goAway(run->settings.HostAwayText);

    seen_ = false;
    waitedMs_ = 0;
    Timer1.start();
    Timer2.start();

    site_.refreshGames();
    site_.setGamesTimer(false);
    hide();
}

void TfrmHost::Timer1Timer(std::string_view removedLine, std::function<void()> then) {
    // Both off before the request, so a watch tick during it cannot start
    // a second close step.
    Timer1.stop();
    Timer2.stop();
    auto busy = std::make_shared<BusyScope>(*this);
    SendClose([this, busy, line = std::string(removedLine),
               then = std::move(then)](bool removed) {
        if (removed && !line.empty())
            site_.addLine(site_.timestampPrefix() + line);
        site_.refreshGames();
        site_.setGamesTimer(true);
        if (then)
            then();
    });
}

void TfrmHost::SendClose(std::function<void(bool removed)> done, int timeoutSeconds) {
    listed_ = false;
    CloseGame(http, site_.server(), HostedGameId, HostedGameName, this,
              [this, done = std::move(done)](const Outcome<HttpAnswer>& answer) {
                  bool removed = answer.ok();
                  if (!removed)
                      site_.addLine(site_.timestampPrefix() + std::string(kNotRemovedLine));
                  done(removed);
              },
              timeoutSeconds);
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

void TfrmHost::CloseHostedGame(std::function<void()> then) {
    if (!listed_) {
        if (then)
            then();
        return;
    }
    Timer1.stop();
    Timer2.stop();
    // Whichever comes first: the lobby's answer, or the limit (the request
    // may still wait behind another of this dialog's).
    auto once = std::make_shared<std::function<void()>>(std::move(then));
    auto fire = [once] {
        if (auto f = std::exchange(*once, nullptr))
            f();
    };
    auto busy = std::make_shared<BusyScope>(*this);
    SendClose([fire, busy](bool) { fire(); }, kQuitCloseSeconds);
    QTimer::singleShot(kQuitCloseSeconds * 1000 + 500, this, fire);
}

std::vector<std::string> TfrmHost::GetProcessList() const {
    return site_.ProcessList ? site_.ProcessList() : vantalo::GetProcessList();
}

bool TfrmHost::IsProcessRunning(const std::string& name, bool wholePath) const {
    return vantalo::IsProcessRunning(GetProcessList(), name, wholePath);
}

} // namespace vantalo
