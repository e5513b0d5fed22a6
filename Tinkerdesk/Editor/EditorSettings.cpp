/*
 * Reads the stored editor preferences once at construction, accepting text forms of Booleans and
 * numbers, and from then on answers from memory. A setter changes its member, writes it to the
 * defaults and only then emits, so a listener that reads back gets the new value. Setting the
 * global line-number mode or wrap also drops the matching pane overrides, in memory and in the
 * store. Zoom key presses come in through a filter on the application and end in setFontSize(), as
 * the menu's zoom steps do. The recent files go their own way, with their own writer and signal.
 */
#include "Tinkerdesk/Editor/EditorSettings.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QSet>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Editor/EditorTextView.h"
#include "TinkerdeskKit/Files/EditorZoom.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

struct ModeEntry {
    LineNumberMode mode;
    std::string_view raw;
};
// Ties a mode to its stored text. rawValue() and lineNumberModeFromRawValue() both search it, so a
// mode without a row here would be written with the first row's text and read back as that mode.
constexpr std::array<ModeEntry, 3> modeTable{{
    {LineNumberMode::formatAndConvert, "formatAndConvert"},
    {LineNumberMode::all, "all"},
    {LineNumberMode::off, "off"},
}};

// Hands out the pointer by reference, so that shared() can fill it and resetSharedForTesting() can
// empty it again.
EditorSettings*& sharedInstance() {
    static EditorSettings* instance = nullptr;
    return instance;
}

// Settings files and launch arguments hand values back as text, so a stored
// Boolean may arrive as "true" or "YES"; anything else is not a Boolean.
std::optional<bool> readBool(const QVariant& value) {
    if (!value.isValid()) return std::nullopt;
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        // Spaces and case are ignored, so " YES " reads as true. A numeric variant holding 1 does
        // not get here and counts as no Boolean, while the text "1" does.
        const QString text = value.toString().trimmed().toLower();
        if (text == u"true" || text == u"yes" || text == u"1") return true;
        if (text == u"false" || text == u"no" || text == u"0") return false;
    }
    return std::nullopt;
}

std::optional<double> readNumber(const QVariant& value) {
    if (!value.isValid() || value.typeId() == QMetaType::Bool) return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok) return std::nullopt;
    return number;
}

// A dictionary of pane keys to Booleans, stored as a JSON object; one value
// that is not a Boolean spoils the whole dictionary.
std::map<QString, bool> readOverrides(const QVariant& value) {
    std::map<QString, bool> result;
    if (!value.isValid()) return result;
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            // Stricter than readBool(): the text "true" is no Boolean here and empties the result.
            if (it.value().typeId() != QMetaType::Bool) return {};
            result[it.key()] = it.value().toBool();
        }
        return result;
    }
    // Text that does not parse gives a null document, which is not an object, so damaged data
    // reads as no overrides.
    const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8());
    if (!document.isObject()) return {};
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isBool()) return {};
        result[it.key()] = it.value().toBool();
    }
    return result;
}

QList<QUrl> readRecentFiles(const QVariant& value) {
    QStringList paths;
    if (value.typeId() == QMetaType::QStringList) {
        paths = value.toStringList();
    } else if (value.isValid()) {
        const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8());
        // array() is empty when the document holds anything but an array. Unlike in
        // readOverrides(), an item of the wrong type is skipped alone and the other paths are
        // kept.
        for (const QJsonValue& item : document.array())
            if (item.isString()) paths.append(item.toString());
    }
    QList<QUrl> urls;
    for (const QString& path : paths)
        if (!path.isEmpty()) urls.append(QUrl::fromLocalFile(path));
    return urls;
}

// Gives two spellings of one location the same URL, so they can be compared: "/a/x/../b.txt"
// becomes "/a/b.txt". The work is done on the text alone; symbolic links are not followed.
QUrl standardized(const QUrl& url) {
    if (url.isLocalFile()) return QUrl::fromLocalFile(QDir::cleanPath(url.toLocalFile()));
    return url.adjusted(QUrl::NormalizePathSegments);
}

// Passes widget key presses to EditorSettings::handleZoomKey() and swallows those it acts on. It
// is a child of the settings object, so the plain pointer to it stays valid for the filter's life.
class ZoomKeyFilter final : public QObject {
public:
    explicit ZoomKeyFilter(EditorSettings* settings) : QObject(settings), settings_(settings) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter sits on the application, so events of objects that are not widgets arrive
        // here too and are passed on. The type check also makes the cast to QKeyEvent below valid.
        if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
            const bool editorFocused = qobject_cast<EditorTextView*>(QApplication::focusWidget()) != nullptr;
            if (settings_->handleZoomKey(*static_cast<QKeyEvent*>(event), editorFocused)) return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    EditorSettings* settings_;
};

}  // namespace

std::string_view rawValue(LineNumberMode mode) noexcept {
    for (const ModeEntry& entry : modeTable)
        if (entry.mode == mode) return entry.raw;
    return modeTable.front().raw;
}

std::optional<LineNumberMode> lineNumberModeFromRawValue(std::string_view text) noexcept {
    for (const ModeEntry& entry : modeTable)
        if (entry.raw == text) return entry.mode;
    return std::nullopt;
}

EditorSettings& EditorSettings::shared() {
    EditorSettings*& instance = sharedInstance();
    if (!instance) instance = new EditorSettings(vantrell::VantrellDefaults::standard());
    return *instance;
}

void EditorSettings::resetSharedForTesting() {
    EditorSettings*& instance = sharedInstance();
    delete instance;
    instance = nullptr;
}

EditorSettings::EditorSettings(vantrell::VantrellDefaults& defaults, QObject* parent)
    : QObject(parent), defaults_(defaults) {
    // A stored size goes through the same clamp as a new one, so 40 loads as 24. A missing or
    // unreadable size leaves the member's initial 12.
    if (const auto size = readNumber(defaults_.value(fontSizeKey))) fontSize_ = EditorZoom::clamp(*size);
    if (const QVariant family = defaults_.value(fontFamilyKey); family.typeId() == QMetaType::QString)
        fontFamily_ = family.toString();
    // A mode text that no table row knows falls back to formatAndConvert, the same mode a missing
    // value leaves in place.
    if (const auto mode = defaults_.string(lineNumbersKey))
        lineNumbers_ = lineNumberModeFromRawValue(mode->toStdString()).value_or(LineNumberMode::formatAndConvert);
    wrap_ = readBool(defaults_.value(wrapKey)).value_or(true);
    wrapOverrides_ = readOverrides(defaults_.value(wrapOverridesKey));
    lineNumberOverrides_ = readOverrides(defaults_.value(lineNumberOverridesKey));
    recentFiles_ = readRecentFiles(defaults_.value(recentFilesKey));
}

EditorSettings::~EditorSettings() {
    // The filter itself is deleted later, as a child, by the QObject destructor. qApp is null when
    // no application object exists any more.
    if (zoomFilter_ && qApp) qApp->removeEventFilter(zoomFilter_);
}

void EditorSettings::setFontSize(double size) {
    // The font cache can stay, since its keys are pixel sizes: a new size simply looks up another
    // entry.
    fontSize_ = EditorZoom::clamp(size);
    defaults_.setValue(fontSizeKey, fontSize_);
    emit changed();
}

void EditorSettings::setFontFamily(const QString& family) {
    fontFamily_ = family;
    // The cache is keyed by size alone, so fonts built for the previous family would otherwise
    // still be returned.
    fontCache_.clear();
    defaults_.setValue(fontFamilyKey, fontFamily_);
    emit changed();
}

void EditorSettings::setLineNumbers(LineNumberMode mode) {
    lineNumbers_ = mode;
    // The mode is stored as text, not as a number, so the order of the enumerators may change. The
    // length is passed along because a string_view need not end in a null character.
    defaults_.setValue(lineNumbersKey, QString::fromUtf8(rawValue(mode).data(), qsizetype(rawValue(mode).size())));
    // The overrides go before the signal, because lineNumbers() asks them first and a listener
    // would otherwise still get a pane's old choice. Removing the key as well keeps them from
    // returning at the next start.
    lineNumberOverrides_.clear();
    defaults_.remove(lineNumberOverridesKey);
    emit changed();
}

void EditorSettings::setWrap(bool wrap) {
    wrap_ = wrap;
    defaults_.setValue(wrapKey, wrap_);
    wrapOverrides_.clear();
    defaults_.remove(wrapOverridesKey);
    emit changed();
}

void EditorSettings::setLineNumberOverride(bool show, const QString& pane) {
    lineNumberOverrides_[pane] = show;
    writeOverrides(lineNumberOverridesKey, lineNumberOverrides_);
    emit changed();
}

void EditorSettings::setWrapOverride(bool wrap, const QString& pane) {
    wrapOverrides_[pane] = wrap;
    writeOverrides(wrapOverridesKey, wrapOverrides_);
    emit changed();
}

// Writes the whole map as one compact JSON text, the form readOverrides() parses. A single
// override for "app/editor" becomes {"app/editor":true}; an empty map becomes {}.
void EditorSettings::writeOverrides(const QString& key, const std::map<QString, bool>& overrides) {
    QJsonObject object;
    for (const auto& [pane, value] : overrides) object.insert(pane, value);
    defaults_.setValue(key, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

QFont EditorSettings::font(double scale) {
    // With a font size of 13, a scale of 10/12 gives 10.83 and so 11 pixels. With 9, a scale of
    // 0.5 gives 4.5, which rounds to 5 and is raised to 6.
    const int size = std::max(minimumScaledSize, static_cast<int>(std::lround(fontSize_ * scale)));
    if (const auto cached = fontCache_.find(size); cached != fontCache_.end()) return cached->second;
    QFont result;
    // A family that is not installed falls back to the monospaced font, while the stored name is
    // left as it is.
    if (!fontFamily_.isEmpty() && QFontDatabase::families().contains(fontFamily_)) {
        result = QFont(fontFamily_);
    } else {
        result = vantrell::VantrellType::monospacedFont();
    }
    result.setWeight(QFont::Normal);
    result.setItalic(false);
    result.setStyleHint(QFont::TypeWriter);
    // Sizes are design points, which are device-independent pixels here, as
    // in the kit's type scale.
    result.setPixelSize(size);
    fontCache_.emplace(size, result);
    return result;
}

void EditorSettings::makeBigger() { setFontSize(EditorZoom::bigger(fontSize_)); }
void EditorSettings::makeSmaller() { setFontSize(EditorZoom::smaller(fontSize_)); }
void EditorSettings::makeActualSize() { setFontSize(EditorZoom::standard); }

void EditorSettings::startZoomShortcuts() {
    // A repeated call changes nothing. Without an application object no filter is made, so a later
    // call can still install it.
    if (zoomFilter_ || !qApp) return;
    zoomFilter_ = new ZoomKeyFilter(this);
    qApp->installEventFilter(zoomFilter_);
}

bool EditorSettings::handleZoomKey(const QKeyEvent& event, bool editorFocused) {
    // Exactly Ctrl: with Shift, Alt, Meta or a keypad key the press belongs
    // to someone else.
    if (event.modifiers() != Qt::ControlModifier) return false;
    switch (event.key()) {
    case Qt::Key_Equal:
        // At the largest size the press would change nothing, so it is left to others. This key
        // works without an editor in focus, unlike the two below.
        if (fontSize_ >= EditorZoom::maximum) return false;
        makeBigger();
        return true;
    case Qt::Key_Minus:
        if (!editorFocused || fontSize_ <= EditorZoom::minimum) return false;
        makeSmaller();
        return true;
    case Qt::Key_0:
        if (!editorFocused || fontSize_ == EditorZoom::standard) return false;
        makeActualSize();
        return true;
    default:
        return false;
    }
}

bool EditorSettings::lineNumbers(std::optional<Tool> tool, const QString& pane,
                                 std::optional<bool> explicitChoice) const {
    // A stored false counts as a choice too, so it hides the numbers even when the mode is all.
    if (const auto found = lineNumberOverrides_.find(pane); found != lineNumberOverrides_.end()) return found->second;
    if (explicitChoice) return *explicitChoice;
    switch (lineNumbers_) {
    case LineNumberMode::all:
        return true;
    case LineNumberMode::off:
        return false;
    case LineNumberMode::formatAndConvert:
        // An editor outside a tool has no category to judge by.
        if (!tool) return false;
        const ToolCategory kind = category(*tool);
        return kind == ToolCategory::format || kind == ToolCategory::convert;
    }
    return false;
}

bool EditorSettings::wraps(const QString& pane, std::optional<bool> explicitChoice) const {
    if (const auto found = wrapOverrides_.find(pane); found != wrapOverrides_.end()) return found->second;
    return explicitChoice.value_or(wrap_);
}

// With neither a tool nor a pane the key is "app/editor". A pane that is given but empty is not
// replaced and yields "app/".
QString EditorSettings::overrideKey(std::optional<Tool> tool, const std::optional<QString>& pane) {
    QString key;
    if (tool) {
        const std::string_view raw = rawValue(*tool);
        key = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
    } else {
        key = QStringLiteral("app");
    }
    key += u'/';
    key += pane ? *pane : QStringLiteral("editor");
    return key;
}

void EditorSettings::noteRecentFile(const QUrl& url) {
    const QUrl entry = standardized(url);
    // Taking out the old entry first makes a reopened file move to the front instead of appearing
    // twice. Both sides are standardized, since entries read from the defaults were not.
    recentFiles_.removeIf([&](const QUrl& existing) { return standardized(existing) == entry; });
    recentFiles_.prepend(entry);
    while (recentFiles_.size() > maximumRecentFiles) recentFiles_.removeLast();
    writeRecentFiles();
}

void EditorSettings::forgetRecentFile(const QUrl& url) {
    const QUrl entry = standardized(url);
    recentFiles_.removeIf([&](const QUrl& existing) { return standardized(existing) == entry; });
    writeRecentFiles();
}

void EditorSettings::clearRecentFiles() {
    recentFiles_.clear();
    defaults_.remove(recentFilesKey);
    // This path does not go through writeRecentFiles(), so it has to announce the change itself.
    emit recentFilesChanged();
}

// Stores the list and then announces it, for noteRecentFile() and forgetRecentFile(); both rely on
// it for the signal.
void EditorSettings::writeRecentFiles() {
    QJsonArray paths;
    for (const QUrl& url : recentFiles_) paths.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
    defaults_.setValue(recentFilesKey, QString::fromUtf8(QJsonDocument(paths).toJson(QJsonDocument::Compact)));
    emit recentFilesChanged();
}

QStringList EditorSettings::monospacedFamilies() {
    QSet<QString> seen;
    QStringList families;
    for (const QString& family : QFontDatabase::families()) {
        // Names that begin with a dot are left out, as are proportional families and repeats.
        if (family.startsWith(u'.') || !QFontDatabase::isFixedPitch(family) || seen.contains(family)) continue;
        seen.insert(family);
        families.append(family);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(families.begin(), families.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return families;
}

}  // namespace tinkerdesk

#include "moc_EditorSettings.cpp"
