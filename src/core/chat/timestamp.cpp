/*
 * Formats a date and time by a string of specifiers and a set of locale texts, and makes the time
 * prefixes of chat lines from that. FormatDateTime runs a Formatter, whose Append walks the
 * specifiers and calls itself where one stands for a whole locale format.
 * LocaleFormatsFromStrftime prepares such a set by translating strftime patterns into the same
 * specifiers; SetSystemLocaleFormats stores a set for the whole program. The prefix functions
 * return an empty string when timestamps are switched off.
 */
#include "core/chat/timestamp.h"

#include "core/app/local_time.h"

#include <chrono>
#include <cstring>
#include <ctime>

namespace vantalo {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool StartsNoCase(std::string_view s, std::size_t at, std::string_view what) {
    // Needs at <= s.size(), as the unsigned difference would wrap otherwise.
    if (s.size() - at < what.size()) return false;
    for (std::size_t i = 0; i < what.size(); ++i)
        if (Upper(s[at + i]) != Upper(what[i])) return false;
    return true;
}

// Pads with zeros but never cuts: 7 with two digits gives "07", 12 with one digit stays "12".
void AppendNumber(std::string& out, int value, int digits) {
    std::string n = std::to_string(value);
    if (static_cast<int>(n.size()) < digits) out.append(digits - n.size(), '0');
    out += n;
}

// Keeps references to the date parts and the locale, so both must outlive it. Nested Append calls
// write to the same out.
class Formatter {
public:
    Formatter(const DateTimeParts& t, const LocaleFormats& loc) : t_(t), loc_(loc) {}

    void Append(std::string_view f) {
        // Locale formats may name other locale formats; one level of that only.
        if (level_ >= 2) return;
        // Raised on entry and lowered on exit, so two locale formats side by side both run at the
        // second level. A locale format that names itself adds nothing at the third, which ends
        // the recursion.
        ++level_;
        // Both variables belong to one call: a nested locale format starts afresh and does not see
        // an hour that came before it.
        char lastToken = ' ';
        bool use12Hour = false;
        std::size_t i = 0;
        while (i < f.size()) {
            const char starter = f[i++];
            char token = Upper(starter);
            if (token >= 'A' && token <= 'Z') {
                // "hh:mm" means minutes in its second part: ":" is no letter and leaves lastToken
                // at H. The token is then remembered as N, so a further "mm" is the month again.
                if (token == 'M' && lastToken == 'H') token = 'N';
                lastToken = token;
            }
            // Takes the rest of a run and returns its length. It compares with the character as
            // written, so "Mm" is two runs of one.
            auto count = [&] {
                int n = 1;
                while (i < f.size() && f[i] == starter) {
                    ++i;
                    ++n;
                }
                return n;
            };
            switch (token) {
            case 'Y': {
                const int n = count();
                if (n <= 2)
                    AppendNumber(out, t_.year % 100, 2);
                else
                    AppendNumber(out, t_.year, 4);
                break;
            }
            case 'M': {
                const int n = count();
                // Guards the name lookup only, where month 0 would give index -1. The number forms
                // print the month as it is.
                const int m = (t_.month >= 1 && t_.month <= 12) ? t_.month : 1;
                if (n <= 2)
                    AppendNumber(out, t_.month, n);
                else if (n == 3)
                    out += loc_.shortMonthNames[m - 1];
                else
                    out += loc_.longMonthNames[m - 1];
                break;
            }
            case 'D': {
                const int n = count();
                if (n <= 2)
                    AppendNumber(out, t_.day, n);
                else if (n == 3)
                    out += loc_.shortDayNames[DayOfWeek(t_)];
                else if (n == 4)
                    out += loc_.longDayNames[DayOfWeek(t_)];
                else if (n == 5)
                    Append(loc_.shortDateFormat);
                else
                    Append(loc_.longDateFormat);
                break;
            }
            case 'H': {
                int n = count();
                // A 12-hour clock when an am/pm specifier follows before the next hour.
                bool quoted = false;
                // Looks ahead without moving i. The first "a" outside quotes decides: an am/pm
                // specifier there switches to the 12-hour clock, any other "a" leaves it as it
                // was.
                for (std::size_t p = i; p < f.size(); ++p) {
                    const char c = f[p];
                    if ((c == 'A' || c == 'a') && !quoted) {
                        if (StartsNoCase(f, p, "AM/PM") || StartsNoCase(f, p, "A/P") ||
                            StartsNoCase(f, p, "AMPM"))
                            use12Hour = true;
                        break;
                    }
                    if (c == 'H' || c == 'h') break;
                    if (c == '\'' || c == '"') quoted = !quoted;
                }
                int h = t_.hour;
                // Hour 0 becomes 12, 12 stays and 15 becomes 3. The flag is not cleared again, so
                // later hours in the same format follow it too.
                if (use12Hour) {
                    if (h == 0)
                        h = 12;
                    else if (h > 12)
                        h -= 12;
                }
                AppendNumber(out, h, n > 2 ? 2 : n);
                break;
            }
            case 'N': {
                const int n = count();
                AppendNumber(out, t_.minute, n > 2 ? 2 : n);
                break;
            }
            case 'S': {
                const int n = count();
                AppendNumber(out, t_.second, n > 2 ? 2 : n);
                break;
            }
            case 'Z': {
                const int n = count();
                // 7 milliseconds print as "7" for "z" and as "007" for "zzz" or longer runs.
                AppendNumber(out, t_.millisecond, n > 3 ? 3 : n);
                break;
            }
            case 'T': {
                const int n = count();
                Append(n == 1 ? loc_.shortTimeFormat : loc_.longTimeFormat);
                break;
            }
            case 'A': {
                // i already stands behind the letter, so p is the "a" itself. "AAAA" is tried
                // before "AAA", which would otherwise match its first three letters.
                const std::size_t p = i - 1;
                if (StartsNoCase(f, p, "AM/PM")) {
                    // The letters come from the format itself and keep their case: "am/PM" gives
                    // "am" before noon and "PM" from 12 on.
                    out.append(f.substr(t_.hour >= 12 ? p + 3 : p, 2));
                    i = p + 5;
                    use12Hour = true;
                } else if (StartsNoCase(f, p, "A/P")) {
                    out += f[t_.hour >= 12 ? p + 2 : p];
                    i = p + 3;
                    use12Hour = true;
                } else if (StartsNoCase(f, p, "AMPM")) {
                    out += t_.hour < 12 ? loc_.timeAMString : loc_.timePMString;
                    i = p + 4;
                    use12Hour = true;
                } else if (StartsNoCase(f, p, "AAAA")) {
                    out += loc_.longDayNames[DayOfWeek(t_)];
                    i = p + 4;
                } else if (StartsNoCase(f, p, "AAA")) {
                    out += loc_.shortDayNames[DayOfWeek(t_)];
                    i = p + 3;
                } else {
                    out += starter;
                }
                break;
            }
            case 'C': {
                // Called only to step over the run, so "ccc" does the same as "c".
                count();
                Append(loc_.shortDateFormat);
                // At exactly midnight the date stands alone. Milliseconds are not looked at.
                if (t_.hour != 0 || t_.minute != 0 || t_.second != 0) {
                    out += ' ';
                    Append(loc_.longTimeFormat);
                }
                break;
            }
            case '/':
                // A separator of 0 stands for none, and nothing is written.
                if (loc_.dateSeparator) out += loc_.dateSeparator;
                break;
            case ':':
                if (loc_.timeSeparator) out += loc_.timeSeparator;
                break;
            case '\'':
            case '"': {
                // Only the same kind of quote closes the text, so the other kind can stand inside
                // it; AppendLiteral relies on this to write a double quote. Without a closing
                // quote the rest of the format is literal.
                const std::size_t end = f.find(starter, i);
                const std::size_t stop = end == std::string_view::npos ? f.size() : end;
                out.append(f.substr(i, stop - i));
                i = stop == f.size() ? stop : stop + 1;
                break;
            }
            default:
                out += starter;
            }
        }
        --level_;
    }

    std::string out;

private:
    const DateTimeParts& t_;
    const LocaleFormats& loc_;
    int level_ = 0;
};

// --- the C library's locale formats, turned into ours ---

bool IsFormatLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The first literal separator of a strftime format ('/' in "%m/%d/%y").
char FirstSeparator(std::string_view f, char fallback) {
    for (std::size_t i = 0; i < f.size(); ++i) {
        // Steps over the flags to the conversion letter, which the loop's own ++i then passes. In
        // "%-d.%-m.%Y" the first character left to look at is the ".", and that is returned.
        if (f[i] == '%') {
            ++i;
            while (i < f.size() && (f[i] == '-' || f[i] == '_' || f[i] == '0' || f[i] == 'E' ||
                                    f[i] == 'O'))
                ++i;
            continue;
        }
        // Blanks and letters do not count, so "%d de %B" gives the fallback.
        if (f[i] != ' ' && !IsFormatLetter(f[i])) return f[i];
    }
    return fallback;
}

void AppendLiteral(std::string& out, char c, char dateSep, char timeSep) {
    // Writes a literal so that Append prints the same character again. With "." as the date
    // separator it is stored as "/", which Append turns back into ".". Letters, foreign separators
    // and quotes would act as specifiers there and are quoted instead.
    if (c == dateSep && c != 0) {
        out += '/';
    } else if (c == timeSep && c != 0) {
        out += ':';
    } else if (IsFormatLetter(c) || c == '/' || c == ':' || c == '\'') {
        out += '"';
        out += c;
        out += '"';
    } else if (c == '"') {
        out += "'\"'";
    } else {
        out += c;
    }
}

// strftime conversions to our specifiers; unknown ones are left out.
std::string FromStrftime(std::string_view f, char dateSep, char timeSep) {
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') {
            AppendLiteral(out, f[i], dateSep, timeSep);
            continue;
        }
        ++i;
        bool noPad = false;
        while (i < f.size() && (f[i] == '-' || f[i] == '_' || f[i] == '0' || f[i] == 'E' ||
                                f[i] == 'O')) {
            // Only "-" changes the result, by choosing the short specifier; the other flags are
            // skipped.
            noPad = noPad || f[i] == '-';
            ++i;
        }
        // A pattern that ends within a conversion keeps what was translated so far.
        if (i >= f.size()) break;
        switch (f[i]) {
        case 'd': out += noPad ? "d" : "dd"; break;
        case 'e': out += "d"; break;
        case 'm': out += noPad ? "m" : "mm"; break;
        case 'y': out += "yy"; break;
        case 'Y': out += "yyyy"; break;
        case 'b':
        case 'h': out += "mmm"; break;
        case 'B': out += "mmmm"; break;
        case 'a': out += "ddd"; break;
        case 'A': out += "dddd"; break;
        // Both hour conversions give the same letters. Append chooses the 12-hour clock by an
        // am/pm specifier later in the format, which %p, %P and %r supply.
        case 'H':
        case 'I': out += noPad ? "h" : "hh"; break;
        case 'k':
        case 'l': out += "h"; break;
        // "nn" means minutes wherever it stands, while "mm" would do so only after an hour.
        case 'M': out += "nn"; break;
        case 'S': out += "ss"; break;
        case 'p':
        case 'P': out += "ampm"; break;
        // The ":" here and the "/" in %D print as the locale's own separators.
        case 'T': out += "hh:nn:ss"; break;
        case 'R': out += "hh:nn"; break;
        case 'r': out += "hh:nn:ss ampm"; break;
        case 'D': out += "mm/dd/yy"; break;
        case 'F': out += "yyyy\"-\"mm\"-\"dd"; break;
        case 'n':
        case 't': out += ' '; break;
        case '%': out += '%'; break;
        default: break;
        }
    }
    return out;
}

std::string WithoutSeconds(std::string f) {
    // The forms with a separator are tried first, since removing a bare "ss" would leave the colon
    // behind. "hh:nn:ss ampm" becomes "hh:nn ampm".
    for (std::string_view s : {":ss", ".ss", "ss"}) {
        const std::size_t at = f.find(s);
        if (at != std::string::npos) {
            f.erase(at, s.size());
            break;
        }
    }
    return f;
}

// Day, month and year in the order of the short date.
std::string LongDateLike(std::string_view shortDate) {
    // A part that is not found has the position npos, the largest value, and so counts as last.
    // For "mm/dd/yyyy" the positions are d 3, m 0 and y 6, which picks the pattern with the month
    // first.
    const std::size_t d = shortDate.find_first_of("dD");
    const std::size_t m = shortDate.find_first_of("mM");
    const std::size_t y = shortDate.find_first_of("yY");
    if (y < m && y < d) return "dddd\", \"yyyy mmmm d";
    if (m < d) return "dddd\", \"mmmm d\", \"yyyy";
    return "dddd d mmmm yyyy";
}

} // namespace

int DayOfWeek(const DateTimeParts& t) {
    // Days from civil (proleptic Gregorian), 1970-01-01 being a Thursday.
    int y = t.year;
    // A month out of range counts as January. The result of the function runs from 0 for Sunday to
    // 6 for Saturday and is used as an index into the day names.
    const unsigned m = static_cast<unsigned>(t.month < 1 || t.month > 12 ? 1 : t.month);
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at its very end.
    y -= m <= 2;
    // Division cuts towards zero; taking off 399 first makes it round down for negative years.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + static_cast<unsigned>(t.day) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1 January 1970 the year is 1969, era 4, yoe 369 and doy 306. That makes doe 135080, and
    // 584388 + 135080 - 719468 is day 0.
    const long long days = static_cast<long long>(era) * 146097 + doe - 719468;
    const long long w = (days + 4) % 7;
    // The remainder of a negative number is negative in C++. Day -5 gives -1, and adding 7 makes
    // it 6, a Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

std::string FormatDateTime(std::string_view format, const DateTimeParts& t,
                           const LocaleFormats& locale) {
    Formatter f(t, locale);
    f.Append(format);
    // A member of a local object is not moved on return by itself; std::move saves the copy.
    return std::move(f.out);
}

LocaleFormats LocaleFormatsFromStrftime(const StrftimeLocale& texts) {
    LocaleFormats out;
    // An empty text leaves the default that LocaleFormats was built with.
    auto keep = [](std::string& field, const std::string& text) {
        if (!text.empty()) field = text;
    };
    for (int i = 0; i < 7; ++i) {
        keep(out.shortDayNames[i], texts.shortDayNames[i]);
        keep(out.longDayNames[i], texts.longDayNames[i]);
    }
    for (int i = 0; i < 12; ++i) {
        keep(out.shortMonthNames[i], texts.shortMonthNames[i]);
        keep(out.longMonthNames[i], texts.longMonthNames[i]);
    }
    std::string timeFmt = texts.timeFormat;
    // Locales that write the 12-hour clock say so in their plain time format.
    if (!texts.am.empty() && timeFmt.find("%p") == std::string::npos &&
        timeFmt.find("%r") == std::string::npos) {
        // Left as it is, "%I:%M" would become "hh:nn" and print the 24-hour clock, because only an
        // am/pm specifier makes Append count to 12.
        if (timeFmt.find("%I") != std::string::npos && !texts.timeFormatAmPm.empty())
            timeFmt = texts.timeFormatAmPm;
    }
    // Copied even when empty, unlike the names above: "ampm" then prints nothing.
    out.timeAMString = texts.am;
    out.timePMString = texts.pm;
    // Both separators must be known before either pattern is translated, as AppendLiteral compares
    // each literal with the two of them.
    out.dateSeparator = FirstSeparator(texts.dateFormat, '/');
    out.timeSeparator = FirstSeparator(timeFmt, ':');
    if (!texts.dateFormat.empty())
        out.shortDateFormat = FromStrftime(texts.dateFormat, out.dateSeparator, out.timeSeparator);
    if (!timeFmt.empty())
        out.longTimeFormat = FromStrftime(timeFmt, out.dateSeparator, out.timeSeparator);
    // These two are derived from the fields set above, so they also fit when a pattern was empty
    // and the default stayed.
    out.shortTimeFormat = WithoutSeconds(out.longTimeFormat);
    out.longDateFormat = LongDateLike(out.shortDateFormat);
    return out;
}

namespace {
// The local static is built on first use, so it is ready even when another static object asks for
// it. The setter assigns into this one object, and references handed out earlier see the new
// values.
LocaleFormats& SystemFormats() {
    static LocaleFormats formats;
    return formats;
}
} // namespace

const LocaleFormats& SystemLocaleFormats() { return SystemFormats(); }

void SetSystemLocaleFormats(const LocaleFormats& formats) { SystemFormats() = formats; }

DateTimeParts LocalNow() {
    using namespace std::chrono;
    // Read once for both the seconds and the milliseconds; two readings could fall on either side
    // of a full second.
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const std::tm tm = LocalCalendarTime(secs);
    DateTimeParts t;
    // std::tm counts years from 1900 and months from 0.
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.millisecond =
        static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return t;
}

std::string TimestampPrefix(const TimestampSettings& settings, const DateTimeParts& now,
                            const LocaleFormats& locale) {
    if (!settings.enabled) return {};
    // This is mark-up for ParseMarkup. There "</pcol>" sets the default colour and does not bring
    // back an earlier one, so the text behind the prefix has to set its own.
    return "<pcol=" + MarkupColor(settings.color) + ">[" +
           FormatDateTime(settings.format, now, locale) + "]</pcol> ";
}

std::string TimestampPrefix(const TimestampSettings& settings, const Clock& clock) {
    // Tested here as well, so that the clock is not asked when timestamps are off. An unassigned
    // clock means LocalNow.
    if (!settings.enabled) return {};
    return TimestampPrefix(settings, clock ? clock() : LocalNow());
}

std::string PlainTimestamp(const TimestampSettings& settings, const DateTimeParts& now,
                           const LocaleFormats& locale) {
    if (!settings.enabled) return {};
    // The same text and closing blank as in the mark-up form, without the colour tags, for output
    // that does not parse them.
    return "[" + FormatDateTime(settings.format, now, locale) + "] ";
}

std::string PlainTimestamp(const TimestampSettings& settings, const Clock& clock) {
    if (!settings.enabled) return {};
    return PlainTimestamp(settings, clock ? clock() : LocalNow());
}

} // namespace vantalo
