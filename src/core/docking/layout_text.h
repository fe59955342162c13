#pragma once
// The stored dock layout: name-value lists in comma text, nested up to seven
// levels deep. Reading never fails: absent or bad numbers take their
// defaults, unknown names are skipped, and only "FALSE" is false.
#include "core/text/comma_text.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vantalo {

// One "name=text" item of a name-value list, in list order.
struct NamedText {
    std::string name;
    std::string text;
    bool operator==(const NamedText&) const = default;
};
using NamedTexts = std::vector<NamedText>;

// Items without "=" or with an empty name are skipped.
NamedTexts ReadNamedItems(std::string_view commaText);
// Items with an empty value are left out.
std::string WriteNamedItems(const NamedTexts& items);

// Only the exact text "FALSE" is false; anything else, absence included, is true.
bool ReadLayoutBool(std::string_view value);
const char* WriteLayoutBool(bool value);
// A decimal integer with optional sign; anything else gives the default.
int ReadLayoutInt(std::string_view value, int def);

// Two upper-case hexadecimal digits per byte.
std::string HexEncode(std::string_view bytes);
// Either case; stops at the first pair that is not two hexadecimal digits.
std::string HexDecode(std::string_view text);

struct ToolWindowLayout {
    int Left = 0;
    int Top = 0;
    int Width = 200;
    int Height = 200;
    bool Visible = true;
    bool Floating = true;
    bool operator==(const ToolWindowLayout&) const = default;
};
std::string WriteToolWindowLayout(const ToolWindowLayout& layout);
ToolWindowLayout ReadToolWindowLayout(std::string_view text);

struct HostLayout {
    NamedTexts DockedControls; // tool-window layouts in tab order
    std::string ActivePage;    // caption of the active tab
    int Left = 0;
    int Top = 0;
    int Width = 200;
    int Height = 200;
    int TabPos = 0; // 0 top, 1 bottom, 2 left, 3 right
    bool Visible = true;
    bool Floating = true;
    bool operator==(const HostLayout&) const = default;
};
std::string WriteHostLayout(const HostLayout& layout);
HostLayout ReadHostLayout(std::string_view text);

struct PanelLayout {
    NamedTexts DockClients; // tool-window or host layouts, in docking order
    int Width = 200;
    int Height = 200;
    int iWidth = 200;        // the remembered thickness
    std::string DockingData; // the arrangement's bytes (stored as hex)
    bool operator==(const PanelLayout&) const = default;
};
std::string WritePanelLayout(const PanelLayout& layout);
PanelLayout ReadPanelLayout(std::string_view text);

struct DockLayout {
    NamedTexts FloatingDockForms;
    NamedTexts PageControlHosts;
    NamedTexts DockPanels;
    std::string OtherHosts;
    bool operator==(const DockLayout&) const = default;
};
// Always written with Version "1".
std::string WriteDockLayout(const DockLayout& layout);

// The older format: floating tool windows and one tabbed host per edge.
struct LegacyEdge {
    std::string edge;     // "Left", "Top", "Right", "Bottom"
    bool hasHost = false; // the edge's text has more than the three leading items
    int Width = 200;
    int Height = 200;
    int TabIndex = -1;
    NamedTexts Forms; // tool-window layouts, from the fourth item on
};
struct LegacyDockLayout {
    NamedTexts Floating; // the MainForm item is kept apart
    std::string MainForm;
    std::array<LegacyEdge, 4> edges; // Left, Top, Right, Bottom
};

struct ReadDockLayoutResult {
    bool current = false; // Version "1"; otherwise legacy holds the content
    DockLayout layout;
    LegacyDockLayout legacy;
};
ReadDockLayoutResult ReadDockLayout(std::string_view text);

} // namespace vantalo
