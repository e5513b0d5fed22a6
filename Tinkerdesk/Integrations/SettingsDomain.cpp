/*
 * Moves settings between the live store, a settings archive and a file on disk. read() turns each
 * stored key into a typed value, while readArchive() checks and decodes a file whose content
 * apply() then writes to an import target. Global shortcuts, the sidebar layout and recipes do not
 * go in as raw keys but through the target's own setters. resetPortable() clears the store except
 * for the keys that isResettable() holds back.
 */
#include "Tinkerdesk/Integrations/SettingsDomain.h"

#include <QByteArray>
#include <QMetaType>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "Tinkerdesk/Integrations/ShortcutStoredForm.h"
#include "TinkerdeskKit/Platform/FileAccess.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk::SettingsDomain {

namespace {

std::string utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString qstring(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Only the exact lower-case words count, so "True" and "1" are not flags here.
std::optional<bool> booleanText(const QString& text) {
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return std::nullopt;
}

// The whole text must be one number that fits 64 bits: "42" passes, while "42px", "+42", " 42" and
// an empty text do not. Parsing does not depend on the locale.
std::optional<std::int64_t> integerText(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end) return std::nullopt;
    return value;
}

std::optional<double> doubleText(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan", so those are turned away by the finite test; "1e999"
    // already fails as out of range.
    if (text.empty() || error != std::errc() || last != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Reads a stored value as the type of its registered default. This settles what the text alone
// leaves open: "5" becomes 5.0 for a key registered as a double, and "42" stays text for one
// registered as a string. No result means the value does not fit that type, and typedValue() then
// judges by the stored type.
std::optional<DefaultsValue> asType(QMetaType::Type type, const QVariant& stored) {
    const QString text = stored.toString();
    switch (type) {
        case QMetaType::Bool:
            if (stored.typeId() == QMetaType::Bool) return DefaultsValue{stored.toBool()};
            if (const std::optional<bool> flag = booleanText(text)) return DefaultsValue{*flag};
            return std::nullopt;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
            if (const std::optional<std::int64_t> whole = integerText(utf8(text))) return DefaultsValue{*whole};
            return std::nullopt;
        case QMetaType::Double:
        case QMetaType::Float:
            if (const std::optional<double> number = doubleText(utf8(text))) return DefaultsValue{*number};
            return std::nullopt;
        case QMetaType::QString:
            if (stored.typeId() == QMetaType::QString) return DefaultsValue{utf8(text)};
            return std::nullopt;
        default: return std::nullopt;
    }
}

// The portability rule by the keys' shape alone: the platform's and the
// toolkit's own keys, window frames, split positions, history and session
// state. Exactly the keys no reset may touch (the archive's rule also keeps
// a few named keys out of files, which a reset still clears).
constexpr std::array<std::string_view, 10> privatePrefixes = {
    "NS", "Apple", "com.apple.", "AK", "SU", "WebKit", "vantrell.", "Vantrell", "_", "tinkerdesk.onboarding",
};
// Matched anywhere in the key, unlike the prefixes, so a key such as "tinkerdesk.session.tab" is
// held back too.
constexpr std::array<std::string_view, 4> privateInfixes = {"Window Frame", "SplitView", "history.", "session."};

// Whether the store keeps the key as written. It folds "\\" into "/",
// repeated slashes into one and drops them at either end, so "/vantrell.theme"
// would land on a key that never travels.
bool isStoredAsWritten(const QString& key) {
    return !key.isEmpty() && !key.contains(QLatin1Char('\\')) && !key.startsWith(QLatin1Char('/')) &&
           !key.endsWith(QLatin1Char('/')) && !key.contains(QLatin1String("//"));
}

}  // namespace

// The registered type is tried first, then the stored type. What has no typed form, such as a date
// or a number that is not finite, gives an empty value rather than an error.
DefaultsValue typedValue(const QVariant& stored, const QVariant& registered) {
    if (!stored.isValid()) return {};
    if (registered.isValid())
        if (std::optional<DefaultsValue> value = asType(static_cast<QMetaType::Type>(registered.typeId()), stored))
            return *value;
    switch (stored.typeId()) {
        case QMetaType::Bool: return DefaultsValue{stored.toBool()};
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong: return DefaultsValue{stored.toLongLong()};
        case QMetaType::ULongLong: {
            const qulonglong whole = stored.toULongLong();
            // A number above the signed 64-bit maximum would turn negative in the cast:
            // 9223372036854775808 would become the minimum. It gives an empty value instead.
            if (whole > static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max())) return {};
            return DefaultsValue{static_cast<std::int64_t>(whole)};
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const double number = stored.toDouble();
            return std::isfinite(number) ? DefaultsValue{number} : DefaultsValue{};
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = stored.toByteArray();
            return DefaultsValue{Bytes(reinterpret_cast<const Byte*>(bytes.constData()),
                                       reinterpret_cast<const Byte*>(bytes.constData()) + bytes.size())};
        }
        case QMetaType::QStringList: {
            DefaultsValue::List list;
            for (const QString& text : stored.toStringList()) list.push_back(DefaultsValue{utf8(text)});
            return DefaultsValue{std::move(list)};
        }
        case QMetaType::QVariantList: {
            DefaultsValue::List list;
            for (const QVariant& element : stored.toList()) {
                // One element that is not text rejects the whole list, so a list never arrives
                // with entries silently dropped. An empty list stays an empty list.
                if (element.typeId() != QMetaType::QString) return {};
                list.push_back(DefaultsValue{utf8(element.toString())});
            }
            return DefaultsValue{std::move(list)};
        }
        case QMetaType::QString: {
            const QString text = stored.toString();
            // Without a fitting registered type the text is tried from the narrowest form to the
            // widest: "true" is a flag, "12" an integer, "1e3" the number 1000. "2024-01-02"
            // passes the character test below but does not parse to its end, so it stays text.
            if (const std::optional<bool> flag = booleanText(text)) return DefaultsValue{*flag};
            const std::string bytes = utf8(text);
            if (const std::optional<std::int64_t> whole = integerText(bytes)) return DefaultsValue{*whole};
            // Only texts that look like decimals: "inf", "nan" and hex
            // floats stay texts.
            if (bytes.find_first_not_of("0123456789+-.eE") == std::string::npos)
                if (const std::optional<double> number = doubleText(bytes)) return DefaultsValue{*number};
            return DefaultsValue{bytes};
        }
        default: return {};
    }
}

// The way back from typedValue() for a value out of an archive. The last branch takes whatever the
// tests before it leave, as bytes, so a new alternative in the variant needs its own branch ahead
// of it.
QVariant storedValue(const SettingValue& setting) {
    return std::visit(
        [](const auto& v) -> QVariant {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) return QVariant(v);
            else if constexpr (std::is_same_v<T, std::int64_t>) return QVariant(static_cast<qlonglong>(v));
            else if constexpr (std::is_same_v<T, double>) return QVariant(v);
            else if constexpr (std::is_same_v<T, std::string>) return QVariant(qstring(v));
            else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                QStringList texts;
                texts.reserve(static_cast<qsizetype>(v.size()));
                for (const std::string& text : v) texts << qstring(text);
                return QVariant(texts);
            } else {
                return QVariant(QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size())));
            }
        },
        setting.value);
}

// Takes every stored key, private ones included, and keeps a key whose value has no typed form
// with an empty value. Choosing which keys may travel is not done here.
DefaultsDomain read(const vantrell::VantrellDefaults& store) {
    DefaultsDomain domain;
    for (const QString& key : store.storedKeys())
        domain.emplace(utf8(key), typedValue(store.storedValue(key), store.registeredValue(key)));
    return domain;
}

// The shortcuts that apply() looks for. A name missing from this list is not imported at all,
// because the general loop there skips every key with the shortcut prefix.
const QStringList& globalShortcutNames() {
    static const QStringList names = {QStringLiteral("quickPanel"), QStringLiteral("instantReplace"),
                                      QStringLiteral("compactOverlay")};
    return names;
}

// Merges rather than replaces: whatever the archive lacks, or holds in a form that cannot be read,
// stays as it is in the target. Plain keys are written first, then shortcuts, layout and recipes.
void apply(const SettingsArchive& archive, ImportTarget& target) {
    vantrell::VantrellDefaults& store = target.store();
    const QString& prefix = ShortcutStoredForm::settingsKeyPrefix;
    const QString layoutKey = qstring(SidebarLayout::defaultsKey);
    for (const auto& [name, setting] : archive.defaults) {
        const QString key = qstring(name);
        // Shortcuts and the layout are left to the steps below, so that they are decoded and
        // handed to their setters instead of landing in the store unchecked.
        if (!isStoredAsWritten(key) || key.startsWith(prefix) || key == layoutKey) continue;
        store.setValue(key, storedValue(setting));
    }

    for (const QString& name : globalShortcutNames()) {
        const auto entry = archive.defaults.find(utf8(prefix + name));
        if (entry == archive.defaults.end()) continue;
        // Text holds an encoded combination, and false means the shortcut was cleared. Text that
        // does not decode, true, or a value of another type leaves the current shortcut alone.
        if (const auto* text = std::get_if<std::string>(&entry->second.value)) {
            if (const std::optional<QKeyCombination> combination = ShortcutStoredForm::decode(qstring(*text)))
                target.setShortcut(name, *combination);
        } else if (const auto* flag = std::get_if<bool>(&entry->second.value); flag && !*flag) {
            target.setShortcut(name, std::nullopt);
        }
    }

    if (const auto entry = archive.defaults.find(std::string(SidebarLayout::defaultsKey));
        entry != archive.defaults.end()) {
        // The layout is taken only as bytes holding JSON; if it does not decode, the present
        // layout stays.
        if (const auto* bytes = std::get_if<Bytes>(&entry->second.value)) {
            const std::string_view json(reinterpret_cast<const char*>(bytes->data()), bytes->size());
            if (Expected<SidebarLayout, CatalogDecodingError> layout = decodeSidebarLayout(json))
                target.setLayout(std::move(*layout));
        }
    }

    // An archive without recipes must not wipe the saved ones, so it changes nothing. Otherwise
    // the merge starts from what the target holds now.
    if (!archive.recipes.empty()) {
        const std::vector<Recipe> saved = target.recipes();
        target.setRecipes(SettingsArchive::merge(saved, archive.recipes));
    }
}

// Global shortcuts are refused before the private keys are looked at. The matching heeds case and
// works on the key's start or any part of it: "NSWindow" is kept by its prefix and
// "tinkerdesk.history.limit" by its infix, while "tinkerdesk.fontSize" may be reset.
bool isResettable(const QString& key) {
    if (key.startsWith(ShortcutStoredForm::settingsKeyPrefix)) return false;
    const std::string name = utf8(key);
    for (std::string_view prefix : privatePrefixes)
        if (std::string_view(name).starts_with(prefix)) return false;
    for (std::string_view infix : privateInfixes)
        if (name.find(infix) != std::string::npos) return false;
    return true;
}

void resetPortable(vantrell::VantrellDefaults& store) {
    for (const QString& key : store.storedKeys())
        if (isResettable(key)) store.remove(key);
}

Expected<SettingsArchive, SettingsArchive::ImportError> readArchive(const std::filesystem::path& path) {
    using ImportError = SettingsArchive::ImportError;
    auto failure = [](int code) { return Unexpected(ImportError{FileAccess::errorText(code)}); };
    Expected<FileAccess::ReadableFile, FileAccess::SystemError> file = FileAccess::ReadableFile::open(path);
    if (!file) return failure(file.error().code);
    // The status comes from the opened file, not from the path, so the checks and the read concern
    // the same file even if the path is replaced meanwhile.
    const Expected<FileAccess::FileStatus, FileAccess::SystemError> status = file->status();
    if (!status) return failure(status.error().code);
    if (status->type != FileAccess::FileType::regular) return Unexpected(ImportError{"This isn't a Tinkerdesk settings file."});
    // A file of exactly maxBytes is still accepted; a larger one is refused before any of it is
    // read.
    if (status->size > static_cast<std::int64_t>(SettingsArchive::maxBytes))
        return Unexpected(ImportError{"The file is too large to be a Tinkerdesk settings file."});
    file->adviseSequential();
    // One byte more than the limit is asked for, so a file that grew after the size check comes
    // out as over the limit instead of being cut to a length that looks allowed.
    const Expected<Bytes, FileAccess::SystemError> bytes =
        file->read(SettingsArchive::maxBytes + 1, static_cast<std::uint64_t>(status->size));
    if (!bytes) return failure(bytes.error().code);
    return SettingsArchive::decode(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace tinkerdesk::SettingsDomain
