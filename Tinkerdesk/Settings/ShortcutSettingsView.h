#pragma once
// The "Shortcuts" tab of the settings: one recorder row for each of the
// three global shortcuts, each with a line on what it does, and the text
// services' section with the two command lines that reach them over the
// session bus, to bind to keys in the desktop's own keyboard settings.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;

namespace tinkerdesk {

class CopyButton;
class GlobalShortcuts;
class ShortcutRecorderRow;

namespace ShortcutSettingsText {
inline const QString servicesHeader = QStringLiteral("Services");
inline const QString servicesLabel = QString::fromUtf8("Inspect with Tinkerdesk \u00B7 Transform with Tinkerdesk");
inline const QString servicesNote =
    QStringLiteral("Callable from any app over D-Bus; bind them to keys in your desktop's keyboard settings.");
// The command a desktop key binding runs for the text service: the
// primary selection (what is selected anywhere) goes in as the text.
QString busCall(const QString& method);
}  // namespace ShortcutSettingsText

class ShortcutSettingsView final : public QWidget {
    Q_OBJECT

public:
    static inline const QString tabTitle = QStringLiteral("Shortcuts");
    static inline const QString tabSymbol = QStringLiteral("keyboard");
    static constexpr int minimumPageHeight = 440;

    // Over the application's registry.
    explicit ShortcutSettingsView(QWidget* parent = nullptr);
    explicit ShortcutSettingsView(GlobalShortcuts& registry, QWidget* parent = nullptr);

    // In the order of the registry's names.
    const std::vector<ShortcutRecorderRow*>& rows() const { return rows_; }
    ShortcutRecorderRow* row(const QString& name) const;
    // The text under each row, by the row's name.
    QLabel* note(const QString& name) const;
    CopyButton* inspectCallButton() const { return inspectCall_; }
    CopyButton* transformCallButton() const { return transformCall_; }

private:
    std::vector<ShortcutRecorderRow*> rows_;
    CopyButton* inspectCall_ = nullptr;
    CopyButton* transformCall_ = nullptr;
};

}  // namespace tinkerdesk
