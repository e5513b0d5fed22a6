#pragma once
// Small shared views for results and feedback: a labelled value with its
// copy button, an engine's error message inline, the "Working…" label of a
// running computation, a clock that updates its content once a second while
// its window is on screen, and the switch between icon-only and
// icon-with-title labels.

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class QTimer;
class QToolButton;

namespace tinkerdesk {

class ChromeButton;
class CopyButton;
class WindowVisibilityReader;

// One labelled value: the label in the secondary colour, right-aligned in a
// column of exactly labelWidth (rows given the same width line their values
// up), the value in the code font taking the rest of the row, selectable,
// "—" when empty; then a compact borderless copy button named after the
// label, which copies the raw value and is disabled while it is empty.
class ValueRow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;
    static inline const QString emptyValue = QStringLiteral("\u2014");

    ValueRow(QString label, QString value, int labelWidth, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    const QString& value() const { return value_; }
    void setValue(const QString& value);
    int labelWidth() const { return labelWidth_; }

    QLabel* labelView() const { return labelView_; }
    QLabel* valueView() const { return valueView_; }
    CopyButton* copyButton() const { return copy_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    QString label_;
    QString value_;
    int labelWidth_;
    QLabel* labelView_;
    QLabel* valueView_;
    CopyButton* copy_;
};

// An engine's error message inline: a red warning triangle and the message
// (verbatim, selectable) in red, callout size. Assistive technologies read
// "Error: " and the message.
class ErrorLabel final : public QWidget {
    Q_OBJECT

public:
    explicit ErrorLabel(QString message = {}, QWidget* parent = nullptr);

    const QString& message() const { return message_; }
    void setMessage(const QString& message);
    QLabel* textView();

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // Most error labels wait hidden for an error that never comes: the
    // triangle and the text are made when the label first shows.
    void makeParts();
    void refresh();

    QString message_;
    QLabel* icon_ = nullptr;
    QLabel* text_ = nullptr;
};

// A small indeterminate spinner; it turns only while it is shown.
class ActivitySpinner final : public QWidget {
    Q_OBJECT

public:
    static constexpr int side = 12;

    explicit ActivitySpinner(QWidget* parent = nullptr);
    bool isSpinning() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* timer_;
    int step_ = 0;
};

// "Working…" beside a spinner, in the secondary colour; one element named
// "Working" for assistive technologies.
class WorkingLabel final : public QWidget {
    Q_OBJECT

public:
    explicit WorkingLabel(QWidget* parent = nullptr);
    QLabel* textView();
    ActivitySpinner* spinner();

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // Most screens are never busy long enough to show it: the spinner and
    // the text are made when the label first shows.
    void makeParts();

    ActivitySpinner* spinner_ = nullptr;
    QLabel* text_ = nullptr;
};

// Hands its content the current time on a cadence while its window is on
// screen: once a second, or at the start of every minute; while the window is
// hidden or minimised the content keeps the time it was last given and no
// timer runs. The content is given the time at once when the clock is built
// and again the moment the window shows. The content is any update of the
// caller's widgets; the clock lays out one content widget, if given.
//
// The minute cadence arms one single-shot timer for the next minute boundary
// of the time source, so ticks land on the boundary however long the last
// one took. The time source is the system clock unless a test gives another.
class TickingClock : public QWidget {
    Q_OBJECT

public:
    enum class Cadence { everySecond, everyMinute };
    using Content = std::function<void(const QDateTime&)>;
    using TimeSource = std::function<QDateTime()>;
    static constexpr int secondMs = 1000;
    static constexpr int minuteMs = 60'000;

    TickingClock(Cadence cadence, Content content, QWidget* contentWidget = nullptr, TimeSource now = {},
                 QWidget* parent = nullptr);

    Cadence cadence() const { return cadence_; }
    bool isTicking() const;
    // Whether the window was last seen on screen (true until told otherwise).
    bool isWindowVisible() const { return visible_; }
    // How many times the content was given a time.
    int updates() const { return updates_; }
    // The time last given to the content.
    const QDateTime& shownTime() const { return shown_; }
    // How long the armed timer waits: a second, or the rest of the minute
    // the time source is in (a full minute exactly on a boundary).
    int nextIntervalMs() const;
    static int msUntilNextMinute(const QDateTime& now);

public slots:
    // Gives the content the time now and, while the window is visible, arms
    // the next tick (what the timer runs; tests call it after stepping their
    // time source instead of waiting).
    void tick();

signals:
    void ticked(const QDateTime& date);

private:
    void setWindowVisible(bool visible);
    void render();
    void arm();

    Cadence cadence_;
    Content content_;
    TimeSource now_;
    QDateTime shown_;
    bool visible_ = true;
    int updates_ = 0;
    QTimer* timer_;
    WindowVisibilityReader* reader_;
};

// The once-a-second clock (timestamp "now" rows).
class SecondsClock final : public TickingClock {
    Q_OBJECT

public:
    static constexpr int intervalMs = secondMs;

    explicit SecondsClock(Content content, QWidget* contentWidget = nullptr, QWidget* parent = nullptr)
        : TickingClock(Cadence::everySecond, std::move(content), contentWidget, {}, parent) {}
};

// Icon-only labels when compact, icon and title otherwise.
namespace AdaptiveLabelStyle {
void apply(QToolButton* button, bool compact);
void apply(ChromeButton* button, bool compact);
}  // namespace AdaptiveLabelStyle

}  // namespace tinkerdesk
