/*
 * Loads the named locale as an object of its own, copies its day and month names and formats into
 * a StrftimeLocale, and has LocaleFormatsFromStrftime convert them. The process's global locale
 * stays as it was.
 */
#include "app/platform/system_locale.h"

#include <langinfo.h>
#include <locale.h>

namespace vantalo {

LocaleFormats LocaleFormatsOfCLocale(const char* name) {
    locale_t loc = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name, static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0))
        return {};
    // UTF-8 locale texts stay UTF-8: they read back as UTF-8 wherever shown.
    auto text = [&](nl_item item) -> std::string {
        // The text belongs to the locale object, so it is copied before freelocale.
        const char* t = nl_langinfo_l(item, loc);
        return t ? std::string(t) : std::string();
    };
    StrftimeLocale texts;
    // DAY_1 and ABDAY_1 are Sunday, so index 0 is Sunday.
    for (int i = 0; i < 7; ++i) {
        texts.shortDayNames[i] = text(ABDAY_1 + i);
        texts.longDayNames[i] = text(DAY_1 + i);
    }
    for (int i = 0; i < 12; ++i) {
        texts.shortMonthNames[i] = text(ABMON_1 + i);
        texts.longMonthNames[i] = text(MON_1 + i);
    }
    texts.am = text(AM_STR);
    texts.pm = text(PM_STR);
    texts.dateFormat = text(D_FMT);
    texts.timeFormat = text(T_FMT);
    texts.timeFormatAmPm = text(T_FMT_AMPM);
    freelocale(loc);
    return LocaleFormatsFromStrftime(texts);
}

} // namespace vantalo
