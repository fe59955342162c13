#pragma once
// The program put together: its windows, created once in a fixed order and
// destroyed in reverse when the program ends.
#include "app/settings/forms.h"

#include <memory>

namespace vantalo {

class TfrmLogin;
class TfrmMain;
class TfrmAbout;
class TfrmChanList;

class TProgram {
public:
    explicit TProgram(Prompts& prompts);
    ~TProgram();

    Forms& forms() { return forms_; }
    TfrmLogin& frmLogin() { return *forms_.frmLogin; }
    TfrmMain& frmMain() { return *forms_.frmMain; }

    // Shows the application's main window, the log-on dialog.
    void Start();

private:
    Forms forms_;
    std::unique_ptr<TfrmLogin> login_;
    std::unique_ptr<TfrmMain> main_;
    std::unique_ptr<TfrmAbout> about_;
    std::unique_ptr<TfrmChanList> chanList_;
};

} // namespace vantalo
