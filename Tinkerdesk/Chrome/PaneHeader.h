#pragma once
// The header row every pane opens with, and the small chrome pieces that it
// and the screens are built from: the quiet chrome button (no bezel, a
// rounded wash under the pointer and while pressed, a hairline border when
// the user asks for more contrast), icon-only buttons, the hint foreground,
// drawn keycaps and key hints. None of them computes anything from tool
// data; screens hand in the strings and actions.
//
// Increased contrast is the kit's setting; every piece here reads it when it
// draws and repaints when it changes.

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPainter;

namespace tinkerdesk {

// How chrome pieces present themselves to assistive technologies, where
// Qt's defaults do not fit: decorative pieces (keycaps, overlays, icons
// beside labels) are left out with everything in them; a heading or a
// merged element is one element named by the widget's accessible name, its
// children not read on their own.
namespace ChromeAccessibility {
enum class Presentation { hidden, heading, merged };
// Set before the widget is first asked for by assistive technologies (in
// its constructor).
void present(QWidget* widget, Presentation presentation);
inline void hide(QWidget* widget) { present(widget, Presentation::hidden); }
std::optional<Presentation> presentation(const QWidget* widget);
}  // namespace ChromeAccessibility

// Repaints (or re-applies) a widget when the contrast setting changes; the
// connection goes away with the widget.
void followContrast(QWidget* widget, std::function<void()> onChange);

// The foreground of hint texts (details, key hints, trailing status hints):
// the secondary text colour, the primary one under increased contrast. (The
// tertiary colour is below 4.5:1 against the window in both appearances, so
// no text that has to be read takes it.)
namespace HintForeground {
QColor color(const QWidget* widget);
QColor color(const QWidget* widget, bool increaseContrast);
// Gives the widget's text that colour, now and whenever its palette, theme
// or the contrast setting changes.
void apply(QWidget* widget);
}  // namespace HintForeground

// The quiet look of header and toolbar buttons.
namespace ChromeButtonStyle {
inline constexpr qreal cornerRadius = 4;
inline constexpr int horizontalPadding = 4;
inline constexpr int minimumSide = 20;
inline constexpr int iconTitleSpacing = 4;
inline constexpr qreal pressedWash = 0.14;
inline constexpr qreal hoverWash = 0.07;

// The opacity of the primary colour filling the button's rounded rectangle;
// a disabled button shows no wash at all.
qreal washOpacity(bool enabled, bool pressed, bool hovering);
// The label colour: primary when enabled, tertiary when disabled.
QColor foreground(const QWidget* widget, bool enabled);
// The subheadline style at medium weight.
QFont font();
// Paints the wash and, under increased contrast, the hairline border.
void paintBackground(QPainter& painter, const QRectF& rect, const QWidget* widget, bool enabled, bool pressed,
                     bool hovering);
// The accent ring of a button reached with the keyboard.
void paintFocusRing(QPainter& painter, const QRectF& rect, const QWidget* widget);
}  // namespace ChromeButtonStyle

// A button in the chrome style: a symbol, optionally with its title beside
// it, padded 4 on each side, at least 20 by 20; the
// whole padded area takes clicks. Hovering is set on pointer enter and exit,
// without animation. The borderless look draws the same label without any
// wash or border, for buttons that sit in rows of text.
class ChromeButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Look { chrome, borderless };

    explicit ChromeButton(QString symbol, QWidget* parent = nullptr);

    const QString& symbol() const { return symbol_; }
    void setSymbol(const QString& symbol);
    // The title beside the symbol. Kept apart from the button's text, whose
    // mnemonic would replace the button's shortcut on every change.
    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    // Icon only (compact) or icon and title.
    bool showsTitle() const { return showsTitle_; }
    void setShowsTitle(bool shows);
    Look look() const { return look_; }
    void setLook(Look look);

    bool isHovering() const { return hovering_; }
    // The wash drawn now, as washOpacity() gives it for this button's state.
    qreal currentWashOpacity() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int iconSide() const;

    QString symbol_;
    QString title_;
    bool showsTitle_ = false;
    Look look_ = Look::chrome;
    bool hovering_ = false;
};

// A chrome button showing its symbol and title, named by its title, with
// help as its tooltip when there is one; action runs on each click.
ChromeButton* makeTitledChromeButton(const QString& symbol, const QString& title, const QString& help = {},
                                     std::function<void()> action = {}, QWidget* parent = nullptr);

// An icon-only chrome button with a tooltip and an accessible name.
class PaneIconButton final : public ChromeButton {
    Q_OBJECT

public:
    PaneIconButton(QString symbol, QString help, QString axLabel, std::function<void()> action = {},
                   QWidget* parent = nullptr);
};

// An icon-only borderless button: the symbol in a 16 by 16 square that is
// all hit area; the title is its tooltip and accessible name.
class ToolIconButton final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int side = 16;

    ToolIconButton(QString title, QString symbol, std::function<void()> action = {}, QWidget* parent = nullptr);

    const QString& symbol() const { return symbol_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
};

// A drawn keyboard key with a short label. Shortcuts are written as the
// desktop writes them ("Ctrl+C"). The quiet key is a faint fill with a thin
// border; the prominent one is white text on the accent. Hidden from
// assistive technologies: the text beside it carries the meaning.
class Keycap final : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 4;
    static constexpr int horizontalPadding = 5;
    static constexpr int minimumWidth = 18;
    static constexpr int minimumHeight = 17;

    explicit Keycap(QString label, bool prominent = false, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    void setLabel(const QString& label);
    bool isProminent() const { return prominent_; }

    // The colours and line width drawn now (they follow the contrast setting).
    QColor textColor() const;
    QColor fillColor() const;
    QColor borderColor() const;
    qreal borderWidth() const;
    QColor shadowColor() const;

    // A key drawn without a widget of its own, by a widget that shows one
    // among other things: the size it takes, and the key in an area of
    // that size, in the painter's font (labelFont()) and the colours it
    // would have on `on`.
    static QFont labelFont();
    static QSize sizeFor(const QString& label);
    static void draw(QPainter& painter, const QRectF& area, const QWidget* on, const QString& label,
                     bool prominent = false);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    bool prominent_;
};

// A quiet keycap followed by what the keys do, in the hint foreground.
class KeyHint final : public QWidget {
    Q_OBJECT

public:
    KeyHint(QString keys, QString label, QWidget* parent = nullptr);

    Keycap* keycap() const { return keycap_; }
    QLabel* label() const { return label_; }

private:
    Keycap* keycap_;
    QLabel* label_;
};

// A pane's header row: the title (section label style), an optional detail
// after it in the hint foreground, a spacer of at least 4, and the trailing
// cluster (4 apart) of the screen's controls and the pane's buttons. At
// least 24 high. The title block stays on one line, truncating at the tail
// before the trailing controls give up room; its tooltip is the title, or
// "title · detail" when there is a detail.
class PaneHeader final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;
    static constexpr int titleSpacing = 6;
    static constexpr int trailingSpacing = 4;
    static constexpr int minimumSpacer = 4;
    static constexpr int minimumRowHeight = 24;

    explicit PaneHeader(QString title, std::optional<QString> detail = std::nullopt, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    // Absent and empty details both show nothing.
    const std::optional<QString>& detail() const { return detail_; }
    void setDetail(std::optional<QString> detail);
    // The title block's tooltip.
    QString titleToolTip() const;

    // Appends a control to the trailing cluster (in the order added). A
    // control made with trailingCluster() as its parent is placed where it
    // was made, without the palette and font round of a change of parent.
    void addTrailing(QWidget* widget);
    // Inserts a control at a place of the trailing cluster.
    void insertTrailing(int index, QWidget* widget);
    int trailingCount() const;
    QWidget* trailingAt(int index) const;

    QLabel* titleLabel() const { return titleLabel_; }
    // Made when there is first a detail to show; null until then.
    QLabel* detailLabel() const { return detailLabel_; }
    QWidget* titleBlock() const { return titleBlock_; }
    QWidget* trailingCluster() const { return trailing_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    // Many panes never show a detail.
    void makeDetailLabel();
    void refresh();

    QString title_;
    std::optional<QString> detail_;
    QWidget* titleBlock_;
    QLabel* titleLabel_;
    QLabel* detailLabel_ = nullptr;
    QWidget* trailing_;
    QHBoxLayout* trailingLayout_;
};

}  // namespace tinkerdesk
