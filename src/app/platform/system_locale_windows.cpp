#include "app/platform/system_locale.h"

#include "app/platform/windows_text.h"

#include <cctype>
#include <windows.h>

namespace vantalo {

namespace {

std::string Info(const wchar_t* locale, LCTYPE type) {
    wchar_t text[128] = {};
    const int n = GetLocaleInfoEx(locale, type, text, 128);
    return n > 1 ? Utf8FromWide(std::wstring(text, static_cast<size_t>(n - 1))) : std::string();
}

// Windows time pictures use H for the 24-hour clock and t/tt for the AM/PM
// marker; the timestamp format knows h (the clock follows AMPM) and AMPM.
std::string TimePicture(std::string picture) {
    std::string out;
    for (size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        if (c == 't') {
            while (i + 1 < picture.size() && picture[i + 1] == 't')
                ++i;
            out += "AMPM";
        } else if (c == 'H') {
            out += 'h';
        } else if (c == '\'') {
            // Quoted text is kept with its quotes.
            const size_t end = picture.find('\'', i + 1);
            out += picture.substr(i, end == std::string::npos ? std::string::npos : end - i + 1);
            if (end == std::string::npos)
                break;
            i = end;
        } else {
            out += c;
        }
    }
    return out;
}

char Separator(const std::string& picture, char fallback) {
    for (char c : picture)
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '\'' && c != ' ')
            return c;
    return fallback;
}

} // namespace

// The name is not used: Windows gives the user's own conventions.
LocaleFormats LocaleFormatsOfCLocale(const char*) {
    const wchar_t* user = LOCALE_NAME_USER_DEFAULT;
    LocaleFormats f;
    auto set = [&](std::string& field, LCTYPE type) {
        if (std::string v = Info(user, type); !v.empty())
            field = std::move(v);
    };
    set(f.shortDateFormat, LOCALE_SSHORTDATE);
    set(f.longDateFormat, LOCALE_SLONGDATE);
    if (std::string t = Info(user, LOCALE_STIMEFORMAT); !t.empty()) {
        f.longTimeFormat = TimePicture(t);
        // The short form: the long one less its seconds.
        std::string s = f.longTimeFormat;
        if (const size_t at = s.find(":ss"); at != std::string::npos)
            s.erase(at, 3);
        f.shortTimeFormat = s;
    }
    if (std::string t = Info(user, LOCALE_SSHORTTIME); !t.empty())
        f.shortTimeFormat = TimePicture(t);
    set(f.timeAMString, LOCALE_S1159);
    set(f.timePMString, LOCALE_S2359);
    f.dateSeparator = Separator(f.shortDateFormat, f.dateSeparator);
    f.timeSeparator = Separator(f.longTimeFormat, f.timeSeparator);
    // Windows counts the days from Monday, the formats from Sunday.
    for (int i = 0; i < 7; ++i) {
        const int day = i == 0 ? 6 : i - 1;
        set(f.shortDayNames[i], LOCALE_SABBREVDAYNAME1 + day);
        set(f.longDayNames[i], LOCALE_SDAYNAME1 + day);
    }
    for (int i = 0; i < 12; ++i) {
        set(f.shortMonthNames[i], LOCALE_SABBREVMONTHNAME1 + i);
        set(f.longMonthNames[i], LOCALE_SMONTHNAME1 + i);
    }
    return f;
}

} // namespace vantalo
