/*
 * Builds the direct-address dialog and turns its four input fields into a game link. An edit in
 * one of them runs updatelink, which shows the composed link in a read-only field for copying. Go
 * does not use that shown text: it composes its own link from the same fields and hands it to the
 * site. Go and Close both hide the dialog, so the typed values are still there at the next
 * showing.
 */
#include "app/lobby/joinform.h"

#include "app/lobby/game_site.h"
#include "app/lobby/um_edit.h"
#include "app/platform/tahoma.h"
#include "app/platform/settings_locations.h"
#include "app/platform/wire.h"
#include "core/lobby/game_link.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>

namespace vantalo {

namespace {

// `top` is the top of the field below, not of the label, so a label and its field can share one
// number. For 24 the label goes to 8 and ends at 21, three pixels above the field.
QLabel* MakeLabel(const char* name, const char* caption, QWidget* parent, int left, int top,
                  int width) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(left, top - 16, width, 13);
    return label;
}

template <class Edit>
Edit* MakeEdit(const char* name, QWidget* parent, int left, int top, int width) {
    auto* edit = new Edit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(left, top, width, 21);
    return edit;
}

QPushButton* MakeButton(const char* name, const char* caption, QWidget* parent, int left, int top) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, top, 75, 25);
    // A focused auto-default button would take the Enter key for itself. With this off, Enter in a
    // field goes to Go, the default button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfrmJoinGame::TfrmJoinGame(GameSite& site, QWidget* parent) : QDialog(parent), site_(site) {
    setObjectName(QStringLiteral("frmJoinGame"));
    setWindowTitle(QStringLiteral("Vantalo - Join/Host Direct IP"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFont(TahomaFont(8));
    setFixedSize(kClientWidth, kClientHeight);
    setModal(false);

    const QColor window = QApplication::palette().color(QPalette::Active, QPalette::Window);

    Label1 = MakeLabel("Label1", "Hostname (leave this empty for hosting)", this, 8, 24, 273);
    Edit1 = MakeEdit<QLineEdit>("Edit1", this, 8, 24, 273);
    Label2 = MakeLabel("Label2", "Port", this, 8, 72, 273);
    Edit2 = MakeEdit<TumValidEdit>("Edit2", this, 8, 72, 273);
    Edit2->ValidChars = QStringLiteral("1234567890<default>");
    Edit2->SetColorDisabled(window);
    Edit2->setText(QString::fromLatin1(kDefaultPortText.data(), kDefaultPortText.size()));

    GroupBox1 = new QGroupBox(QStringLiteral("Advanced"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 104, 273, 81);
    Label3 = MakeLabel("Label3", "GameID", GroupBox1, 16, 40, 113);
    Edit3 = MakeEdit<TumValidEdit>("Edit3", GroupBox1, 16, 40, 113);
    Edit3->ValidChars = QStringLiteral("1234567890");
    Edit3->SetColorDisabled(window);
    Label4 = MakeLabel("Label4", "Scheme", GroupBox1, 136, 40, 121);
    Edit4 = MakeEdit<QLineEdit>("Edit4", GroupBox1, 136, 40, 121);

    Label5 = MakeLabel("Label5", "Link", this, 8, 208, 225);
    Edit5 = MakeEdit<QLineEdit>("Edit5", this, 8, 208, 225);
    Edit5->setReadOnly(true);
    QPalette linkPalette = Edit5->palette();
    linkPalette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
    Edit5->setPalette(linkPalette);

    // Each label names its field, for the keyboard and for screen readers.
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    Label3->setBuddy(Edit3);
    Label4->setBuddy(Edit4);
    Label5->setBuddy(Edit5);

    Button3 = MakeButton("Button3", "Copy", this, 240, 208);
    Button3->setFixedWidth(41);
    Button1 = MakeButton("Button1", "Go", this, 128, 256);
    Button1->setDefault(true);
    Button2 = MakeButton("Button2", "Close", this, 208, 256);

    // Edit5 is left out because it is the output of updatelink. The port text was set before these
    // connections, so nothing composes a link until the dialog is shown.
    for (QLineEdit* e :
         {Edit1, static_cast<QLineEdit*>(Edit2), static_cast<QLineEdit*>(Edit3), Edit4})
        connect(e, &QLineEdit::textChanged, this, &TfrmJoinGame::Edit1Change);
    Edit2->OnClick = [this] { Edit2Click(); };
    connect(Button1, &QPushButton::clicked, this, &TfrmJoinGame::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmJoinGame::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmJoinGame::Button3Click);
}

TfrmJoinGame::~TfrmJoinGame() = default;

void TfrmJoinGame::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimized window.
    // A showing by the program refreshes the link, as the stored address and port may have changed
    // while the dialog was hidden.
    if (!event->spontaneous())
        updatelink(); // FormShow
}

// The order is host, port, game ID, scheme. All four are text, so a swapped pair would still
// compile and give a wrong link.
DirectLinkFields TfrmJoinGame::Fields() const {
    return {toWire(Edit1->text()), toWire(Edit2->text()), toWire(Edit3->text()),
            toWire(Edit4->text())};
}

void TfrmJoinGame::updatelink() {
    const std::string link = DirectShownLink(Fields(), ReadNetSetting("LocalAddress", ""),
                                             ReadNetSetting("HostingPort", kDefaultHostingPort));
    Edit5->setText(fromWire(link));
}

// DirectGoLink gets the fields without the stored address and port that updatelink passes, so the
// started link need not equal the shown one.
void TfrmJoinGame::Button1Click() {
    site_.startGame(DirectGoLink(Fields()));
    hide();
}

void TfrmJoinGame::Button2Click() {
    hide();
}

void TfrmJoinGame::Button3Click() {
    // copy() takes just the selected text, so the whole link is selected first.
    Edit5->selectAll();
    Edit5->copy();
}

void TfrmJoinGame::Edit2Click() {
    // The placeholder is selected as a whole so that typing replaces it. A port already typed is
    // left alone, and the click can place the cursor in it.
    if (Edit2->text() == QLatin1String(kDefaultPortText.data(), kDefaultPortText.size()))
        Edit2->selectAll();
}

} // namespace vantalo
