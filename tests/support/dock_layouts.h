#pragma once
// Stored layout texts the docking tests restore.
#include "core/docking/layout_text.h"

#include <string>

namespace vantalo::test {

// Games and Users as tabs of one floating host window named hostName, with
// the tab activePage in front, at `bounds` (left, top, width, height).
struct HostBounds {
    int left = 320, top = 240, width = 260, height = 180;
};
inline std::string FloatingTabbedHost(const std::string& activePage, const std::string& hostName,
                                      HostBounds bounds = {}) {
    HostLayout host;
    host.DockedControls = {{"frmdkGmList", WriteToolWindowLayout({0, 0, 200, 200, true, false})},
                           {"frmdkNickList", WriteToolWindowLayout({0, 0, 200, 200, true, false})}};
    host.ActivePage = activePage;
    host.Left = bounds.left;
    host.Top = bounds.top;
    host.Width = bounds.width;
    host.Height = bounds.height;
    DockLayout layout;
    layout.PageControlHosts = {{hostName, WriteHostLayout(host)}};
    return WriteDockLayout(layout);
}

} // namespace vantalo::test
