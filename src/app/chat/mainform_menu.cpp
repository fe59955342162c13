// The main window's menu, its status bar and the menu's handlers.
#include "app/chat/mainform.h"

#include "app/chat/chanlistform.h"
#include "app/chat/chat_presenter.h"
#include "app/chat/rich_edit_url.h"
#include "app/lobby/hostform.h"
#include "app/lobby/joinform.h"
#include "app/platform/wire.h"
#include "app/program/forms.h"
#include "app/settings/aboutform.h"
#include "app/settings/preferform.h"
#include "core/settings/settings_values.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace vantalo {

// Needs menu_ to exist already. Fills the public action pointers, which stay null until this has
// run. Exit1 and Autologin1 get no shortcut, so they are left out of the list of actions added to
// the window at the end.
void TfrmMain::BuildMenu() {
    QMenu* files = menu_->addMenu(QStringLiteral("&Files"));
    Savechatlog1 = files->addAction(QStringLiteral("&Save chat log..."));
    Savechatlog1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Reconnect1 = files->addAction(QStringLiteral("&Reconnect"));
    Reconnect1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // presenter_ is read when the action fires, not when it is connected, so it need not exist yet
    // while the menu is built.
    connect(Reconnect1, &QAction::triggered, this, [this] { presenter_->reconnect.Now(); });
    files->addSeparator();
    Exit1 = files->addAction(QStringLiteral("E&xit"));
    connect(Savechatlog1, &QAction::triggered, this, [this] { rechat->SaveChatLog(); });
    // Leaves through close(), so closeEvent decides here just as it does for the title bar's
    // button.
    connect(Exit1, &QAction::triggered, this, &QWidget::close);

    QMenu* options = menu_->addMenu(QStringLiteral("&Options"));
    Channellist1 = options->addAction(QStringLiteral("&Channels..."));
    Channellist1->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    connect(Channellist1, &QAction::triggered, this, &TfrmMain::Channellist1Click);
    options->addSeparator();
    Autologin1 = options->addAction(QStringLiteral("&Auto-login"));
    // The handler hangs on triggered, which setChecked does not emit, unlike toggled: ticking the
    // mark from code writes nothing to the store.
    Autologin1->setCheckable(true);
    // The click toggles the mark itself; the handler only writes it.
    connect(Autologin1, &QAction::triggered, this, &TfrmMain::Autologin1Click);
    options->addSeparator();
    Settings1 = options->addAction(QStringLiteral("S&ettings..."));
    // Differs from Ctrl+S above only by Alt. A new shortcut must be unique in the window, as Qt
    // treats two equal ones as ambiguous and triggers neither.
    Settings1->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    connect(Settings1, &QAction::triggered, this, &TfrmMain::Settings1Click);

    QMenu* games = menu_->addMenu(QStringLiteral("&Games"));
    Joinhost1 = games->addAction(QStringLiteral("&Join/host (direct IP)"));
    Joinhost1->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_H));
    connect(Joinhost1, &QAction::triggered, this, &TfrmMain::JoindirectIP1Click);
    games->addSeparator();
    Host1 = games->addAction(QStringLiteral("&Host (Wormnet)"));
    Host1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(Host1, &QAction::triggered, this, &TfrmMain::Host1Click);

    // Added empty at this point to hold its place between Games and Help.
    window_ = menu_->addMenu(QStringLiteral("&Window"));

    QMenu* help = menu_->addMenu(QStringLiteral("&Help"));
    Help1 = help->addAction(QStringLiteral("&Help..."));
    Help1->setShortcut(QKeySequence(Qt::Key_F1));
    connect(Help1, &QAction::triggered, this, &TfrmMain::Help1Click);
    help->addSeparator();
    About1 = help->addAction(QStringLiteral("&About"));
    About1->setShortcut(QKeySequence(Qt::Key_F2));
    connect(About1, &QAction::triggered, this, &TfrmMain::About1Click);

    // F10 goes to the menu bar, its first menu open, as desktops do.
    auto* toMenu = new QAction(this);
    toMenu->setObjectName(QStringLiteral("MenuBarKey"));
    toMenu->setShortcut(QKeySequence(Qt::Key_F10));
    toMenu->setShortcutContext(Qt::WindowShortcut);
    connect(toMenu, &QAction::triggered, this, [this] {
        // first() must not be called on an empty list.
        if (!menu_->actions().isEmpty()) {
            menu_->setFocus(Qt::ShortcutFocusReason);
            menu_->setActiveAction(menu_->actions().first());
        }
    });
    // This action sits in no menu, so its shortcut works only once the window itself holds it.
    addAction(toMenu);

    // Shortcuts must work while the menu widget is not focused.
    for (QAction* a :
         {Savechatlog1, Reconnect1, Channellist1, Settings1, Joinhost1, Host1, Help1, About1})
        addAction(a);
}

// Must run before SetStatusText or StatusText, which use the labels without a null check.
void TfrmMain::BuildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    panels_[0] = new QLabel(QStringLiteral("Connecting..."), bar);
    // The fixed width keeps the hints beside it from shifting when the state text changes.
    panels_[0]->setFixedWidth(100);
    panels_[1] = new QLabel(bar);
    panels_[1]->setMinimumWidth(50);
    panels_[2] = new QLabel(bar);
    panels_[2]->hide();
    // Panels show what servers and players send (a link's target): never mark-up.
    for (QLabel* panel : panels_) panel->setTextFormat(Qt::PlainText);
    bar->addWidget(panels_[0], 0);
    // Stretch 1 gives the hints the width the other panels leave over.
    bar->addWidget(panels_[1], 1);
    bar->addPermanentWidget(panels_[2], 0);
    setStatusBar(bar);
}

// Numbers outside 0 to 2 are ignored: 3 changes nothing.
void TfrmMain::SetStatusText(int panel, const QString& text) {
    if (panel < 0 || panel > 2) return;
    panels_[panel]->setText(text);
    if (panel == 2) panels_[panel]->setVisible(!text.isEmpty());
}

// Returns an empty string for a number out of range, which a caller can't tell from an empty
// panel.
QString TfrmMain::StatusText(int panel) const {
    return panel >= 0 && panel <= 2 ? panels_[panel]->text() : QString();
}

// Uses show(), not exec(), because the list is requested while the dialog is open. The old rows
// are cleared before LIST goes out, so the clearing can't take away rows of the new answer.
void TfrmMain::Channellist1Click() {
    TfrmChanList* dlg = forms_.frmChanList;
    if (!dlg) return;
    dlg->show();
    dlg->raise();
    dlg->Clear();
    irc.Quote("LIST");
    dlg->PartBeforeJoin = true;
}

// show() alone would leave an already open dialog behind other windows; raise() and
// activateWindow() bring it forward and give it the keyboard.
void TfrmMain::Host1Click() {
    if (!forms_.frmHost) return;
    forms_.frmHost->show();
    forms_.frmHost->raise();
    forms_.frmHost->activateWindow();
}

void TfrmMain::JoindirectIP1Click() {
    if (!forms_.frmJoinGame) return;
    forms_.frmJoinGame->show();
    forms_.frmJoinGame->raise();
    forms_.frmJoinGame->activateWindow();
}

// Qt flips the mark before it emits triggered, so isChecked() is already the new state: a click on
// an unticked entry writes true.
void TfrmMain::Autologin1Click() { WriteAutoLogin(forms_.store, Autologin1->isChecked()); }

// settings_ starts out null, and a click before it is set does nothing. exec() returns only when
// the dialog closes, but events such as timers still run meanwhile.
void TfrmMain::Settings1Click() {
    if (settings_) settings_->exec();
}

// Without an OpenUrl handler, F1 does nothing.
void TfrmMain::Help1Click() {
    if (forms_.OpenUrl) forms_.OpenUrl(forms_.sites.DocumentationUrl());
}

void TfrmMain::About1Click() {
    if (forms_.frmAbout) forms_.frmAbout->exec();
}

} // namespace vantalo
