// Date and time formats and the timestamp prefixes, with a fixed clock.
#include "core/chat/timestamp.h"

#include <gtest/gtest.h>

namespace vantalo {
namespace {

// Tuesday 15 December 2026, 09:05:03.007
constexpr DateTimeParts kMorning{2026, 12, 15, 9, 5, 3, 7};
// Sunday 1 March 2026, 21:40:59.123
constexpr DateTimeParts kEvening{2026, 3, 1, 21, 40, 59, 123};

// Only the names that the tests print are replaced. Both arrays count from zero, with Sunday first
// for days, so 2 is Tuesday and 11 is December. The "/" in shortDateFormat is not printed as such:
// it stands for dateSeparator, which makes it a dot.
LocaleFormats German() {
    LocaleFormats l;
    l.shortDateFormat = "dd/mm/yyyy";
    l.longDateFormat = "dddd, d. mmmm yyyy";
    l.shortTimeFormat = "hh:nn";
    l.longTimeFormat = "hh:nn:ss";
    l.dateSeparator = '.';
    l.timeSeparator = ':';
    l.longDayNames[2] = "Dienstag";
    l.longMonthNames[11] = "Dezember";
    return l;
}

TEST(FormatDateTime, Specifiers) {
    // A default LocaleFormats already holds the US texts that the table expects, such as
    // "12/15/2026" and "9:40 PM".
    const LocaleFormats us;
    struct {
        const char* format;
        DateTimeParts t;
        const char* text;
    } cases[] = {
        {"hh:nn:ss", kMorning, "09:05:03"},
        {"h:n:s", kMorning, "9:5:3"},
        {"hh:mm", kMorning, "09:05"},       // m after an hour means minutes
        {"hh mm", kMorning, "09 05"},
        {"hh x mm", kMorning, "09 x 12"},   // another letter between: month
        {"z zz zzz zzzz", kMorning, "7 07 007 007"},
        {"z", kEvening, "123"},
        {"d dd ddd dddd", kMorning, "15 15 Tue Tuesday"},
        {"d dd", kEvening, "1 01"},
        {"m mm mmm mmmm", kEvening, "3 03 Mar March"},
        {"yy yyyy y", kMorning, "26 2026 26"},
        {"h:nn am/pm", kEvening, "9:40 pm"},
        {"h:nn AM/PM", kMorning, "9:05 AM"},
        {"h a/p", kEvening, "9 p"},
        {"hh ampm", kEvening, "09 PM"},
        {"hh ampm", DateTimeParts{2026, 1, 1, 0, 0, 0, 0}, "12 AM"},
        {"hh ampm", DateTimeParts{2026, 1, 1, 12, 0, 0, 0}, "12 PM"},
        {"hh 'ampm'", kEvening, "21 ampm"},      // quoted: copied, and no 12-hour clock
        {"\"hh\" hh", kMorning, "hh 09"},
        {"'unclosed", kMorning, "unclosed"},
        {"aaa aaaa", kMorning, "Tue Tuesday"},
        {"a b", kMorning, "a b"},
        {"ddddd", kMorning, "12/15/2026"},
        {"dddddd", kMorning, "Tuesday, December 15, 2026"},
        {"t", kEvening, "9:40 PM"},
        {"tt", kEvening, "9:40:59 PM"},
        {"c", kEvening, "3/1/2026 9:40:59 PM"},
        {"c", DateTimeParts{2026, 3, 1, 0, 0, 0, 0}, "3/1/2026"},
        {"[hh:nn]", kMorning, "[09:05]"},
        {"", kMorning, ""},
    };
    // An am/pm mark changes the hour even though it stands after it: "hh ampm" turns 21 into "09
    // PM", and hours 0 and 12 both print as 12. The formatter therefore has to know of the mark
    // before it writes the hour.
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.format, c.t, us), c.text) << c.format;
}

TEST(FormatDateTime, LocaleSeparatorsAndFormats) {
    const LocaleFormats de = German();
    EXPECT_EQ(FormatDateTime("dd/mm/yy", kMorning, de), "15.12.26");
    EXPECT_EQ(FormatDateTime("ddddd", kMorning, de), "15.12.2026");
    EXPECT_EQ(FormatDateTime("dddddd", kMorning, de), "Dienstag, 15. Dezember 2026");
    // "c" is the short date, a blank and the long time. At exact midnight the time and its blank
    // are left out, as the US table shows.
    EXPECT_EQ(FormatDateTime("c", kMorning, de), "15.12.2026 09:05:03");
}

// ddddd, dddddd, t, tt and c pull in a locale format, which may itself hold such a specifier.
// Inside a pulled-in format they give nothing, else "tt!" as the long time would expand itself
// without end. Its "!" is plain text and stays.
TEST(FormatDateTime, NestedLocaleFormatsStopAfterOneLevel) {
    LocaleFormats l;
    l.shortDateFormat = "c";
    l.longTimeFormat = "tt!";
    EXPECT_EQ(FormatDateTime("ddddd", kMorning, l), " "); // "c" gives only its blank
    EXPECT_EQ(FormatDateTime("tt", kMorning, l), "!");
}

TEST(FormatDateTime, LocaleFromStrftimeFormats) {
    // The C locale: "%m/%d/%y" and "%H:%M:%S".
    StrftimeLocale texts;
    // The strftime codes are translated one by one, "%M" to "nn" and "%m" to "mm", which keeps
    // minutes and months apart. The short time has no source of its own: it is the long time
    // without its seconds.
    texts.dateFormat = "%m/%d/%y";
    texts.timeFormat = "%H:%M:%S";
    texts.timeFormatAmPm = "%I:%M:%S %p";
    texts.am = "AM";
    texts.pm = "PM";
    const LocaleFormats c = LocaleFormatsFromStrftime(texts);
    EXPECT_EQ(c.shortDateFormat, "mm/dd/yy");
    EXPECT_EQ(c.longTimeFormat, "hh:nn:ss");
    EXPECT_EQ(c.shortTimeFormat, "hh:nn");
    EXPECT_EQ(FormatDateTime("c", kEvening, c), "03/01/26 21:40:59");
    EXPECT_EQ(FormatDateTime("dddd mmmm", kMorning, c), "Tuesday December");
    // A locale writing the 12-hour clock in its plain time format takes its AM/PM one.
    texts.timeFormat = "%I:%M:%S";
    // "%I" without "%p" would print 9 in the morning and 9 in the evening alike, so the format
    // with the mark is used instead.
    EXPECT_EQ(LocaleFormatsFromStrftime(texts).longTimeFormat, "hh:nn:ss ampm");
    // No formats at all keep the defaults.
    EXPECT_EQ(LocaleFormatsFromStrftime({}).shortDateFormat, "M/d/yyyy");
}

// Days count from Sunday as 0 to Saturday as 6, the order in which longDayNames is indexed. A leap
// day and a date before 1900 are included.
TEST(FormatDateTime, DayOfWeek) {
    EXPECT_EQ(DayOfWeek(kMorning), 2);
    EXPECT_EQ(DayOfWeek(kEvening), 0);
    EXPECT_EQ(DayOfWeek({2000, 2, 29}), 2);
    EXPECT_EQ(DayOfWeek({1899, 12, 30}), 6);
}

TEST(Timestamp, PrefixesFollowTheSettings) {
    TimestampSettings s; // on, "hh:nn:ss", Text 2 default
    const LocaleFormats us;
    EXPECT_EQ(TimestampPrefix(s, kMorning, us), "<pcol=$00758C94>[09:05:03]</pcol> ");
    EXPECT_EQ(PlainTimestamp(s, kMorning, us), "[09:05:03] ");
    // A colour that has a name is written by name, so 0xFF gives "clRed", while the default colour
    // above has none and is written as hex.
    s.color = 0x000000FF;
    s.format = "hh:nn";
    EXPECT_EQ(TimestampPrefix(s, kEvening, us), "<pcol=clRed>[21:40]</pcol> ");

    // This overload reads the time from the clock and takes no locale. "ss" prints digits alone,
    // so the result does not hang on the machine's settings.
    const Clock clock = [] { return kMorning; };
    s.format = "ss";
    EXPECT_EQ(PlainTimestamp(s, clock), "[03] ");
    // When switched off, the prefix is wholly empty, without brackets or the closing blank, so
    // callers can put it before a line unconditionally.
    s.enabled = false;
    EXPECT_EQ(TimestampPrefix(s, clock), "");
    EXPECT_EQ(PlainTimestamp(s, kMorning, us), "");
}

} // namespace
} // namespace vantalo
