/*
 * Turns REGEDIT4 text into keys with typed values, and back again. Reading first joins wrapped hex
 * lines into logical lines, then walks them in order while holding the key that value lines belong
 * to, so a key line must come before its values and a later line can replace or delete what an
 * earlier one set. Errors leave through Fail as a RegFileError, so a caller gets the whole result
 * or none. Writing chooses a quoted, dword or hex form by type and content; the NUL it adds to a
 * hex text is the one reading takes off.
 */
#include "core/settings/reg_file.h"

#include "core/text/hex_digit.h"
#include "core/text/name_value.h"

#include <algorithm>
#include <cstdio>

namespace vantalo {

namespace {

constexpr std::string_view kHeader = "REGEDIT4";

// Being noreturn lets ReadQuoted end with this call instead of a return.
[[noreturn]] void Fail(size_t line, const std::string& what) {
    throw RegFileError("line " + std::to_string(line) + ": " + what);
}

// The result is a view into the argument's characters, so it must not outlive them.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A logical line with its first physical line number; hex data continues
// over lines ending in a backslash.
struct Line {
    // The joined text, without the backslashes that marked a continuation.
    std::string text;
    size_t number;
};

// Whether a value line holds hex data (the name skipped as a quoted text).
bool IsHexValueLine(std::string_view s) {
    size_t pos = 0;
    if (s.starts_with("@")) {
        pos = 1;
    } else if (s.starts_with("\"")) {
        // Follows the escape rule of ReadQuoted, so an escaped quote inside the name does not end
        // it early.
        for (pos = 1; pos < s.size() && s[pos] != '"'; ++pos)
            if (s[pos] == '\\' && pos + 1 < s.size() && (s[pos + 1] == '\\' || s[pos + 1] == '"'))
                ++pos;
        // Compares first, then steps over the closing quote. An unclosed name is not treated as
        // hex here; ReadQuoted reports it later.
        if (pos++ >= s.size())
            return false;
    } else {
        return false;
    }
    std::string_view rest = Trim(s.substr(pos));
    if (!rest.starts_with("="))
        return false;
    // Matches both "hex:" and "hex(2):"; ParseValueLine checks the full prefix.
    return Trim(rest.substr(1)).starts_with("hex");
}

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> out;
    size_t number = 0;
    bool continued = false;
    size_t pos = 0;
    while (pos < text.size()) {
        // CR, LF and the pair CR LF each end one line. Taking the pair as one keeps the numbers in
        // error messages equal to the physical lines.
        size_t end = text.find_first_of("\r\n", pos);
        std::string_view raw = text.substr(pos, end == std::string_view::npos ? end : end - pos);
        if (end == std::string_view::npos)
            pos = text.size();
        else
            pos = end +
                  ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        ++number;
        if (continued)
            out.back().text += Trim(raw);
        else
            out.push_back({std::string(raw), number});
        std::string& t = out.back().text;
        // Only a hex value can continue; a quoted text ending in a backslash
        // is that text's own character.
        continued = !t.empty() && t.back() == '\\' && IsHexValueLine(Trim(out.back().text));
        if (continued)
            t.pop_back();
    }
    return out;
}

// Reads a quoted text starting at s[pos] == '"'; leaves pos after the
// closing quote.
std::string ReadQuoted(std::string_view s, size_t& pos, size_t line) {
    std::string out;
    ++pos;
    while (pos < s.size()) {
        char c = s[pos++];
        if (c == '"')
            return out;
        // Only a backslash or a quote can be escaped. Before another character the backslash is
        // kept, so \t in the file reads as two characters.
        if (c == '\\' && pos < s.size() && (s[pos] == '\\' || s[pos] == '"'))
            c = s[pos++];
        out += c;
    }
    Fail(line, "unclosed quote");
}

std::string ReadHexBytes(std::string_view s, size_t line) {
    std::string out;
    s = Trim(s);
    // An empty list is valid and gives a value with no bytes, which is also what WriteHex produces
    // for one.
    if (s.empty())
        return out;
    size_t pos = 0;
    while (true) {
        while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t'))
            ++pos;
        // The length test comes first so that both digit reads stay inside the text.
        if (pos + 2 > s.size() || HexDigit(s[pos]) < 0 || HexDigit(s[pos + 1]) < 0)
            Fail(line, "bad hex byte");
        out += static_cast<char>(HexDigit(s[pos]) * 16 + HexDigit(s[pos + 1]));
        pos += 2;
        while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t'))
            ++pos;
        if (pos == s.size())
            return out;
        if (s[pos] != ',')
            Fail(line, "bad hex list");
        ++pos;
        // regedit ends a wrapped list with a comma before the backslash
        while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t'))
            ++pos;
        if (pos == s.size())
            return out;
    }
}

// Lowest byte first whatever the machine's byte order: 0x12345678 becomes 78 56 34 12.
std::string DwordBytes(std::uint32_t v) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
}

// The pointer leads into the vector, so adding or erasing a key can invalidate it. ParseRegFile
// sets its current key anew after either.
RegKey* FindKey(std::vector<RegKey>& keys, std::string_view path) {
    auto it = std::find_if(keys.begin(), keys.end(),
                           [&](const RegKey& k) { return SameTextAscii(k.path, path); });
    return it == keys.end() ? nullptr : &*it;
}

// A repeated name takes the later type and bytes but keeps the place and spelling of the first.
void PutValue(RegKey& key, RegEntry entry) {
    auto it = std::find_if(key.values.begin(), key.values.end(),
                           [&](const RegEntry& e) { return SameTextAscii(e.name, entry.name); });
    if (it == key.values.end()) {
        key.values.push_back(std::move(entry));
    } else {
        it->type = entry.type;
        it->bytes = std::move(entry.bytes);
    }
}

void RemoveValue(RegKey& key, std::string_view name) {
    std::erase_if(key.values, [&](const RegEntry& e) { return SameTextAscii(e.name, name); });
}

void ParseValueLine(RegKey& key, std::string_view s, size_t line) {
    RegEntry entry;
    size_t pos = 0;
    // The default value is held under an empty name, which WriteRegFile turns back into '@'.
    // Reading s[0] relies on the caller having skipped blank lines.
    if (s[0] == '@') {
        pos = 1;
    } else {
        entry.name = ReadQuoted(s, pos, line);
    }
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t'))
        ++pos;
    if (pos >= s.size() || s[pos] != '=')
        Fail(line, "\"=\" expected after the value name");
    std::string_view data = Trim(s.substr(pos + 1));
    // An unquoted minus deletes the value; the text "-" in quotes is ordinary data. Deleting a
    // name that is not there does nothing.
    if (data == "-") {
        RemoveValue(key, entry.name);
        return;
    }
    if (!data.empty() && data[0] == '"') {
        size_t p = 0;
        entry.type = kRegSz;
        entry.bytes = ReadQuoted(data, p, line);
        if (!Trim(data.substr(p)).empty())
            Fail(line, "text after the closing quote");
    } else if (data.starts_with("dword:")) {
        std::string_view digits = data.substr(6);
        // Eight hex digits fill 32 bits exactly, so the loop cannot overflow. Fewer are accepted:
        // dword:1f is 31.
        if (digits.empty() || digits.size() > 8)
            Fail(line, "bad dword");
        std::uint32_t v = 0;
        for (char c : digits) {
            int d = HexDigit(c);
            if (d < 0)
                Fail(line, "bad dword");
            v = v * 16 + static_cast<std::uint32_t>(d);
        }
        entry.type = kRegDword;
        entry.bytes = DwordBytes(v);
    } else if (data.starts_with("hex:")) {
        entry.type = kRegBinary;
        entry.bytes = ReadHexBytes(data.substr(4), line);
    } else if (data.starts_with("hex(")) {
        size_t close = data.find("):");
        // A close at 4 means "hex():", with no type digits at all.
        if (close == std::string_view::npos || close == 4)
            Fail(line, "bad hex type");
        std::uint32_t type = 0;
        for (char c : data.substr(4, close - 4)) {
            int d = HexDigit(c);
            // Checked before the next digit is added: a type above 0x0FFFFFFF times 16 would lose
            // its top bits.
            if (d < 0 || type > 0x0FFFFFFF)
                Fail(line, "bad hex type");
            type = type * 16 + static_cast<std::uint32_t>(d);
        }
        entry.type = type;
        entry.bytes = ReadHexBytes(data.substr(close + 2), line);
        // Texts carry one terminating NUL in hex form. Only that one goes: a
        // text holding NULs is written this way too, and must read back whole.
        if ((type == kRegSz || type == kRegExpandSz) && entry.bytes.ends_with('\0'))
            entry.bytes.pop_back();
        if (type == kRegDword && entry.bytes.size() != 4)
            Fail(line, "bad dword");
    } else {
        Fail(line, "unknown value form");
    }
    PutValue(key, std::move(entry));
}

bool NeedsHexForm(const std::string& text) {
    // The length is passed because a view made from the bare literal would stop at the NUL and
    // never search for it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
}

void WriteHex(std::string& out, size_t prefixLength, const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    // The name and type prefix counts towards the width of the first line.
    size_t column = prefixLength;
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        out += digits[b >> 4];
        out += digits[b & 15];
        column += 2;
        if (i + 1 < bytes.size()) {
            out += ',';
            ++column;
            // Breaks come only after a comma, so a byte is never split and the last one has no
            // backslash after it. A continuation line starts at column 2 and takes 3 per byte, so
            // it wraps after 25 bytes, at column 77.
            if (column > 76) {
                out += "\\\n  ";
                column = 2;
            }
        }
    }
}

void WriteQuoted(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
}

} // namespace

std::vector<RegKey> ParseRegFile(std::string_view text) {
    // A UTF-8 byte order mark would otherwise make the header comparison fail.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<Line> lines = SplitLines(text);
    std::vector<RegKey> keys;
    RegKey* current = nullptr;
    bool header = false;
    for (const Line& l : lines) {
        std::string_view s = Trim(l.text);
        if (s.empty() || s[0] == ';')
            continue;
        // Blank lines and comments may come before the header, but nothing else.
        if (!header) {
            if (s != kHeader)
                Fail(l.number, "the file does not start with REGEDIT4");
            header = true;
            continue;
        }
        if (s[0] == '[') {
            if (s.back() != ']' || s.size() < 3)
                Fail(l.number, "bad key line");
            std::string_view path = s.substr(1, s.size() - 2);
            if (path[0] == '-') {
                path.remove_prefix(1);
                std::erase_if(keys, [&](const RegKey& k) { return SameTextAscii(k.path, path); });
                // The erase may have removed or moved the current key. Values that follow are
                // refused until another key line names their key.
                current = nullptr;
                continue;
            }
            // A key that appears again, in any letter case, continues the first one.
            current = FindKey(keys, path);
            if (!current) {
                keys.push_back({std::string(path), {}});
                current = &keys.back();
            }
            continue;
        }
        if (s[0] != '"' && s[0] != '@')
            Fail(l.number, "a value name in quotes expected");
        if (!current)
            Fail(l.number, "a value outside of any key");
        ParseValueLine(*current, s, l.number);
    }
    if (!header)
        Fail(lines.empty() ? 1 : lines.back().number, "the file does not start with REGEDIT4");
    return keys;
}

std::string WriteRegFile(const std::vector<RegKey>& keys) {
    std::string out(kHeader);
    out += "\n\n";
    for (const RegKey& key : keys) {
        out += '[';
        out += key.path;
        out += "]\n";
        for (const RegEntry& e : key.values) {
            // Marks where this value's line begins, so that WriteHex knows how wide the prefix is.
            size_t start = out.size();
            if (e.name.empty())
                out += '@';
            else
                WriteQuoted(out, e.name);
            out += '=';
            if (e.type == kRegSz && !NeedsHexForm(e.bytes)) {
                WriteQuoted(out, e.bytes);
            } else if (e.type == kRegDword && e.bytes.size() == 4) {
                // Undoes DwordBytes, from the highest byte down. The unsigned cast keeps bytes
                // from 0x80 up from being added as negative numbers.
                std::uint32_t v = 0;
                for (int i = 3; i >= 0; --i)
                    v = v * 256 + static_cast<unsigned char>(e.bytes[i]);
                char buf[16];
                std::snprintf(buf, sizeof buf, "dword:%08x", v);
                out += buf;
            } else {
                std::string bytes = e.bytes;
                // Puts back the NUL that ParseValueLine strips, so a text that itself ends in NUL
                // keeps its own.
                if (e.type == kRegSz || e.type == kRegExpandSz)
                    bytes += '\0';
                if (e.type == kRegBinary) {
                    out += "hex:";
                } else {
                    char buf[24];
                    std::snprintf(buf, sizeof buf, "hex(%x):", e.type);
                    out += buf;
                }
                WriteHex(out, out.size() - start, bytes);
            }
            out += '\n';
        }
        out += '\n';
    }
    return out;
}

} // namespace vantalo
