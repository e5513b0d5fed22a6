#pragma once
// The pieces the small find and path bars are drawn with, shared by the
// tree's bars and the editors' find bar so that every bar reads alike: a
// borderless icon button, a decorative symbol, and the rounded fill the
// bar lies on.

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QKeyEvent;
class QLineEdit;

#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

// A borderless icon-only button of the bars: the symbol in a 16 by 16
// square that is all hit area, in the secondary or tertiary text colour
// (the tertiary one while disabled, the accent while checked). label is the
// accessible name, help the tooltip.
class BarIconButton final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int side = 16;
    enum class Tone { secondary, tertiary };

    BarIconButton(QString symbol, QString label, QString help, Tone tone, std::function<void()> action,
                  QWidget* parent = nullptr);

    const QString& symbol() const { return symbol_; }
    QColor iconColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    Tone tone_;
};

// A symbol in a 16 by 16 square, in a theme colour resolved as it is drawn.
class BarSymbolView final : public QWidget {
public:
    BarSymbolView(QString symbol, vantrell::VantrellThemeToken tone, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString symbol_;
    vantrell::VantrellThemeToken tone_;
};

// The rounded fill a bar lies on: the text colour at fillOpacity, with a
// one-pixel border when one is given. Call from the bar's paintEvent.
void paintBarBackground(QWidget* bar, qreal radius, qreal fillOpacity, std::optional<QColor> border);

// The frameless search field of a find bar, in the small mono style on a
// transparent base (the bar draws the only border), with the bar filtering
// its events. Return steps to the next match and Shift-Return to the
// previous one, as its accessible description says.
QLineEdit* makeBarFindField(QWidget* bar, const QString& placeholder, const QString& accessibleName);

// For a bar's field: takes a shortcut override for Return, Enter or Escape,
// so the field answers those keys itself before any window shortcut or
// dialog button can take them. True when the event was taken.
bool claimBarFieldKeys(QEvent* event);

// What a find bar does with its field's events.
struct BarFindFieldActions {
    std::function<void(bool focused)> focusChanged;
    // Return or Enter: forward without Shift, backward with it.
    std::function<void(bool forward)> step;
    // Escape.
    std::function<void()> close;
    // Any other key press; true when it was taken.
    std::function<bool(const QKeyEvent& key)> otherKey;
};

// For a bar's event filter on its find field: the focus, the claimed keys
// (claimBarFieldKeys), and Return, Enter and Escape as actions says. True
// when the event was taken.
bool handleBarFindFieldEvent(QEvent* event, const BarFindFieldActions& actions);

// The input row of the one-line tools (colour, cron, number base,
// permissions): a field in the mono style showing text, handing each edit to
// edited, which the screen follows with its other controls on line.
struct MonoInputRow {
    QWidget* row = nullptr;
    QHBoxLayout* line = nullptr;
    QLineEdit* field = nullptr;
};
MonoInputRow makeMonoInputRow(QObject* context, const QString& text, std::function<void(const QString&)> edited,
                              int spacing = 8);

// A control with its label before it, as tool bars show their pickers: the
// label in the subheadline style, naming the control as its buddy, and the
// pair no wider than it needs.
QWidget* labelledControl(const QString& title, QWidget* control);

}  // namespace tinkerdesk
