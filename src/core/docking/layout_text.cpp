/*
 * Turns the stored dock layout into structs and back, one writer and one reader per level. Each
 * level is a comma text list of "name=value" items, and a nested level travels whole as the value
 * of one item, so a reader unpacks a single level and leaves the texts inside its NamedTexts for a
 * later call. Writers collect their items through ItemWriter; readers fetch them by name with
 * GetValue and pass numbers and flags through ReadLayoutInt and ReadLayoutBool. ReadDockLayout is
 * the outermost reader and also chooses between the current and the older format. The functions
 * share no state.
 */
#include "core/docking/layout_text.h"

#include "core/text/hex_digit.h"
#include "core/text/name_value.h"

#include <charconv>
#include <limits>

namespace vantalo {

NamedTexts ReadNamedItems(std::string_view commaText) {
    NamedTexts out;
    for (std::string& item : ReadCommaText(commaText)) {
        // Only the first "=" splits, because the text is often a list with its own "=" signs:
        // "A=Left=5" gives the name "A" and the text "Left=5".
        size_t eq = item.find('=');
        if (eq == std::string::npos || eq == 0)
            continue;
        out.push_back({item.substr(0, eq), item.substr(eq + 1)});
    }
    return out;
}

std::string WriteNamedItems(const NamedTexts& items) {
    StringList list;
    // A name must hold no "=", since reading cuts at the first one: the name "A=B" with text "x"
    // would come back as "A" with "B=x".
    for (const NamedText& item : items)
        if (!item.text.empty())
            list.push_back(item.name + "=" + item.text);
    return WriteCommaText(list);
}

bool ReadLayoutBool(std::string_view value) {
    return value != "FALSE";
}

const char* WriteLayoutBool(bool value) {
    return value ? "TRUE" : "FALSE";
}

int ReadLayoutInt(std::string_view value, int def) {
    if (value.empty())
        return def;
    std::string_view digits = value;
    bool negative = false;
    // One sign at most is taken and blanks are not skipped, so "+-5" and " 5" both give the
    // default.
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty())
        return def;
    long long n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return def;
        n = n * 10 + (c - '0');
        // The limit is one above the largest int so that the digits of "-2147483648" get through
        // before the sign is applied. Leaving at the first excess also keeps a very long run of
        // digits from overflowing n.
        if (n > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return def;
    }
    if (negative)
        n = -n;
    // Catches what the loop let through: 2147483648 without a minus sign.
    if (n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min())
        return def;
    return static_cast<int>(n);
}

std::string HexEncode(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The bytes must be unsigned here: a negative char would shift to a negative index into
    // digits. Byte 0xAF gives "A" (10) and "F" (15).
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

namespace {

// Builds a name-value list in the given order; empty values are left out.
class ItemWriter {
  public:
    ItemWriter& Add(std::string_view name, std::string_view value) {
        if (!value.empty())
            list_.push_back(std::string(name) + "=" + std::string(value));
        return *this;
    }
    // Zero becomes the text "0", which is not empty, so numbers are written whatever their value.
    ItemWriter& Add(std::string_view name, int value) { return Add(name, std::to_string(value)); }
    ItemWriter& Add(std::string_view name, bool value) {
        // The explicit string_view matters: a plain const char* converts to bool in preference to
        // string_view, so this overload would call itself without end.
        return Add(name, std::string_view(WriteLayoutBool(value)));
    }
    std::string Text() const { return WriteCommaText(list_); }

  private:
    StringList list_;
};

} // namespace

std::string HexDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 2);
    // Works on whole pairs, so an odd last digit is ignored: "4A4" gives the single byte 0x4A.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = HexDigit(text[i]);
        int lo = HexDigit(text[i + 1]);
        // The bytes decoded before a bad pair are kept: "41G042" gives "A".
        if (hi < 0 || lo < 0)
            break;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

std::string WriteToolWindowLayout(const ToolWindowLayout& l) {
    return ItemWriter()
        .Add("Left", l.Left)
        .Add("Top", l.Top)
        .Add("Width", l.Width)
        .Add("Height", l.Height)
        .Add("Visible", l.Visible)
        .Add("Floating", l.Floating)
        .Text();
}

ToolWindowLayout ReadToolWindowLayout(std::string_view text) {
    StringList list = ReadCommaText(text);
    // The defaults passed below equal the member initializers of the struct, so an empty text
    // reads as a default layout; keep the two in step.
    ToolWindowLayout l;
    l.Left = ReadLayoutInt(GetValue(list, "Left"), 0);
    l.Top = ReadLayoutInt(GetValue(list, "Top"), 0);
    l.Width = ReadLayoutInt(GetValue(list, "Width"), 200);
    l.Height = ReadLayoutInt(GetValue(list, "Height"), 200);
    l.Visible = ReadLayoutBool(GetValue(list, "Visible"));
    l.Floating = ReadLayoutBool(GetValue(list, "Floating"));
    return l;
}

std::string WriteHostLayout(const HostLayout& l) {
    // DockedControls becomes a list inside the list: WriteNamedItems makes one text of it, which
    // is then a single value here.
    return ItemWriter()
        .Add("DockedControls", WriteNamedItems(l.DockedControls))
        .Add("ActivePage", l.ActivePage)
        .Add("Left", l.Left)
        .Add("Top", l.Top)
        .Add("Width", l.Width)
        .Add("Height", l.Height)
        .Add("TabPos", l.TabPos)
        .Add("Visible", l.Visible)
        .Add("Floating", l.Floating)
        .Text();
}

HostLayout ReadHostLayout(std::string_view text) {
    StringList list = ReadCommaText(text);
    HostLayout l;
    l.DockedControls = ReadNamedItems(GetValue(list, "DockedControls"));
    l.ActivePage = GetValue(list, "ActivePage");
    l.Left = ReadLayoutInt(GetValue(list, "Left"), 0);
    l.Top = ReadLayoutInt(GetValue(list, "Top"), 0);
    l.Width = ReadLayoutInt(GetValue(list, "Width"), 200);
    l.Height = ReadLayoutInt(GetValue(list, "Height"), 200);
    l.TabPos = ReadLayoutInt(GetValue(list, "TabPos"), 0);
    l.Visible = ReadLayoutBool(GetValue(list, "Visible"));
    l.Floating = ReadLayoutBool(GetValue(list, "Floating"));
    return l;
}

std::string WritePanelLayout(const PanelLayout& l) {
    // DockingData may hold arbitrary bytes; as hex it consists of 0-9 and A-F alone and cannot
    // clash with the separators of the lists around it.
    return ItemWriter()
        .Add("DockClients", WriteNamedItems(l.DockClients))
        .Add("Width", l.Width)
        .Add("Height", l.Height)
        .Add("iWidth", l.iWidth)
        .Add("DockingData", HexEncode(l.DockingData))
        .Text();
}

PanelLayout ReadPanelLayout(std::string_view text) {
    StringList list = ReadCommaText(text);
    PanelLayout l;
    l.DockClients = ReadNamedItems(GetValue(list, "DockClients"));
    l.Width = ReadLayoutInt(GetValue(list, "Width"), 200);
    l.Height = ReadLayoutInt(GetValue(list, "Height"), 200);
    l.iWidth = ReadLayoutInt(GetValue(list, "iWidth"), 200);
    l.DockingData = HexDecode(GetValue(list, "DockingData"));
    return l;
}

std::string WriteDockLayout(const DockLayout& l) {
    // Version goes in as a string_view because a bare "1" would choose the bool overload and be
    // stored as "TRUE".
    return ItemWriter()
        .Add("FloatingDockForms", WriteNamedItems(l.FloatingDockForms))
        .Add("PageControlHosts", WriteNamedItems(l.PageControlHosts))
        .Add("DockPanels", WriteNamedItems(l.DockPanels))
        .Add("OtherHosts", l.OtherHosts)
        .Add("Version", std::string_view("1"))
        .Text();
}

ReadDockLayoutResult ReadDockLayout(std::string_view text) {
    StringList list = ReadCommaText(text);
    ReadDockLayoutResult r;
    // The current format needs exactly "1". Any other text, an empty one included, is read as the
    // older format and leaves current false.
    if (GetValue(list, "Version") == "1") {
        r.current = true;
        r.layout.FloatingDockForms = ReadNamedItems(GetValue(list, "FloatingDockForms"));
        r.layout.PageControlHosts = ReadNamedItems(GetValue(list, "PageControlHosts"));
        r.layout.DockPanels = ReadNamedItems(GetValue(list, "DockPanels"));
        r.layout.OtherHosts = GetValue(list, "OtherHosts");
        return r;
    }
    // Items are moved out of the temporary list. The MainForm name matches in any letter case, and
    // if it occurs twice the later text wins.
    for (NamedText& item : ReadNamedItems(GetValue(list, "Floating"))) {
        if (SameTextAscii(item.name, "MainForm"))
            r.legacy.MainForm = item.text;
        else
            r.legacy.Floating.push_back(std::move(item));
    }
    static const char* const edgeNames[4] = {"Left", "Top", "Right", "Bottom"};
    for (size_t i = 0; i < 4; ++i) {
        LegacyEdge& edge = r.legacy.edges[i];
        // Set before the size test, so all four edges carry their name even when they have no
        // host.
        edge.edge = edgeNames[i];
        StringList items = ReadCommaText(GetValue(list, "pc" + edge.edge));
        // Three items or fewer are just the host's own numbers with no form behind them, so the
        // edge keeps its defaults and hasHost stays false.
        if (items.size() <= 3)
            continue;
        edge.hasHost = true;
        edge.Width = ReadLayoutInt(GetValue(items, "Width"), 200);
        edge.Height = ReadLayoutInt(GetValue(items, "Height"), 200);
        edge.TabIndex = ReadLayoutInt(GetValue(items, "TabIndex"), -1);
        // The numbers above are found by name, but forms are told apart by position alone: in
        // "Width=180,Height=300,TabIndex=1,A=x" only "A=x" becomes a form.
        for (size_t k = 3; k < items.size(); ++k) {
            size_t eq = items[k].find('=');
            if (eq == std::string::npos || eq == 0)
                continue;
            edge.Forms.push_back({items[k].substr(0, eq), items[k].substr(eq + 1)});
        }
    }
    return r;
}

} // namespace vantalo
