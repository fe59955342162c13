/*
 * Builds the settings dialog and carries values between its boxes, a SettingsValues record and the
 * store. The constructor creates the pages, then fills them through setValues; getValues is the
 * way back, used by the OK button before it writes to the store and by other windows that ask for
 * the current settings. Most edits live only in the boxes until OK, but the text encoding takes
 * effect as soon as its box changes. Sound tests share one player, whose finished signal and the
 * stop button's visibility are kept in step. The read-aloud box has an extra flag that tells a
 * choice by the user from a default merely on show.
 */
#include "app/settings/preferform.h"

#include "app/platform/settings_locations.h"

#include "app/platform/prompts.h"
#include "app/platform/wire.h"
#include "app/chat/spoken_lines.h"
#include "app/settings/color_box.h"
#include "core/settings/settings_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vantalo {

namespace {

// Qt's file dialog format: entries are parted by two semicolons, and the patterns stand in the
// parentheses, parted by spaces.
const QString kSoundFilter = QStringLiteral(
    "Wave files (*.wav);;Windows Media Audio (*.wma);;MP3 audio (*.mp3);;All files (*)");
// Linux names are case-sensitive; offer the usual spellings of the two programs.
const QString kExeFilter = QStringLiteral(
    "WA.exe, WormKit.exe (wa.exe WA.exe WA.EXE wormkit.exe WormKit.exe WORMKIT.EXE);;"
    "Executable files (*.exe *.EXE)");

// A group heading: a label with a line after it.
QWidget* Heading(const QString& text) {
    // Created without a parent; the page's layout takes it over when the caller adds it. The
    // stretch of 1 on the line gives it the width the label leaves.
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 4, 0, 0);
    row->addWidget(new QLabel(text));
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    row->addWidget(line, 1);
    return w;
}

// The fixed width keeps the button narrow beside a field that takes the rest of the row. The
// layout it is added to gives it its parent.
QPushButton* SmallButton(const QString& text) {
    auto* b = new QPushButton(text);
    b->setFixedWidth(25);
    return b;
}

// Counterpart of the fromWire calls in setValues: stored as UTF-8, a text reads back the same
// after the user picks another encoding.
std::string Stored(const QLineEdit* e) {
    return toStored(e->text());
}

} // namespace

// The order counts: the page builders create the widgets that setValues fills through their
// pointers, and the size can be settled only when the tabs exist.
TfrmSettings::TfrmSettings(SettingsStore& store, Prompts& prompts, QWidget* parent)
    : QDialog(parent), store_(store), prompts_(prompts) {
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Vantalo - Settings"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    // All six tabs in view, never behind scroll buttons: the dialog widens
    // as far as the tabs need with the font in use.
    PageControl1 = new QTabWidget;
    PageControl1->setAccessibleName(QStringLiteral("Settings pages"));
    PageControl1->tabBar()->setUsesScrollButtons(false);
    layout->addWidget(PageControl1, 1);
    // The calls set the order of the tabs. Colors comes first and so has index 0, the page
    // showEvent returns to.
    buildColors();
    buildBuddies();
    buildDisplay();
    buildSounds();
    buildGames();
    buildAway();

    auto* bevel = new QFrame;
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    layout->addWidget(bevel);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    Button1 = new QPushButton(QStringLiteral("OK"));
    Button1->setDefault(true);
    bottom->addWidget(Button1);
    layout->addLayout(bottom);
    connect(Button1, &QPushButton::clicked, this, &TfrmSettings::Button1Click);

    // Measured after the tabs are added, so that the hint includes them. A hint of 280 gives a
    // width of 303, a hint of 420 gives 420; the height stays 424.
    setFixedSize(std::max(303, minimumSizeHint().width()), 424);

    // Passes the player as the source, so the report carries the player's class name and not the
    // dialog's.
    mp.OnError = [this](const QString& message) { reportError(message, mp); };
    connect(&mp, &SoundPlayer::finished, this, &TfrmSettings::mpNotify);

    // Gives the boxes the defaults of the record, so getValues has sensible answers before any
    // stored settings are loaded. The signals are already connected here, so a change of the
    // encoding box also sets the wire encoding.
    setValues(SettingsValues{});
}

void TfrmSettings::buildColors() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    struct Row {
        const char* label;
        ColorBox** box;
    };
    // The table holds the addresses of the member pointers, so the loop can both create a box and
    // store it in its member. A new colour needs a row here and a line in setValues and in
    // getValues.
    const Row rows[] = {{"Background", &colBackground}, {"Text 1", &colText1},
                        {"Text 2", &colText2},          {"Private messages", &colPrivate},
                        {"Actions", &colActions},       {"Joins", &colJoins},
                        {"Parts", &colParts},           {"Quits", &colQuits}};
    int r = 0;
    for (const Row& row : rows) {
        *row.box = new ColorBox(prompts_);
        auto* label = new QLabel(QString::fromLatin1(row.label));
        label->setBuddy(*row.box);
        (*row.box)->setAccessibleName(label->text());
        grid->addWidget(label, r, 0);
        grid->addWidget(*row.box, r, 1);
        ++r;
    }
    // After the eight rows r is 8, an empty row below the last box. It takes the spare height, so
    // the boxes stay together at the top.
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(1, 1);
    PageControl1->addTab(page, QStringLiteral("Colors"));
}

void TfrmSettings::buildBuddies() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    lbBuddies = new QListWidget;
    lbBuddies->setAccessibleName(QStringLiteral("Buddies"));
    row->addWidget(lbBuddies, 1);
    auto* buttons = new QVBoxLayout;
    Button9 = new QPushButton(QStringLiteral("Add"));
    Button8 = new QPushButton(QStringLiteral("Delete"));
    buttons->addWidget(Button9);
    buttons->addWidget(Button8);
    buttons->addStretch(1);
    row->addLayout(buttons);
    // Both buttons change only the list widget; the stored buddies change when OK writes the
    // settings.
    connect(Button9, &QPushButton::clicked, this, &TfrmSettings::Button9Click);
    connect(Button8, &QPushButton::clicked, this, &TfrmSettings::Button8Click);
    PageControl1->addTab(page, QStringLiteral("Buddies"));
}

void TfrmSettings::buildDisplay() {
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    col->addWidget(Heading(QStringLiteral("Timestamp")));
    cbTimeStamps = new QCheckBox(QStringLiteral("Timestamps"));
    col->addWidget(cbTimeStamps);
    auto* format = new QHBoxLayout;
    auto* formatLabel = new QLabel(QStringLiteral("Format:"));
    format->addWidget(formatLabel);
    edTimeStamp = new QLineEdit;
    // The buddy link ties the label to its field, which gives assistive tools a name for a field
    // that has none of its own.
    formatLabel->setBuddy(edTimeStamp);
    format->addWidget(edTimeStamp, 1);
    col->addLayout(format);

    col->addWidget(Heading(QStringLiteral("Channel Actions")));
    cbJoins = new QCheckBox(QStringLiteral("Show joins"));
    cbParts = new QCheckBox(QStringLiteral("Show parts"));
    cbQuits = new QCheckBox(QStringLiteral("Show quits"));
    col->addWidget(cbJoins);
    col->addWidget(cbParts);
    col->addWidget(cbQuits);

    col->addWidget(Heading(QStringLiteral("Chat")));
    auto* size = new QHBoxLayout;
    auto* sizeLabel = new QLabel(QStringLiteral("Font size: "));
    size->addWidget(sizeLabel);
    edFntSize = new QComboBox;
    sizeLabel->setBuddy(edFntSize);
    edFntSize->setAccessibleName(QStringLiteral("Font size"));
    // Editable, so a size outside the list, such as 13, can be typed; NoInsert keeps a typed size
    // from joining the list. The setting is handled as text in both directions, through
    // setEditText and currentText.
    edFntSize->setEditable(true);
    edFntSize->setInsertPolicy(QComboBox::NoInsert);
    edFntSize->addItems({"8", "9", "10", "11", "12", "14", "18", "24", "36", "48", "72"});
    size->addWidget(edFntSize);
    size->addStretch(1);
    col->addLayout(size);
    cbBlink = new QCheckBox(QStringLiteral("Blink tray icon"));
    cbDisableScroll = new QCheckBox(QStringLiteral("Disable autoscroll"));
    col->addWidget(cbBlink);
    // The desktop's own notification (or the tray balloon on Windows) for
    // private messages, highlights and buddies while the window is away.
    cbNotifications = new QCheckBox(QStringLiteral("Desktop notifications"));
    cbNotifications->setObjectName(QStringLiteral("cbNotifications"));
    col->addWidget(cbNotifications);
    col->addWidget(cbDisableScroll);
    cbStripCodes = new QCheckBox(QStringLiteral("Strip colour codes"));
    cbStripCodes->setObjectName(QStringLiteral("cbStripCodes"));
    cbStripCodes->setAccessibleDescription(
        QStringLiteral("Text that other IRC programs coloured or styled shows plain"));
    col->addWidget(cbStripCodes);
    cbAutoReconnect = new QCheckBox(QStringLiteral("Reconnect when the connection is lost"));
    col->addWidget(cbAutoReconnect);
    auto* logLines = new QHBoxLayout;
    auto* logLinesLabel = new QLabel(QStringLiteral("Lines kept in the chat log: "));
    logLines->addWidget(logLinesLabel);
    edLogLines = new QSpinBox;
    edLogLines->setObjectName(QStringLiteral("edLogLines"));
    // The range must come before the value: a new spin box ends at 99 and would cut a larger
    // number down to that.
    edLogLines->setRange(kMinLogLines, kMaxLogLines);
    edLogLines->setSingleStep(10000);
    edLogLines->setValue(SettingsValues().ChatLogLines);
    logLinesLabel->setBuddy(edLogLines);
    edLogLines->setAccessibleName(QStringLiteral("Lines kept in the chat log"));
    edLogLines->setAccessibleDescription(
        QStringLiteral("Past this many lines the oldest lines of the chat log are dropped"));
    // The spin box holds an inner line edit that assistive tools can meet as an object of its own,
    // so it gets the same name. The search may find none, hence the test.
    if (QLineEdit* field = edLogLines->findChild<QLineEdit*>())
        field->setAccessibleName(edLogLines->accessibleName());
    logLines->addWidget(edLogLines);
    logLines->addStretch(1);
    col->addLayout(logLines);
    auto* encoding = new QHBoxLayout;
    auto* encodingLabel = new QLabel(QStringLiteral("Text encoding: "));
    encoding->addWidget(encodingLabel);
    cbTextEncoding = new QComboBox;
    // Filled in the order of kTextEncodings, so an index in the box is also an index in that
    // array. The handler connected below relies on this.
    for (TextEncoding e : kTextEncodings) cbTextEncoding->addItem(QString::fromLatin1(TextEncodingName(e)));
    encodingLabel->setBuddy(cbTextEncoding);
    cbTextEncoding->setAccessibleName(QStringLiteral("Text encoding"));
    cbTextEncoding->setAccessibleDescription(
        QStringLiteral("The code page of text that is not UTF-8, and of what you send"));
    encoding->addWidget(cbTextEncoding);
    encoding->addStretch(1);
    col->addLayout(encoding);
    auto* readAloud = new QHBoxLayout;
    // The ampersand makes R the shortcut letter; together with the buddy link it moves the focus
    // to the box.
    auto* readAloudLabel = new QLabel(QStringLiteral("&Read aloud: "));
    readAloud->addWidget(readAloudLabel);
    cbReadAloud = new QComboBox;
    cbReadAloud->setObjectName(QStringLiteral("cbReadAloud"));
    // The position of an entry is the stored number: 0 for nothing, 1 for private messages and
    // highlights, 2 for every line. Reordering the entries would change the meaning of settings
    // already saved.
    cbReadAloud->addItems({QStringLiteral("Nothing"), QStringLiteral("Private messages and highlights"),
                           QStringLiteral("Every chat line")});
    readAloudLabel->setBuddy(cbReadAloud);
    cbReadAloud->setAccessibleName(QStringLiteral("Read aloud"));
    cbReadAloud->setAccessibleDescription(
        QStringLiteral("What the screen reader says of the chat while you are elsewhere"));
    readAloud->addWidget(cbReadAloud);
    readAloud->addStretch(1);
    col->addLayout(readAloud);
    lblReadAloudNote = new QLabel(QStringLiteral("No screen reader is running: nothing is read aloud."));
    lblReadAloudNote->setObjectName(QStringLiteral("lblReadAloudNote"));
    col->addWidget(lblReadAloudNote);
    // activated comes only from the user's action, not from setCurrentIndex. That lets setValues
    // and ShowReadAloudNote put the default in the box without turning it into a choice.
    connect(cbReadAloud, &QComboBox::activated, this, [this] { readAloudChosen_ = true; });
    // currentIndexChanged, unlike activated, also fires when setValues moves the box, so loading
    // the settings puts their encoding in force too. The index is -1 when nothing is selected, and
    // the range test skips that.
    connect(cbTextEncoding, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index < static_cast<int>(kTextEncodings.size()))
            SetWireEncoding(kTextEncodings[static_cast<std::size_t>(index)]);
    });
    col->addStretch(1);
    PageControl1->addTab(page, QStringLiteral("Display"));
}

void TfrmSettings::buildSounds() {
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    struct Group {
        const char* title;
        QLineEdit** field;
        QPushButton** test;
        QPushButton** browse;
    };
    // As in buildColors, the addresses of the members let one loop create the widgets. Within a
    // row the test button comes before the browse button, and their numbers follow no pattern, so
    // check them against the header when changing a row.
    const Group groups[] = {
        {"When a buddy comes online", &edsndBuddy, &Button2, &Button5},
        {"When you are highlighted", &edsndHiLite, &Button6, &Button3},
        {"When you are messaged", &edsndMsg, &Button7, &Button4},
    };
    for (const Group& g : groups) {
        auto* box = new QGroupBox(QString::fromLatin1(g.title));
        auto* row = new QHBoxLayout(box);
        // The local copy of the pointer is what the two lambdas below capture by value. The table
        // and g are gone when a click arrives, while the field lives as long as the dialog.
        QLineEdit* field = *g.field = new QLineEdit;
        *g.test = SmallButton(QStringLiteral(">"));
        *g.browse = SmallButton(QStringLiteral("..."));
        // The small buttons show signs; a screen reader says what they do
        // and for which sound.
        field->setAccessibleName(box->title());
        (*g.test)->setAccessibleName(QStringLiteral("Play"));
        (*g.test)->setAccessibleDescription(box->title());
        (*g.browse)->setAccessibleName(QStringLiteral("Browse"));
        (*g.browse)->setAccessibleDescription(box->title());
        row->addWidget(field, 1);
        row->addWidget(*g.test);
        row->addWidget(*g.browse);
        col->addWidget(box);
        connect(*g.test, &QPushButton::clicked, this, [this, field] { TestSound(field); });
        connect(*g.browse, &QPushButton::clicked, this, [this, field] { BrowseSound(field); });
    }
    auto* stopRow = new QHBoxLayout;
    Button10 = new QPushButton(QStringLiteral("Stop sounds"));
    // Hidden until TestSound shows it; Button10Click or mpNotify hides it again.
    Button10->hide();
    stopRow->addWidget(Button10);
    stopRow->addStretch(1);
    col->addLayout(stopRow);
    col->addStretch(1);
    connect(Button10, &QPushButton::clicked, this, &TfrmSettings::Button10Click);
    PageControl1->addTab(page, QStringLiteral("Sounds"));
}

void TfrmSettings::buildGames() {
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);

    auto* hosting = new QGroupBox(QStringLiteral("When hosting a game"));
    auto* h = new QVBoxLayout(hosting);
    cbHostGameAnn = new QCheckBox(QStringLiteral("Announce"));
    cbHostGameAway = new QCheckBox(QStringLiteral("Go away"));
    h->addWidget(cbHostGameAnn);
    h->addWidget(cbHostGameAway);
    auto* hostText = new QHBoxLayout;
    auto* hostTextLabel = new QLabel(QStringLiteral("Away-text:"));
    hostText->addWidget(hostTextLabel);
    edHostGameAway = new QLineEdit;
    hostTextLabel->setBuddy(edHostGameAway);
    hostText->addWidget(edHostGameAway, 1);
    h->addLayout(hostText);
    cbGetIP = new QCheckBox(QStringLiteral("Get IP and port from W:A"));
    h->addWidget(cbGetIP);
    col->addWidget(hosting);

    auto* joining = new QGroupBox(QStringLiteral("When joining a game"));
    auto* j = new QVBoxLayout(joining);
    cbJoinGameAway = new QCheckBox(QStringLiteral("Go away"));
    j->addWidget(cbJoinGameAway);
    auto* joinText = new QHBoxLayout;
    auto* joinTextLabel = new QLabel(QStringLiteral("Away-text:"));
    joinText->addWidget(joinTextLabel);
    edJoinGameAway = new QLineEdit;
    joinTextLabel->setBuddy(edJoinGameAway);
    joinText->addWidget(edJoinGameAway, 1);
    j->addLayout(joinText);
    col->addWidget(joining);

    auto* exe = new QGroupBox(QStringLiteral("Use W:A exe to open games"));
    auto* e = new QHBoxLayout(exe);
    // The installed program appears only as a placeholder. The text of the field stays empty then,
    // and getValues stores an empty Waexe, not the path on show.
    edExe = new QLineEdit;
    edExe->setAccessibleName(exe->title());
    // Windows: the installed game is offered (links from outside use it).
    edExe->setPlaceholderText(fromWire(InstalledGameProgram()));
    Button11 = SmallButton(QStringLiteral("..."));
    Button11->setAccessibleName(QStringLiteral("Browse"));
    Button11->setAccessibleDescription(exe->title());
    e->addWidget(edExe, 1);
    e->addWidget(Button11);
    col->addWidget(exe);
    col->addStretch(1);
    connect(Button11, &QPushButton::clicked, this, &TfrmSettings::Button11Click);
    PageControl1->addTab(page, QStringLiteral("Games"));
}

// These boxes need no signals: their state is read when getValues runs.
void TfrmSettings::buildAway() {
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    auto* away = new QGroupBox(QStringLiteral("Away"));
    auto* a = new QVBoxLayout(away);
    cbAwayAnnounce = new QCheckBox(QStringLiteral("Announce when going away"));
    cbResumeAnnounce = new QCheckBox(QStringLiteral("Announce when resuming from away"));
    cbSendAwayPriv = new QCheckBox(QStringLiteral("Send away reason on private message"));
    cbSendAwayHiLite = new QCheckBox(QStringLiteral("Send away reason on highlight"));
    cbSendAwayHiLite->setToolTip(
        QStringLiteral("Send the away-reason to anyone who mentions your nickname."));
    for (QCheckBox* cb : {cbAwayAnnounce, cbResumeAnnounce, cbSendAwayPriv, cbSendAwayHiLite})
        a->addWidget(cb);
    col->addWidget(away);
    col->addStretch(1);
    PageControl1->addTab(page, QStringLiteral("Away"));
}

// Mirrors getValues. A new setting belongs in both: Button1Click starts from a fresh record, so a
// member that getValues leaves out is written with its default, whatever was stored before.
void TfrmSettings::setValues(const SettingsValues& v) {
    colBackground->setSelected(v.colBackground);
    colText1->setSelected(v.colText1);
    colText2->setSelected(v.colText2);
    colPrivate->setSelected(v.colPrivate);
    colActions->setSelected(v.colActions);
    colJoins->setSelected(v.colJoins);
    colParts->setSelected(v.colParts);
    colQuits->setSelected(v.colQuits);
    cbTimeStamps->setChecked(v.EnableTimestamps);
    cbJoins->setChecked(v.ShowJoins);
    cbParts->setChecked(v.ShowParts);
    cbQuits->setChecked(v.ShowQuits);
    edTimeStamp->setText(fromWire(v.TimeStampFormat));
    edsndBuddy->setText(fromWire(v.BuddySound));
    edsndHiLite->setText(fromWire(v.HiLiteSound));
    edsndMsg->setText(fromWire(v.MsgSound));
    edHostGameAway->setText(fromWire(v.HostAwayText));
    edJoinGameAway->setText(fromWire(v.JoinAwayText));
    cbJoinGameAway->setChecked(v.JoinGameAway);
    cbHostGameAnn->setChecked(v.HostGameAnn);
    cbAwayAnnounce->setChecked(v.AwayAnnounce);
    cbHostGameAway->setChecked(v.HostGameAway);
    cbGetIP->setChecked(v.GetIP);
    cbResumeAnnounce->setChecked(v.ResumeAnnounce);
    cbSendAwayPriv->setChecked(v.SendAwayPriv);
    cbSendAwayHiLite->setChecked(v.SendAwayHiLite);
    // Emptied first, so that a second load replaces the buddies and does not list them twice.
    lbBuddies->clear();
    for (const std::string& b : v.Buddies)
        lbBuddies->addItem(fromWire(b));
    // The box is not editable, so a name it does not contain leaves the selection as it is.
    cbTextEncoding->setCurrentText(QString::fromStdString(v.TextEncoding));
    edFntSize->setEditText(fromWire(v.FntSize));
    cbBlink->setChecked(v.Blink);
    cbNotifications->setChecked(v.Notifications);
    edExe->setText(fromWire(v.Waexe));
    cbDisableScroll->setChecked(v.DisableScroll);
    cbStripCodes->setChecked(v.StripCodes);
    cbAutoReconnect->setChecked(v.AutoReconnect);
    // Brings a stored number outside the limits to the nearer one before it reaches the box.
    edLogLines->setValue(std::clamp<std::int32_t>(v.ChatLogLines, kMinLogLines, kMaxLogLines));
    // A negative number means that the user has never chosen. With -1 the flag is false and the
    // box shows the default; with 2 the flag is true and the box shows "Every chat line".
    readAloudChosen_ = v.ReadAloud >= 0;
    cbReadAloud->setCurrentIndex(readAloudChosen_ ? v.ReadAloud : static_cast<int>(DefaultReadAloud()));
}

// Without a choice the default is asked for at the call, not taken from the box, which may still
// show an earlier answer.
int TfrmSettings::ReadAloudChoice() const {
    return readAloudChosen_ ? cbReadAloud->currentIndex() : static_cast<int>(DefaultReadAloud());
}

void TfrmSettings::ShowReadAloudNote() {
    // Without a screen reader nothing is spoken, whatever the choice.
    lblReadAloudNote->setVisible(!ScreenReaderListening());
    // Renews the default on show, since it may have been put there long before this showing. A
    // choice by the user is left alone.
    if (!readAloudChosen_) cbReadAloud->setCurrentIndex(static_cast<int>(DefaultReadAloud()));
}

// Reads the boxes and not the store, so a caller such as the Settings function of TProgram's
// GameSite also gets edits that OK has not written yet.
void TfrmSettings::getValues(SettingsValues& v) const {
    v.colBackground = colBackground->selected();
    v.colText1 = colText1->selected();
    v.colText2 = colText2->selected();
    v.colPrivate = colPrivate->selected();
    v.colActions = colActions->selected();
    v.colJoins = colJoins->selected();
    v.colParts = colParts->selected();
    v.colQuits = colQuits->selected();
    v.EnableTimestamps = cbTimeStamps->isChecked();
    v.ShowJoins = cbJoins->isChecked();
    v.ShowParts = cbParts->isChecked();
    v.ShowQuits = cbQuits->isChecked();
    v.TimeStampFormat = Stored(edTimeStamp);
    v.BuddySound = Stored(edsndBuddy);
    v.HiLiteSound = Stored(edsndHiLite);
    v.MsgSound = Stored(edsndMsg);
    v.HostAwayText = Stored(edHostGameAway);
    v.JoinAwayText = Stored(edJoinGameAway);
    v.JoinGameAway = cbJoinGameAway->isChecked();
    v.HostGameAnn = cbHostGameAnn->isChecked();
    v.AwayAnnounce = cbAwayAnnounce->isChecked();
    v.HostGameAway = cbHostGameAway->isChecked();
    v.GetIP = cbGetIP->isChecked();
    v.ResumeAnnounce = cbResumeAnnounce->isChecked();
    v.SendAwayPriv = cbSendAwayPriv->isChecked();
    v.SendAwayHiLite = cbSendAwayHiLite->isChecked();
    // The caller may pass a record that already holds buddies; without this the list would be
    // appended to them.
    v.Buddies.clear();
    for (int i = 0; i < lbBuddies->count(); ++i)
        v.Buddies.push_back(toStored(lbBuddies->item(i)->text()));
    v.FntSize = toStored(edFntSize->currentText());
    v.Blink = cbBlink->isChecked();
    v.Waexe = Stored(edExe);
    v.DisableScroll = cbDisableScroll->isChecked();
    v.StripCodes = cbStripCodes->isChecked();
    v.AutoReconnect = cbAutoReconnect->isChecked();
    // Kept by name, so the stored setting does not depend on the order of the list.
    v.TextEncoding = cbTextEncoding->currentText().toStdString();
    v.ChatLogLines = edLogLines->value();
    // Writes -1 while nothing was chosen, not the index on show. Otherwise pressing OK for some
    // other setting would freeze today's default as the user's choice.
    v.ReadAloud = readAloudChosen_ ? cbReadAloud->currentIndex() : -1;
    v.Notifications = cbNotifications->isChecked();
}

// Runs before the base handler, so the page and the note are settled first. The boxes are not
// refilled from the store here; they keep what they last held.
void TfrmSettings::showEvent(QShowEvent* event) {
    PageControl1->setCurrentIndex(0);
    ShowReadAloudNote();
    QDialog::showEvent(event);
}

// The class name comes from the source's meta-object, so it names the actual class behind the
// reference. With no OnError set the message is dropped.
void TfrmSettings::reportError(const QString& message, const QObject& source) {
    if (OnError)
        OnError(message, QString::fromLatin1(source.metaObject()->className()));
}

// Write first, then colours, then close: a failed write returns before the other two steps.
void TfrmSettings::Button1Click() {
    SettingsValues v;
    getValues(v);
    try {
        WriteSettings(store_, v);
    } catch (const std::exception& e) {
        // The dialog stays open and the colours are not applied.
        reportError(QString::fromLocal8Bit(e.what()), *this);
        return;
    }
    // An optional callback. It runs when the store already holds the new values, so a handler that
    // reads them there finds the new colours.
    if (SetColors)
        SetColors();
    accept();
}

void TfrmSettings::Button9Click() {
    QString nick;
    // A false result leaves the list untouched.
    if (!prompts_.input(this, QStringLiteral("Add a buddy"),
                        QStringLiteral("Enter the nickname your buddy uses."), nick))
        return;
    lbBuddies->addItem(nick);
}

void TfrmSettings::Button8Click() {
    // An item can be current, with the keyboard focus, without being selected, so both are tested;
    // nothing is removed unless the user sees it marked.
    QListWidgetItem* item = lbBuddies->currentItem();
    if (!item || !item->isSelected())
        return;
    // takeItem removes the item from the list and hands over its ownership, so it has to be
    // deleted here.
    delete lbBuddies->takeItem(lbBuddies->row(item));
}

void TfrmSettings::TestSound(QLineEdit* field) {
    // Shown before play is called, so that a finished signal raised during the call can still hide
    // the button. In the other order the button would appear after the sound had ended.
    Button10->show();
    if (!field->text().isEmpty())
        mp.play(field->text());
}

void TfrmSettings::BrowseSound(QLineEdit* field) {
    // The present text goes along as the dialog's starting path. An empty answer means no file was
    // picked, and the field keeps its text.
    QString path = prompts_.openFile(this, QStringLiteral("Open"), kSoundFilter, field->text());
    if (!path.isEmpty())
        field->setText(path);
}

void TfrmSettings::Button10Click() {
    mp.stop();
    // Hides the button directly, so it does not depend on whether stop leads to a finished signal.
    Button10->hide();
}

void TfrmSettings::Button11Click() {
    // Works like BrowseSound, with the filter for programs. The path goes only into the field and
    // is stored with OK.
    QString path = prompts_.openFile(this, QStringLiteral("Open"), kExeFilter, edExe->text());
    if (!path.isEmpty())
        edExe->setText(path);
}

void TfrmSettings::mpNotify() {
    // Another test may have started by the time the signal is handled; the button must then stay,
    // as there is still a sound to stop.
    if (!mp.isPlaying())
        Button10->hide();
}

} // namespace vantalo
