#pragma once
// The kit's application style: the platform's style with the kit's own
// scroll bars and check box and radio button indicators.
//
//  - Scroll bars are thin, have no arrow buttons and no track: a rounded
//    thumb in the text colour of the widget's palette (the theme's, through
//    the theme store) at partial opacity, so it shows on a light editor and
//    on a dark one alike.
//  - Check boxes and radio buttons draw their unchecked edge in the text
//    colour at partial opacity, well above 3:1 against the background they
//    sit on in both appearances (the platform style's edge is a darker
//    shade of the window colour, nearly invisible in dark mode), and take
//    the accent colour with a white mark when checked.
//  - Keyboard focus shows as a solid ring, focusRingWidth wide, in the
//    highlight moved toward the text colour until it stands at
//    focusRingContrast against the window and the base colour: the platform style's focus
//    rectangle is a faint translucent wash. Scroll areas (editors, lists,
//    tables), which the platform style draws no focus for at all, get the
//    same ring inside their edge, and so do push buttons, whose platform
//    focus is the outline a default button shows all the time. A check box or radio button without a
//    label takes its ring around its whole rectangle, not over the mark.
//  - A combo box of more than longListItems items opens its list below
//    itself, a few rows tall, rather than as a pop-up sized to its widest
//    item: sizing that one measures the text of every item each time it
//    opens, which for a box of tens of thousands of items holds the GUI
//    thread a good part of a second.
//  - A menu taller than the screen scrolls in one column instead of
//    spreading into columns wider than the screen.
//  - A scroll area that takes the keyboard focus is read by assistive
//    technologies as a pane under its own name, not as Qt's generic client
//    (a nameless "filler" on the desktop's accessibility bus).
//
// install() puts it on the application once; every window then uses it.

#include <QColor>
#include <QProxyStyle>

#include <optional>

namespace vantrell {

class VantrellStyle final : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr int scrollBarExtent = 10;
    static constexpr int scrollBarThumbInset = 2;
    static constexpr int scrollBarMinimumThumb = 24;
    static constexpr qreal thumbOpacity = 0.5;
    static constexpr qreal thumbActiveOpacity = 0.7;
    static constexpr qreal indicatorEdgeOpacity = 0.6;
    static constexpr qreal indicatorRadius = 3;
    static constexpr int longListItems = 1000;
    static constexpr qreal focusRingWidth = 2;
    // Above the 3:1 asked of it, for the cards and fields that sit a shade
    // off the window and the base colour.
    static constexpr double focusRingContrast = 3.5;

    // Over the platform's own style.
    VantrellStyle();

    // Makes the application use the kit's style, once; later calls do
    // nothing. Needs the application object.
    static void install();

    // The thumb's colour for a palette: its window text at the thumb's
    // opacity, stronger while hovered or dragged.
    static QColor thumbColor(const QPalette& palette, bool active);
    // How many times a thumb's rounded ends were drawn into an image to be
    // kept, since the process started: once a thickness, colour and pixel
    // ratio while they are in use.
    static int thumbEndsDrawn();
    // The unchecked indicator's edge for a palette.
    static QColor indicatorEdgeColor(const QPalette& palette);
    // The keyboard focus ring's colour for a palette; given `over` (the
    // fill of a checked box the ring is drawn across), at 3:1 against that
    // fill as well, so the focus shows where it replaces it.
    static QColor focusRingColor(const QPalette& palette, std::optional<QColor> over = std::nullopt);
    // What a symbol (a status mark, an accent glyph: a graphic to WCAG)
    // needs against what it is drawn on.
    static constexpr double symbolContrast = 3.0;
    // A symbol's colour on a background: `color` where it already stands
    // at symbolContrast, else mixed toward white on a dark background (black
    // on a light one), which keeps its hue, to the first mix that does.
    static QColor symbolColor(const QColor& color, const QColor& background);
    // The same on every ground of a widget's theme (its window, its cards
    // and its raised surfaces), so a symbol holds whichever of them it is
    // drawn on: a mark moves with its chip from the window to a popover.
    static QColor symbolColor(const QColor& color, const QWidget* widget);

    // A push button with a text keeps this much room between its frame's
    // edge and the label on either side, as the kit's capsule buttons do;
    // a tool button that opens its menu at once keeps its arrow this much
    // clear of its text.
    static constexpr int pushButtonTextPadding = 14;
    static constexpr int menuArrowClearance = 4;

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    // The line edit's clear button and the tool bar's extension button are
    // the toolkit's own images, read by the built-in PNG reader alone: the
    // toolkit's lookup asks every image plugin about each file first, which
    // loaded all of them (and their libraries) before the first frame.
    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption* option = nullptr,
                           const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // The side of the arrow of a tool button's menu, as the base style draws it.
    int arrowSide(const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vantrell
