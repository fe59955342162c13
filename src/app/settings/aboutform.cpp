/*
 * Builds the modal about box once, at a fixed size with its children placed by pixel, and renews
 * only the version line at each showing. The web address comes from the shared Forms record while
 * the constructor runs, so its sites must be loaded before the box is created, as TProgram does; a
 * later change to them does not reach the label.
 */
#include "app/settings/aboutform.h"

#include "app/platform/app_pictures.h"
#include "app/platform/drawn_icon.h"
#include "app/platform/tahoma.h"
#include "app/platform/wire.h"
#include "app/program/forms.h"
#include "core/app/version.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace vantalo {

namespace {

// The parent owns the line, so callers may drop the returned pointer.
QFrame* Separator(QWidget* parent, int top, int width) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, top, width, 2);
    return line;
}

} // namespace

TfrmAbout::TfrmAbout(Forms& forms, QWidget* parent) : QDialog(parent), forms_(forms) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Vantalo - About"));
    setFont(TahomaFont(8));
    setFixedSize(393, 289);
    setModal(true);

    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("Image1"));
    ShowDrawnPicture(*banner, AboutBanner);
    banner->setAccessibleName(QStringLiteral("Vantalo"));
    banner->setGeometry(0, 0, 400, 131);

    Separator(this, 133, width());

    auto* authors = new QLabel(QStringLiteral("Written by the Vantalo developers"), this);
    // Copies the dialog's font, so the bold line keeps the face and size set above.
    QFont bold = font();
    bold.setBold(true);
    authors->setFont(bold);
    authors->setAlignment(Qt::AlignHCenter);
    authors->setGeometry(0, 143, width(), 16);

    const QString site = fromWire(forms_.sites.lobby.ProductWebSite);
    auto* contacts = new QLabel(
        QStringLiteral("Support: support@vantalo.example\n%1\nIRC: WormNET, #AnythingGoes")
            .arg(site),
        this);
    contacts->setAlignment(Qt::AlignHCenter);
    contacts->setTextInteractionFlags(Qt::TextSelectableByMouse);
    contacts->setGeometry(0, 166, width(), 48);

    Label3 = new QLabel(QStringLiteral("Version "), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignHCenter);
    Label3->setGeometry(0, 222, width(), 16);

    Separator(this, 246, width());

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    // With the width of 393 the button spans 310 to 385, which leaves 8 pixels at the right and,
    // below 281, 8 at the bottom.
    Button1->setGeometry(width() - 83, 256, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmAbout::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TfrmAbout::FormShow() {
    // Replaces the whole text, so repeated showings do not pile up versions.
    Label3->setText(QStringLiteral("Version ") + fromWire(VersionText()));
}

} // namespace vantalo
