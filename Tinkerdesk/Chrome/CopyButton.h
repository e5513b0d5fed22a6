#pragma once
// The one copy-to-clipboard control of the application: output pane
// headers, value rows and many screens use it. It copies its text with the
// privacy markers the pasteboard decides for it (never transient), announces
// "Copied" to assistive technologies, and reads
// "Copied" (a checkmark when compact) for 1.2 s after each copy. Each copy
// schedules its own return to "Copy"; an earlier one is not cancelled, so a
// second copy within 1.2 s ends its feedback early.
//
// The button is a chrome button: in a pane header it has the chrome look;
// value rows give it the borderless look.

#include <QString>

#include <functional>
#include <optional>

#include "Tinkerdesk/Chrome/PaneHeader.h"

namespace tinkerdesk {

class CopyButton final : public ChromeButton {
    Q_OBJECT

public:
    static constexpr int copiedDurationMs = 1200;

    // compact: the symbol alone. axName: the name spoken after "Copy".
    // shortcut: Ctrl+Shift+C triggers the button, and its help says so.
    // onCopy: run after each copy that reached the clipboard.
    explicit CopyButton(QString text, bool compact = false, std::optional<QString> axName = std::nullopt,
                        bool shortcut = false, std::function<void()> onCopy = {}, QWidget* parent = nullptr);

    // The text to copy; the button is disabled while it is empty.
    const QString& copyText() const { return copyText_; }
    void setCopyText(const QString& text);
    const std::optional<QString>& axName() const { return axName_; }
    void setAxName(std::optional<QString> name);
    bool isCompact() const { return !showsTitle(); }
    bool hasShortcut() const { return hasShortcut_; }
    void setOnCopy(std::function<void()> onCopy) { onCopy_ = std::move(onCopy); }
    // Copies marked concealed whatever the pasteboard decides (secrets and
    // the codes made from them).
    bool isConcealed() const { return concealed_; }
    void setConcealed(bool concealed) { concealed_ = concealed; }

    bool isCopied() const { return copied_; }

    // "Copy to clipboard", with the shortcut as the desktop writes it when
    // the button has one.
    static QString helpText(bool shortcut);
    // The accessible name for a state: "Copied", else "Copy" and the name.
    static QString accessibleLabel(bool copied, const std::optional<QString>& axName);

public slots:
    // What a click does; nothing while the text is empty.
    void copy();

signals:
    // After each copy that reached the clipboard.
    void didCopy();
    void copiedChanged(bool copied);

private:
    void setCopied(bool copied);
    void refresh();

    QString copyText_;
    std::optional<QString> axName_;
    bool hasShortcut_;
    std::function<void()> onCopy_;
    bool copied_ = false;
    bool concealed_ = false;
};

}  // namespace tinkerdesk
