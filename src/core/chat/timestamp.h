#pragma once
// Date and time formatting with the format specifiers of the "Format:"
// setting, and the timestamp prefixes that start nearly every chat line.
#include "core/chat/colors.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace vantalo {

struct DateTimeParts {
    int year = 1899;
    int month = 12; // 1-12
    int day = 30;   // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// 0 = Sunday.
int DayOfWeek(const DateTimeParts& t);

// What the locale specifiers ("c", "t", "ddddd", "ampm", ":" ...) stand for.
// The defaults are those of an English (US) desktop.
struct LocaleFormats {
    std::string shortDateFormat = "M/d/yyyy";
    std::string longDateFormat = "dddd, MMMM d, yyyy";
    std::string shortTimeFormat = "h:mm AMPM";
    std::string longTimeFormat = "h:mm:ss AMPM";
    std::string timeAMString = "AM";
    std::string timePMString = "PM";
    char dateSeparator = '/';
    char timeSeparator = ':';
    std::array<std::string, 12> shortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> longMonthNames{"January", "February", "March",     "April",
                                               "May",     "June",     "July",      "August",
                                               "September", "October", "November", "December"};
    std::array<std::string, 7> shortDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 7> longDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
};

// The formats of the user's locale: the defaults until the program sets
// what the platform reports (app/platform/system_locale.h).
const LocaleFormats& SystemLocaleFormats();
void SetSystemLocaleFormats(const LocaleFormats& formats);

// A locale as the C library describes it: names as it gives them and strftime
// formats ("%m/%d/%y"). Empty texts keep the defaults.
struct StrftimeLocale {
    std::array<std::string, 7> shortDayNames, longDayNames;
    std::array<std::string, 12> shortMonthNames, longMonthNames;
    std::string am, pm;
    std::string dateFormat, timeFormat, timeFormatAmPm;
};
LocaleFormats LocaleFormatsFromStrftime(const StrftimeLocale& texts);

// Formats a date and time. Specifiers: h hh n nn s ss z zzz d dd ddd dddd
// ddddd dddddd m mm mmm mmmm yy yyyy am/pm a/p ampm c t tt : / and quoted text.
std::string FormatDateTime(std::string_view format, const DateTimeParts& t,
                           const LocaleFormats& locale);

// The current local date and time.
DateTimeParts LocalNow();
using Clock = std::function<DateTimeParts()>;

// The settings the prefixes depend on ("Timestamps", "Format:", "Text 2").
struct TimestampSettings {
    bool enabled = true;
    std::string format = "hh:nn:ss";
    TColor color = 0x00758C94;
};

// "<pcol=" colour ">[" time "]</pcol> ", or empty when timestamps are off.
std::string TimestampPrefix(const TimestampSettings& settings, const DateTimeParts& now,
                            const LocaleFormats& locale = SystemLocaleFormats());
std::string TimestampPrefix(const TimestampSettings& settings, const Clock& clock = LocalNow);

// "[" time "] ", or empty when timestamps are off.
std::string PlainTimestamp(const TimestampSettings& settings, const DateTimeParts& now,
                           const LocaleFormats& locale = SystemLocaleFormats());
std::string PlainTimestamp(const TimestampSettings& settings, const Clock& clock = LocalNow);

} // namespace vantalo
