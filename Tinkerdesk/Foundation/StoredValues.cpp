/*
 * Reads settings out of VantrellDefaults as typed values and works out the application's data
 * folder. The readers share one path: fetch the QVariant, give up when it is invalid, then branch
 * on the stored type, because QVariant's own conversions accept far more than a setting should.
 * The sidebar layout is fetched the same way, but its bytes go to decodeSidebarLayout, which
 * decides whether they are usable.
 */
#include "Tinkerdesk/Foundation/StoredValues.h"

#include <QByteArray>
#include <QDir>
#include <QLocale>
#include <QVariant>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "TinkerdeskKit/Support/HomeFolderPath.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

std::filesystem::path applicationSupportFolder() {
    std::filesystem::path base;
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
        std::filesystem::path candidate(dataHome);
        if (candidate.is_absolute()) base = candidate;
    }
    if (base.empty()) {
        // An empty HOME counts as unset: joined to an empty path, the result would be
        // .local/share/Tinkerdesk, relative to the working directory.
        const char* home = std::getenv("HOME");
        const std::filesystem::path homePath =
            home && *home ? std::filesystem::path(home) : std::filesystem::path(QDir::homePath().toStdString());
        base = homePath / ".local" / "share";
    }
    return base / "Tinkerdesk";
}

bool storedBool(const vantrell::VantrellDefaults& defaults, const QString& key, bool fallback) {
    const QVariant value = defaults.value(key);
    if (!value.isValid()) return fallback;
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    // Text is compared by hand below because QVariant::toBool takes nearly any non-empty text as
    // true, "NO" included.
    if (value.typeId() != QMetaType::QString) return fallback;
    const QString text = value.toString();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("NO"), Qt::CaseInsensitive) == 0)
        return false;
    return fallback;
}

bool storedBool(const QString& key, bool fallback) {
    return storedBool(vantrell::VantrellDefaults::standard(), key, fallback);
}

std::int64_t storedInt(const vantrell::VantrellDefaults& defaults, const QString& key, std::int64_t fallback) {
    const QVariant value = defaults.value(key);
    if (!value.isValid()) return fallback;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short: return value.toLongLong();
    case QMetaType::ULongLong: {
        const qulonglong number = value.toULongLong();
        // Tested before the cast: 9223372036854775808, one past INT64_MAX, would come out
        // negative.
        if (number > static_cast<qulonglong>(INT64_MAX)) return fallback;
        return static_cast<std::int64_t>(number);
    }
    case QMetaType::QString: {
        const QByteArray text = value.toString().trimmed().toLatin1();
        const char* begin = text.constData();
        const char* end = begin + text.size();
        // from_chars reads a minus sign but no plus, so a plus is stepped over: " +12 " is trimmed
        // to "+12", parsed as "12" and gives 12.
        if (begin != end && *begin == '+') ++begin;
        std::int64_t number = 0;
        const auto [stop, error] = std::from_chars(begin, end, number);
        // The whole text must be used up: "1.5" stops at the point and "42px" at the p, so both
        // give the fallback. A number past 64 bits sets error instead.
        if (error != std::errc() || stop != end || begin == end) return fallback;
        return number;
    }
    default: return fallback;
    }
}

double storedDouble(const vantrell::VantrellDefaults& defaults, const QString& key, double fallback) {
    const QVariant value = defaults.value(key);
    if (!value.isValid()) return fallback;
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Float:
    // Integers beyond 2^53 may be rounded here: 9007199254740993 becomes 9007199254740992.
    case QMetaType::Double: number = value.toDouble(); break;
    case QMetaType::QString: {
        bool ok = false;
        number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
        // A failed parse returns 0, so only ok tells bad text from a stored "0".
        if (!ok) return fallback;
        break;
    }
    default: return fallback;
    }
    // Catches a stored floating infinity or NaN as well as the texts "inf" and "nan", which parse
    // without an error.
    return std::isfinite(number) ? number : fallback;
}

QString storedString(const vantrell::VantrellDefaults& defaults, const QString& key, const QString& fallback) {
    const QVariant value = defaults.value(key);
    // Without the type test, toString would turn a stored number 5 into the text "5".
    if (!value.isValid() || value.typeId() != QMetaType::QString) return fallback;
    return value.toString();
}

QString abbreviatedHomePath(const QString& path, const QString& home) {
    // The std::string arguments select the overload from HomeFolderPath.h, which does the work;
    // the text crosses as UTF-8 both ways.
    return QString::fromStdString(tinkerdesk::abbreviatedHomePath(path.toStdString(), home.toStdString()));
}

QString abbreviatedHomePath(const QString& path) { return abbreviatedHomePath(path, QDir::homePath()); }

std::optional<std::string> storedText(const vantrell::VantrellDefaults& defaults, const QString& key) {
    const QVariant value = defaults.value(key);
    if (!value.isValid() || value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString().toStdString();
}

SidebarLayout loadSidebarLayout(const vantrell::VantrellDefaults& defaults) {
    const QVariant stored = defaults.value(QString::fromUtf8(SidebarLayout::defaultsKey));
    if (!stored.isValid()) return SidebarLayout::defaultLayout();
    const QByteArray data =
        stored.typeId() == QMetaType::QByteArray ? stored.toByteArray() : stored.toString().toUtf8();
    // The view borrows data's bytes, so data has to stay alive through the decoding.
    auto decoded = decodeSidebarLayout(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    if (!decoded) return SidebarLayout::defaultLayout();
    return std::move(*decoded);
}

SidebarLayout loadSidebarLayout() { return loadSidebarLayout(vantrell::VantrellDefaults::standard()); }

}  // namespace tinkerdesk
