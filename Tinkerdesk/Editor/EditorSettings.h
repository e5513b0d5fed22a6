#pragma once
// The preferences every text editor shares: font size and family, the global
// line-number mode and soft wrap, per-pane overrides of those two, and the
// recently opened files. Each value is written to the defaults the moment it
// changes; every change that affects an editor's look is announced on
// changed(), so editors already on screen restyle at once.

#include <QFont>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>
#include <map>
#include <optional>
#include <string_view>

#include "TinkerdeskKit/Catalog/Tool.h"

class QKeyEvent;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

// Which editors show line numbers when neither a pane override nor the
// pane's explicit choice applies.
enum class LineNumberMode : unsigned char {
    formatAndConvert,  // editors of format and convert tools; none outside a tool
    all,
    off,
};
inline constexpr std::array<LineNumberMode, 3> allLineNumberModes = {
    LineNumberMode::formatAndConvert, LineNumberMode::all, LineNumberMode::off};
// "formatAndConvert", "all", "off"
std::string_view rawValue(LineNumberMode mode) noexcept;
std::optional<LineNumberMode> lineNumberModeFromRawValue(std::string_view text) noexcept;

class EditorSettings final : public QObject {
    Q_OBJECT

public:
    static inline const QString fontSizeKey = QStringLiteral("editor.fontSize");
    static inline const QString fontFamilyKey = QStringLiteral("editor.fontFamily");
    static inline const QString lineNumbersKey = QStringLiteral("editor.lineNumbers");
    static inline const QString wrapKey = QStringLiteral("editor.wrap");
    static inline const QString wrapOverridesKey = QStringLiteral("editor.wrapOverrides");
    static inline const QString lineNumberOverridesKey = QStringLiteral("editor.lineNumberOverrides");
    static inline const QString recentFilesKey = QStringLiteral("editor.recentFiles");

    static constexpr int maximumRecentFiles = 10;
    // The size that stands for "the user's size" in a pane's nominal size.
    static constexpr double nominalSize = 12;
    static constexpr int minimumScaledSize = 6;

    // The process's instance over the standard defaults, made on first use on
    // the GUI thread and kept until the process ends.
    static EditorSettings& shared();
    // Tests only: drops the shared instance, so the next shared() reads the
    // defaults again. Editors made before keep listening to the old one,
    // which is gone, so tests make their editors afterwards.
    static void resetSharedForTesting();

    // Reads every stored value once; later outside changes to these keys are
    // not picked up.
    explicit EditorSettings(vantrell::VantrellDefaults& defaults, QObject* parent = nullptr);
    ~EditorSettings() override;

    // Points, always within 9…24.
    double fontSize() const { return fontSize_; }
    // A size that is not finite becomes 12, any other is held within 9…24.
    void setFontSize(double size);
    // Empty: the desktop's monospaced font.
    const QString& fontFamily() const { return fontFamily_; }
    void setFontFamily(const QString& family);
    LineNumberMode lineNumbers() const { return lineNumbers_; }
    // Cancels every per-pane line-number override.
    void setLineNumbers(LineNumberMode mode);
    bool wrap() const { return wrap_; }
    // Cancels every per-pane wrap override; line-number overrides stay.
    void setWrap(bool wrap);

    const std::map<QString, bool>& wrapOverrides() const { return wrapOverrides_; }
    const std::map<QString, bool>& lineNumberOverrides() const { return lineNumberOverrides_; }
    void setLineNumberOverride(bool show, const QString& pane);
    void setWrapOverride(bool wrap, const QString& pane);

    // The font for editors at a scale (a pane's nominal size / 12): the size
    // rounded half away from zero, at least 6. Built once per size.
    QFont font(double scale = 1);

    // The zoom steps of the menu commands; each goes through setFontSize.
    void makeBigger();
    void makeSmaller();
    void makeActualSize();

    // Installs, once per process, the filter that gives Ctrl+= (whose "+"
    // needs Shift on many keyboards) the meaning of the Bigger command, and
    // Ctrl+- and Ctrl+0 theirs while an editor has the focus. The menu's own
    // shortcuts win when they exist: the filter only sees key presses that no
    // shortcut took.
    void startZoomShortcuts();
    bool zoomShortcutsStarted() const { return zoomFilter_ != nullptr; }
    // The filter's decision for one key press: true when it changed the size
    // and swallows the event.
    bool handleZoomKey(const QKeyEvent& event, bool editorFocused);

    // First rule that applies: the pane's stored override, the editor's
    // explicit choice, the global mode.
    bool lineNumbers(std::optional<Tool> tool, const QString& pane, std::optional<bool> explicitChoice) const;
    // The pane's stored override, else the explicit choice, else wrap().
    bool wraps(const QString& pane, std::optional<bool> explicitChoice) const;
    // The tool's raw value (or "app"), "/", the pane name (or "editor").
    static QString overrideKey(std::optional<Tool> tool, const std::optional<QString>& pane);

    // Newest first, at most 10, as absolute clean paths' URLs.
    const QList<QUrl>& recentFiles() const { return recentFiles_; }
    void noteRecentFile(const QUrl& url);
    void forgetRecentFile(const QUrl& url);
    void clearRecentFiles();

    // The installed fixed-pitch families, each once, sorted case-insensitively.
    static QStringList monospacedFamilies();

signals:
    // After every change of the font, the line numbers or the wrapping; the
    // new value is stored and written when it arrives.
    void changed();
    // After every change of the recent-files list (which changed() does not
    // announce).
    void recentFilesChanged();

private:
    void writeOverrides(const QString& key, const std::map<QString, bool>& overrides);
    void writeRecentFiles();

    vantrell::VantrellDefaults& defaults_;
    double fontSize_ = nominalSize;
    QString fontFamily_;
    LineNumberMode lineNumbers_ = LineNumberMode::formatAndConvert;
    bool wrap_ = true;
    QList<QUrl> recentFiles_;
    std::map<QString, bool> wrapOverrides_;
    std::map<QString, bool> lineNumberOverrides_;
    QObject* zoomFilter_ = nullptr;
    std::map<int, QFont> fontCache_;
};

}  // namespace tinkerdesk
