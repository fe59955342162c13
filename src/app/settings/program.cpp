#include "app/settings/program.h"

#include "app/chat/chanlistform.h"
#include "app/chat/mainform.h"
#include "app/lobby/loginform.h"
#include "app/settings/aboutform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace vantalo {

TProgram::TProgram(Prompts& prompts) : forms_(prompts) {
    forms_.EndProgram = [] { QCoreApplication::quit(); };
    forms_.OpenUrl = [](const std::string& url) {
        QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
    };
    // The order matters: the main window's creation restores the docking
    // layout, and the log-on dialog's first showing needs all of them.
    login_ = std::make_unique<TfrmLogin>(forms_);
    forms_.frmLogin = login_.get();
    main_ = std::make_unique<TfrmMain>(forms_);
    forms_.frmMain = main_.get();
    about_ = std::make_unique<TfrmAbout>(forms_);
    forms_.frmAbout = about_.get();
    chanList_ = std::make_unique<TfrmChanList>(forms_);
    forms_.frmChanList = chanList_.get();
}

TProgram::~TProgram() {
    forms_.frmChanList = nullptr;
    chanList_.reset();
    forms_.frmAbout = nullptr;
    about_.reset();
    forms_.frmMain = nullptr;
    main_.reset();
    forms_.frmLogin = nullptr;
    login_.reset();
}

void TProgram::Start() { forms_.frmLogin->show(); }

} // namespace vantalo
