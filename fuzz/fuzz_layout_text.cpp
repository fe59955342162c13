// The stored dock layout: reading never fails, every nested level reads, and
// a panel's arrangement either reads or throws its own error.
#include "core/docking/dock_tree.h"
#include "core/docking/layout_text.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace vantalo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadDockLayoutResult read = ReadDockLayout(text);
    for (const NamedText& item : read.layout.FloatingDockForms)
        (void)ReadToolWindowLayout(item.text);
    for (const NamedText& item : read.layout.PageControlHosts) {
        HostLayout host = ReadHostLayout(item.text);
        for (const NamedText& form : host.DockedControls)
            (void)ReadToolWindowLayout(form.text);
    }
    for (const NamedText& item : read.layout.DockPanels) {
        PanelLayout panel = ReadPanelLayout(item.text);
        try {
            DockTreeNode root = ReadDockTree(panel.DockingData);
            if (ReadDockTree(WriteDockTree(root)) != root)
                std::abort();
        } catch (const DockTreeError&) {
        }
        if (ReadPanelLayout(WritePanelLayout(panel)).DockingData != panel.DockingData)
            std::abort();
    }
    try {
        DockTreeNode root = ReadDockTree(text);
        if (ReadDockTree(WriteDockTree(root)) != root)
            std::abort();
    } catch (const DockTreeError&) {
    }
    // What was read writes back to text that reads the same; items with an
    // empty value are not written.
    if (read.current) {
        DockLayout kept = read.layout;
        for (NamedTexts* items :
             {&kept.FloatingDockForms, &kept.PageControlHosts, &kept.DockPanels})
            std::erase_if(*items, [](const NamedText& item) { return item.text.empty(); });
        if (ReadDockLayout(WriteDockLayout(kept)).layout != kept)
            std::abort();
    }
    return 0;
}
