/*
 * Keeps the saved filter list in memory and mirrors it to the settings as encoded bytes.
 * Construction reads the stored value and decodes it, salvaging what it can of a partly unreadable
 * list. From then on the copy in memory is what gets consulted, and a change goes through
 * setFilters(), which replaces the list, signals and then writes. Typed text is turned into UTF-8
 * before it is compared or saved, since the entries hold UTF-8 strings.
 */
#include "Tinkerdesk/JSONFormatter/JSONSavedFilterStore.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QVariant>

#include <utility>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace {

QString settingsKey() {
    return QString::fromLatin1(SavedJSONFilters::settingsKey.data(),
                               static_cast<qsizetype>(SavedJSONFilters::settingsKey.size()));
}

std::string utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The stored list as text: data as written, or text given as a launch
// argument. A value of any other type is not a list.
std::optional<std::string> storedData(const vantrell::VantrellDefaults& defaults) {
    const QVariant value = defaults.value(settingsKey());
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    if (value.typeId() == QMetaType::QString) return utf8(value.toString());
    return std::nullopt;
}

}  // namespace

JSONSavedFilterStore& JSONSavedFilterStore::shared() {
    // A child of the application, so it goes before the settings it writes.
    static QPointer<JSONSavedFilterStore> instance;
    // The QPointer turns null when the application deletes its child, so a call under a later
    // application object makes a new store instead of returning a dangling one.
    if (!instance) {
        Q_ASSERT(QCoreApplication::instance());
        Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
        instance = new JSONSavedFilterStore(vantrell::VantrellDefaults::standard(), QCoreApplication::instance());
    }
    return *instance;
}

// Entries that decode() drops are not erased from the settings here; they stay stored until the
// next setFilters() overwrites the whole list.
JSONSavedFilterStore::JSONSavedFilterStore(vantrell::VantrellDefaults& defaults, QObject* parent)
    : QObject(parent), defaults_(defaults), filters_(decode(storedData(defaults))) {}

JSONSavedFilterStore::~JSONSavedFilterStore() = default;

void JSONSavedFilterStore::setFilters(std::vector<SavedJSONFilter> filters) {
    filters_ = std::move(filters);
    emit changed();
    // Encodes the member, not the argument, which has been moved from. If a slot of changed()
    // assigns another list, this outer call then writes that newer list again rather than the
    // older one.
    const std::string encoded = SavedJSONFilters::encode(filters_);
    defaults_.setValue(settingsKey(), QByteArray(encoded.data(), static_cast<qsizetype>(encoded.size())));
}

bool JSONSavedFilterStore::isSaved(JSONFilterKind kind, const QString& text) const {
    const std::string expression = utf8(text);
    // A view into expression, which must therefore stay alive through the loop. With ".a" saved
    // under jq, the text "  .a " matches under jq but not under JSONPath.
    const std::string_view trimmed = Unicode::trimmed(expression);
    for (const SavedJSONFilter& filter : filters_)
        if (filter.kind == kind && filter.expression == trimmed) return true;
    return false;
}

bool JSONSavedFilterStore::canSave(const QString& text) { return !Unicode::isBlank(utf8(text)); }

void JSONSavedFilterStore::toggle(JSONFilterKind kind, const QString& text) {
    if (!canSave(text)) return;
    const std::string expression = utf8(text);
    if (isSaved(kind, text)) {
        // The entry to remove is built from the trimmed text, the same form isSaved() has just
        // matched.
        setFilters(SavedJSONFilters::removing({kind, std::string(Unicode::trimmed(expression))}, filters_));
    } else {
        setFilters(SavedJSONFilters::adding({kind, expression}, filters_));
    }
}

QString JSONSavedFilterStore::title(const SavedJSONFilter& filter) {
    const std::string_view kind = rawValue(filter.kind);
    return QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size())) + QStringLiteral("  ") +
           QString::fromUtf8(filter.expression.data(), static_cast<qsizetype>(filter.expression.size()));
}

std::vector<SavedJSONFilter> JSONSavedFilterStore::decode(const std::optional<std::string>& data) {
    // The core reads a list with one unreadable entry as no list at all, and
    // the next save would then overwrite every good entry with it. An entry
    // written by a newer version or edited by hand costs only itself here.
    std::vector<SavedJSONFilter> strict = SavedJSONFilters::decode(data);
    // An empty strict result can mean an empty list or a rejected one, so stored data gets a
    // second, entry by entry reading. An empty array simply comes out empty again.
    if (!strict.empty() || !data) return strict;
    const auto parsed = JSONTool::parse(*data);
    if (!parsed || !parsed->isArray()) return {};
    std::vector<SavedJSONFilter> kept;
    for (const JSONValue& element : parsed->elements()) {
        // The limit counts kept entries, not elements read, so skipped ones take no place. Of
        // three objects with the kinds "jq", "xml" and "JSONPath", each with a string expression,
        // the first and third are kept in that order.
        if (kept.size() == SavedJSONFilters::maxCount) break;
        if (!element.isObject()) continue;
        const JSONValue* kind = element.find("kind");
        const JSONValue* expression = element.find("expression");
        if (!kind || !expression || !kind->isString() || !expression->isString()) continue;
        const std::optional<JSONFilterKind> filterKind = jsonFilterKind(kind->text());
        if (!filterKind) continue;
        kept.push_back({*filterKind, std::string(expression->text())});
    }
    return kept;
}

}  // namespace tinkerdesk

#include "moc_JSONSavedFilterStore.cpp"
