#pragma once
// The four small views the security screens share:
//  - SecurityValueLine: a result value in the code font, at most three
//    lines (truncated in the middle, copied whole), "—" while empty, with a
//    compact copy button; the screen's primary line answers Ctrl+Shift+C.
//  - SecuritySecretField: a masked field over a secret the model owns, with
//    a button that reveals it. Clearing the field drops its undo history, so
//    Ctrl+Z cannot bring a cleared secret back; the model's setter, handed
//    the empty text, wipes the secret it drops (wipeSecret).
//  - SecurityFieldLabel: the secondary-colour label of a form row, in a
//    column of fixed width, hidden from assistive technology (the control
//    beside it carries its own name).
//  - SecuritySwapButton: "Swap", which converts the output back.

#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"

class QFontMetrics;
class QLineEdit;

namespace tinkerdesk {

class CopyButton;

// The text shown for value in at most maxLines lines of width pixels: the
// value itself when it fits, else its start and end around "…".
QString middleElidedText(const QString& value, const QFontMetrics& metrics, int width, int maxLines);

class SecurityValueLine final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;
    static constexpr int maxLines = 3;

    SecurityValueLine(QString label, QString value, bool primary, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    const QString& value() const { return value_; }
    void setValue(const QString& value);
    void setLabel(const QString& label);
    bool isPrimary() const { return primary_; }

    QLabel* valueView() const { return valueView_; }
    CopyButton* copyButton() const { return copy_; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void refreshText();

    QString label_;
    QString value_;
    bool primary_;
    QLabel* valueView_;
    CopyButton* copy_;
};

class SecuritySecretField final : public QWidget {
    Q_OBJECT

public:
    SecuritySecretField(QString title, TextBinding text, QString prompt, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    bool isRevealed() const { return revealed_; }
    void setRevealed(bool revealed);

    QLineEdit* field() const { return field_; }
    ChromeButton* revealButton() const { return reveal_; }

public slots:
    // Shows the bound text again (connected to the model's changed()); a
    // field emptied this way forgets its undo history.
    void refresh();
    // Empties the field and the bound secret and masks the field again.
    void clearSecret();

private:
    void showText(const QString& text);

    QString title_;
    TextBinding text_;
    bool revealed_ = false;
    QLineEdit* field_;
    ChromeButton* reveal_;
};

class SecurityFieldLabel final : public QLabel {
    Q_OBJECT

public:
    SecurityFieldLabel(const QString& text, int width, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refreshColor();
};

class SecuritySwapButton final : public ChromeButton {
    Q_OBJECT

public:
    explicit SecuritySwapButton(std::function<void()> action, QWidget* parent = nullptr);

    // Disabled buttons take no clicks.
    void setDisabledState(bool disabled) { setEnabled(!disabled); }

private:
    std::function<void()> action_;
};

}  // namespace tinkerdesk
