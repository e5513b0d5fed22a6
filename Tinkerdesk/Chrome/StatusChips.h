#pragma once
// The small pieces screens put around their results: a toned capsule that
// states an outcome, the quiet placeholder of an empty pane, the fuller
// placeholder of an empty screen with its action, and the accent washes of
// hovered tiles and selectable rows. None of them holds data beyond what the
// screen hands in, except the hover flag of the two washes.
//
// Decorative parts (icons beside texts, meters, connectors, keycaps) are
// hidden from assistive technologies through hideFromAccessibility(), so a
// screen reader meets only the texts and controls that carry meaning.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QBoxLayout;
class QLabel;
class QVBoxLayout;

namespace tinkerdesk {

// Takes a widget out of the accessibility tree: no name, no role, and
// reported invisible, so assistive technologies pass over it.
void hideFromAccessibility(QWidget* widget);
bool isHiddenFromAccessibility(const QWidget* widget);

// A capsule with an icon and a short text, in one of four tones. The tone
// decides only the colours; the symbol comes with the text from the screen.
class StatusChip final : public QWidget {
    Q_OBJECT

public:
    enum class Tone { success, failure, warning, neutral };

    static constexpr int horizontalPadding = 8;
    static constexpr int verticalPadding = 4;
    static constexpr int spacing = 4;
    static constexpr qreal washOpacity = 0.14;

    // Green, red, orange, or the secondary text colour for neutral.
    static QColor toneColor(Tone tone, const QWidget* context);

    StatusChip(QString text, QString systemImage, Tone tone, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    const QString& systemImage() const { return systemImage_; }
    void setSystemImage(const QString& systemImage);
    Tone tone() const { return tone_; }
    void setTone(Tone tone);

    // What is drawn now: the text (cut at the tail when the chip is given
    // less than it asks for), its colour and the capsule's fill.
    QString shownText() const;
    QColor foreground() const;
    QColor wash() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int iconSide() const;

    QString text_;
    QString systemImage_;
    Tone tone_;
};

// A placeholder's column (a symbol above its texts and buttons, between
// stretches) in a room that may be shorter than the whole column, as at the
// smallest window: there the symbol goes and the margins and spacing
// tighten, so that the texts and the buttons still show whole. Follows the
// host's resizes; owned by the host. The column may sit in a block of its
// own narrower than the host (its widest is the block's maximum width).
class ShortRoomCompaction final : public QObject {
    Q_OBJECT

public:
    struct Form {
        int margin;
        int spacing;
    };
    // The tight form the placeholders share.
    static constexpr Form tight{4, 4};

    ShortRoomCompaction(QWidget& host, QBoxLayout& column, QWidget& symbol, Form whole, Form compact = tight);

    bool isCompact() const { return compact_; }
    // The column's height at the host's `width`, whole or tight.
    int columnHeight(int width, bool compact) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void setCompact(bool compact);

    QWidget& host_;
    QBoxLayout& column_;
    QWidget& symbol_;
    Form whole_;
    Form tight_;
    bool compact_ = false;
};

// The quiet placeholder of a pane that has nothing to show yet: a large
// faint symbol over a centred hint, in the middle of all the room offered.
// Read by assistive technologies as its text.
class EmptyHint final : public QWidget {
    Q_OBJECT

public:
    static constexpr int symbolSize = 24;
    static constexpr int spacing = 8;
    static constexpr int padding = 16;

    EmptyHint(QString text, QString symbol, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    const QString& symbol() const { return symbol_; }
    QLabel* textLabel() const { return textLabel_; }
    QLabel* symbolLabel() const { return symbolLabel_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    QString text_;
    QString symbol_;
    QLabel* symbolLabel_;
    QLabel* textLabel_;
};

// The placeholder of a screen or a large area: symbol, title, an optional
// hint and an action control, centred in a block at most 360 wide. The
// action stays its own accessible element.
class ToolEmptyState final : public QWidget {
    Q_OBJECT

public:
    static constexpr int symbolSize = 24;
    static constexpr int spacing = 8;
    static constexpr int padding = 16;
    static constexpr int maximumBlockWidth = 360;
    static constexpr int actionTopPadding = 4;

    // The state takes ownership of `action`, which may be null for none.
    ToolEmptyState(QString systemImage, QString title, std::optional<QString> hint, QWidget* action,
                   QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    // A screen whose placeholder names what it waits for retitles it.
    void setTitle(const QString& title);
    const std::optional<QString>& hint() const { return hint_; }
    void setHint(std::optional<QString> hint);
    QWidget* action() const { return action_; }
    QWidget* block() const { return block_; }
    QLabel* symbolLabel() const { return symbolLabel_; }
    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* hintLabel() const { return hintLabel_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    QString systemImage_;
    QString title_;
    std::optional<QString> hint_;
    QWidget* block_;
    QLabel* symbolLabel_;
    QLabel* titleLabel_;
    QLabel* hintLabel_;
    QPointer<QWidget> action_;
};

// A wash of radius 4 painted behind a widget's own content, following the
// pointer: set on enter, cleared on leave (and when the widget hides),
// without animation. Installed on the widget and owned by it.
class ChromeHighlight : public QObject {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 4;

    bool isHovering() const { return hovering_; }
    // The fill drawn now; transparent when there is none.
    virtual QColor fill() const = 0;

protected:
    explicit ChromeHighlight(QWidget* target);
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* target() const { return target_; }

private:
    void setHovering(bool hovering);

    QWidget* target_;
    bool hovering_ = false;
};

// The accent at 10 % while the pointer is over the widget.
class HoverHighlight final : public ChromeHighlight {
    Q_OBJECT

public:
    static constexpr qreal hoverOpacity = 0.1;

    static HoverHighlight* apply(QWidget* target);
    QColor fill() const override;

private:
    using ChromeHighlight::ChromeHighlight;
};

// A selectable row: the accent at 12 % when selected, else the primary
// colour at 5 % while hovered. Selection wins over hover.
class RowHighlight final : public ChromeHighlight {
    Q_OBJECT

public:
    static constexpr qreal selectedOpacity = 0.12;
    static constexpr qreal hoverOpacity = 0.05;

    static RowHighlight* apply(QWidget* target, bool selected = false);
    // The same fill for rows that a delegate paints (list and table views).
    static QColor fill(bool selected, bool hovering, const QWidget* context);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    QColor fill() const override;

private:
    RowHighlight(QWidget* target, bool selected);
    bool selected_;
};

}  // namespace tinkerdesk
