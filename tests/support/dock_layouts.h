#pragma once
// Stored layout texts the docking tests restore.
#include "core/docking/layout_text.h"

#include <string>

namespace vantalo::test {

// Games and Users as tabs of one floating host window named hostName, with
// the tab activePage in front.
inline std::string FloatingTabbedHost(const std::string& activePage, const std::string& hostName) {
    HostLayout host;
    host.DockedControls = {{"frmdkGmList", WriteToolWindowLayout({0, 0, 200, 200, true, false})},
                           {"frmdkNickList", WriteToolWindowLayout({0, 0, 200, 200, true, false})}};
    host.ActivePage = activePage;
    host.Left = 320;
    host.Top = 240;
    host.Width = 260;
    host.Height = 180;
    DockLayout layout;
    layout.PageControlHosts = {{hostName, WriteHostLayout(host)}};
    return WriteDockLayout(layout);
}

} // namespace vantalo::test
