#pragma once
// One cell of the home grid: a tool's icon, title and subtitle on a rounded
// card, with the "New" badge, the clipboard marker, the keyboard focus ring
// and a pin button at its top-trailing corner. The card is a value the grid
// builds afresh on every refresh; its equality decides which cells repaint,
// so a focus move repaints two cards, not the grid.

#include <QCache>
#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Detection/Detection.h"
#include "TinkerdeskKit/Search/HomeGrid.h"

class QPainter;
class QWidget;

namespace tinkerdesk {

struct HomeToolCard {
    Tool tool = Tool::json;
    std::optional<Detection> match;  // the tool's clipboard detection, in any section
    bool showsReason = false;        // the clipboard section shows the detection's reason
    bool isFocused = false;
    bool isPinned = false;
    bool isNew = false;
    // The card's place; none (the wide-updates switch) never compares equal.
    std::optional<HomeGrid::Position> position;
    std::function<void()> open;
    std::function<void()> openInNewWindow;
    std::function<void()> togglePin;

    QString subtitle() const;
    QString toolTip() const;
    QString accessibilityLabel() const;
    QString accessibilityHint() const;

    // The pin shows when pinned, hovered or focused.
    bool showsPin(bool hovering) const { return isPinned || hovering || isFocused; }
    // The border: 2 focused, else 1 with more contrast, else 0.5.
    qreal borderWidth(bool increasedContrast) const;
    // Accent when focused, half accent with a match, else the chrome's hairline.
    QColor borderColor(bool dark, bool increasedContrast) const;
    // The icon tile's accent fill: 0.2 with more contrast, else 0.1.
    static qreal iconFillOpacity(bool increasedContrast) { return increasedContrast ? 0.2 : 0.1; }
    // The icon tile as it shows: the accent fill over the card.
    static QColor tileColor(bool dark, bool increasedContrast);
    // The accent of the symbols (the tool's on its tile, a set pin on the
    // card): the product accent, lightened on a dark card until it stands
    // out at the 3:1 a graphic needs.
    static QColor symbolColor(bool dark, bool increasedContrast);
    static QColor pinColor(bool dark);
    static constexpr double symbolContrast = 3.0;

    // Positions, tools, matches and the four flags; never the actions.
    friend bool operator==(const HomeToolCard& a, const HomeToolCard& b);
};

// The card's measures, from the outside in.
namespace HomeCardMetrics {
inline constexpr qreal padding = 12;
inline constexpr qreal radius = 12;
inline constexpr qreal iconSide = 28;
inline constexpr qreal iconRadius = 6;
inline constexpr qreal iconGlyph = 16;
inline constexpr qreal iconSpacing = 12;
inline constexpr qreal lineSpacing = 2;
inline constexpr qreal titleRowSpacing = 6;
inline constexpr qreal titleTrailingRoom = 24;
inline constexpr qreal pinSide = 24;
inline constexpr qreal pinInset = 4;
inline constexpr qreal pinGlyph = 11;

// Room for the title and two subtitle lines, whatever the subtitle's length,
// so the cards of a row line up.
qreal height();
// The pin button's clickable square in a card's rectangle.
QRectF pinRect(const QRectF& card);
// The clipboard marker's area in a card of that rectangle (empty without a
// match), for its tooltip.
QRectF markerRect(const HomeToolCard& card, const QRectF& bounds);
}  // namespace HomeCardMetrics

struct HomeCardPaintState {
    bool hovering = false;
    bool pressed = false;
    bool dark = false;
    bool increasedContrast = false;
    qreal scale = 1;  // the hover lift now
};

// The card plates (fill, border, icon tile) drawn since the process
// started: one per look and size, copied for every card that shares it;
// and the titles and subtitles fitted to their room, once per text, room
// and font.
namespace HomeCardPlates {
int builds();
int textFits();
}  // namespace HomeCardPlates

// Draws the card into `bounds` in the context's theme.
void paintHomeToolCard(QPainter& painter, const QRectF& bounds, const HomeToolCard& card,
                       const HomeCardPaintState& state, const QWidget* context);

// A grid's cards as drawn, one picture per look: every visit to the grid
// draws the same cards again, and copying a picture costs a fraction of
// drawing a card's text and shapes. A look is everything the card shows
// (tool, texts, match, flags, the pin), the theme's colours and contrast,
// the fonts, the size in device pixels and the pixel ratio, so a change of
// any of them draws the card afresh. A lifted, pressed or faded card, or
// one off whole device pixels, is drawn in place.
class HomeCardPictures {
public:
    HomeCardPictures();

    void paint(QPainter& painter, const QRectF& bounds, const HomeToolCard& card, const HomeCardPaintState& state,
               const QWidget* context);
    // Pictures drawn since this object was made.
    int builds() const { return builds_; }

private:
    QCache<QString, QPixmap> pictures_;
    int builds_ = 0;
};

}  // namespace tinkerdesk
