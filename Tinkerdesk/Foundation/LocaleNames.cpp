/*
 * Uses Qt's own language and territory name, except for the C locale, which Qt names just "C".
 */
#include "Tinkerdesk/Foundation/LocaleNames.h"

#include <QLocale>

namespace tinkerdesk::LocaleNames {

std::string icuLocaleName(const QLocale& locale) {
    if (locale.language() == QLocale::C) return "en_US_POSIX";
    return locale.name().toStdString();
}

}  // namespace tinkerdesk::LocaleNames
