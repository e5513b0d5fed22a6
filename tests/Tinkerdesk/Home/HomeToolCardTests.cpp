// The tool card's equality, which decides what repaints, and its look's
// rules: the border, the icon tile and when the pin shows. And the grid
// model's diff: a changed card is announced alone, a new shape resets.

#include <gtest/gtest.h>

#include <cmath>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include "CardPictureSupport.h"
#include "Tinkerdesk/Home/HomeGridModel.h"
#include "Tinkerdesk/Home/HomeToolCard.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "VantrellUI/VantrellAccent.h"

namespace tinkerdesk {
namespace {

HomeToolCard baseCard() {
    HomeToolCard card;
    card.tool = Tool::jwt;
    card.position = HomeGrid::Position{1, 2};
    return card;
}

TEST(HomeToolCard, EqualityComparesWhatIsShownAndNeverTheActions) {
    Detection match{DetectionKind::jwt, Tool::jwt, 0.95, "Three parts", "a.b.c"};
    const struct {
        const char* name;
        void (*change)(HomeToolCard&);
        bool equal;
    } cases[] = {
        {"nothing", [](HomeToolCard&) {}, true},
        {"the actions", [](HomeToolCard& c) {
             c.open = [] {};
             c.openInNewWindow = [] {};
             c.togglePin = [] {};
         }, true},
        {"the section", [](HomeToolCard& c) { c.position = HomeGrid::Position{0, 2}; }, false},
        {"the item", [](HomeToolCard& c) { c.position = HomeGrid::Position{1, 3}; }, false},
        {"the tool", [](HomeToolCard& c) { c.tool = Tool::json; }, false},
        {"a match", [](HomeToolCard& c) { c.match = Detection{DetectionKind::jwt, Tool::jwt, 0.95, "Three parts", "a.b.c"}; }, false},
        {"showsReason", [](HomeToolCard& c) { c.showsReason = true; }, false},
        {"isFocused", [](HomeToolCard& c) { c.isFocused = true; }, false},
        {"isPinned", [](HomeToolCard& c) { c.isPinned = true; }, false},
        {"isNew", [](HomeToolCard& c) { c.isNew = true; }, false},
        {"no position", [](HomeToolCard& c) { c.position.reset(); }, false},
    };
    for (const auto& c : cases) {
        HomeToolCard changed = baseCard();
        c.change(changed);
        EXPECT_EQ(baseCard() == changed, c.equal) << c.name;
    }
    // A match compares in all five fields.
    HomeToolCard a = baseCard();
    HomeToolCard b = baseCard();
    a.match = match;
    b.match = match;
    EXPECT_TRUE(a == b);
    b.match->confidence = 0.9;
    EXPECT_FALSE(a == b);
    b.match = match;
    b.match->reason = "Other";
    EXPECT_FALSE(a == b);
    // Without positions even identical cards differ, so they always repaint.
    HomeToolCard loose = baseCard();
    loose.position.reset();
    EXPECT_FALSE(loose == loose);
}

TEST(HomeToolCard, BorderIconAndPinFollowFocusMatchAndContrast) {
    const QColor accent = vantrell::VantrellAccent::tinkerdesk().dark;
    HomeToolCard card = baseCard();
    EXPECT_DOUBLE_EQ(card.borderWidth(false), 0.5);
    EXPECT_DOUBLE_EQ(card.borderWidth(true), 1);
    EXPECT_NE(card.borderColor(false, false).rgb(), accent.rgb());
    EXPECT_DOUBLE_EQ(HomeToolCard::iconFillOpacity(false), 0.1);
    EXPECT_DOUBLE_EQ(HomeToolCard::iconFillOpacity(true), 0.2);

    card.match = Detection{DetectionKind::jwt, Tool::jwt, 0.95, "Three parts", "a.b.c"};
    EXPECT_EQ(card.borderColor(false, false).rgb(), accent.rgb());
    EXPECT_NEAR(card.borderColor(true, false).alphaF(), 0.5, 0.01);

    // Focused: a full accent ring of 2 whatever the contrast.
    card.isFocused = true;
    for (const bool contrast : {false, true}) {
        EXPECT_DOUBLE_EQ(card.borderWidth(contrast), 2);
        EXPECT_EQ(card.borderColor(false, contrast), accent);
    }

    const struct {
        bool pinned, focused, hovering, shows;
    } pins[] = {
        {true, false, false, true}, {false, false, false, false}, {false, true, false, true},
        {false, false, true, true}, {true, true, true, true},
    };
    for (const auto& p : pins) {
        HomeToolCard shown = baseCard();
        shown.isPinned = p.pinned;
        shown.isFocused = p.focused;
        EXPECT_EQ(shown.showsPin(p.hovering), p.shows) << p.pinned << p.focused << p.hovering;
    }
}

// The accent symbols (the tool's on its tile, a set pin on the card) stand
// out at 3:1 in both appearances and both contrasts, and keep the product
// accent where it already does.
TEST(HomeToolCard, AccentSymbolsStandOutOnWhatTheyAreDrawnOn) {
    const QColor accent = vantrell::VantrellAccent::tinkerdesk().dark;
    for (const bool dark : {false, true})
        for (const bool contrast : {false, true}) {
            SCOPED_TRACE(std::string(dark ? "dark" : "light") + (contrast ? ", more contrast" : ""));
            EXPECT_GE(ReadableColor::contrast(HomeToolCard::symbolColor(dark, contrast),
                                              HomeToolCard::tileColor(dark, contrast)),
                      3.0);
            EXPECT_GE(ReadableColor::contrast(HomeToolCard::pinColor(dark), vantrell::VantrellFlat::card(dark)), 3.0);
            if (!dark) {
                EXPECT_EQ(HomeToolCard::symbolColor(dark, contrast).rgb(), accent.rgb());
            }
        }
}

TEST(HomeCardMetrics, PinSitsInTheTopTrailingCorner) {
    const QRectF card(100, 50, 300, 80);
    EXPECT_EQ(HomeCardMetrics::pinRect(card), QRectF(372, 54, 24, 24));
    // A one-line subtitle still reserves two lines: the height is the same for every card.
    EXPECT_GT(HomeCardMetrics::height(), 2 * HomeCardMetrics::padding + HomeCardMetrics::iconSide);
}

// Cards drawn on a plain background into a picture of their own.
QImage drawnCards(const std::vector<HomeToolCard>& cards, const HomeCardPaintState& state, qreal nudge = 0) {
    // Whole pixels, as the grid lays its cards out.
    const QSizeF size(240, std::ceil(HomeCardMetrics::height()));
    QImage image(QSize(static_cast<int>(size.width()) + 20, static_cast<int>(size.height() + 10) * static_cast<int>(cards.size()) + 10),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(200, 210, 220));
    QPainter painter(&image);
    for (std::size_t i = 0; i < cards.size(); ++i)
        paintHomeToolCard(painter, QRectF(QPointF(10 + nudge, 10 + static_cast<qreal>(i) * (size.height() + 10)), size),
                          cards[i], state, nullptr);
    return image;
}

using testing::largestChannelDifference;

// A grid draws its cards' plates (fill, border, icon tile) from pictures
// made once per look, which must look like the plates drawn in place.
TEST(HomeToolCard, CardsOfOneLookShareAPlateThatLooksAsDrawnInPlace) {
    HomeToolCard focused = baseCard();
    focused.isFocused = true;
    HomeToolCard matched = baseCard();
    matched.match = Detection{DetectionKind::jwt, Tool::jwt, 0.95, "Three parts", "a.b.c"};
    for (const bool dark : {false, true})
        for (const bool contrast : {false, true}) {
            SCOPED_TRACE(std::string(dark ? "dark" : "light") + (contrast ? ", more contrast" : ""));
            HomeCardPaintState state;
            state.dark = dark;
            state.increasedContrast = contrast;
            // Four cards of one look, then the ring and the match's border.
            const std::vector<HomeToolCard> cards = {baseCard(), baseCard(), baseCard(), baseCard(), focused, matched};
            const int before = HomeCardPlates::builds();
            const QImage copied = drawnCards(cards, state);
            EXPECT_EQ(HomeCardPlates::builds() - before, 3) << "one plate for each of the three looks";
            // Off whole pixels by a hair, too little to change a pixel, the
            // cards are drawn in place: the reference.
            const QImage inPlace = drawnCards(cards, state, 1e-4);
            EXPECT_LE(largestChannelDifference(copied, inPlace), 2) << "no more than rounding apart";
        }
    // Drawing the same looks again makes no new plate.
    HomeCardPaintState state;
    const std::vector<HomeToolCard> again = {baseCard(), focused};
    drawnCards(again, state);
    const int settled = HomeCardPlates::builds();
    drawnCards(again, state);
    EXPECT_EQ(HomeCardPlates::builds(), settled);
}

// The clipboard marker says which card matches what was copied: its bolt
// stands at 3:1 against the card in both appearances (the accent's deep
// shade stood at 2.2:1 on a dark card).
TEST(HomeToolCard, TheClipboardMarkerStandsOutOnTheCard) {
    HomeToolCard matched = baseCard();
    matched.match = Detection{DetectionKind::jwt, Tool::jwt, 0.95, "Three parts", "a.b.c"};
    for (const bool dark : {false, true})
        for (const bool contrast : {false, true}) {
            SCOPED_TRACE(std::string(dark ? "dark" : "light") + (contrast ? ", more contrast" : ""));
            HomeCardPaintState state;
            state.dark = dark;
            state.increasedContrast = contrast;
            const QImage image = drawnCards({matched}, state);
            const QSizeF size(240, std::ceil(HomeCardMetrics::height()));
            const QRect marker = HomeCardMetrics::markerRect(matched, QRectF(QPointF(10, 10), size)).toAlignedRect();
            ASSERT_FALSE(marker.isEmpty());
            const QColor card = vantrell::VantrellFlat::card(dark);
            double strongest = 1;
            for (int y = marker.top(); y <= marker.bottom(); ++y)
                for (int x = marker.left(); x <= marker.right(); ++x)
                    strongest = std::max(strongest, ReadableColor::contrast(image.pixelColor(x, y), card));
            EXPECT_GE(strongest, 3.0);
        }
}

// A card's title and subtitle are fitted once per text and room: drawn
// again they are not laid out again and look the same; drawn narrower they
// are fitted to the new room.
TEST(HomeToolCard, TextsAreFittedOncePerRoom) {
    HomeToolCard card = baseCard();
    card.tool = Tool::jsonSchemaValidate;
    const HomeCardPaintState state;
    auto draw = [&](qreal width) {
        QImage image(QSize(static_cast<int>(width) + 20, static_cast<int>(HomeCardMetrics::height()) + 20),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintHomeToolCard(painter, QRectF(10, 10, width, HomeCardMetrics::height()), card, state, nullptr);
        painter.end();
        return image;
    };
    const QImage wide = draw(300);
    const int fitted = HomeCardPlates::textFits();
    EXPECT_EQ(draw(300), wide);
    EXPECT_EQ(HomeCardPlates::textFits(), fitted) << "the same room needs no new fit";
    const QImage narrow = draw(140);
    EXPECT_EQ(HomeCardPlates::textFits(), fitted + 2) << "a title and a subtitle fitted to the narrower room";
    EXPECT_EQ(draw(140), narrow) << "drawn from its fit, the narrow card looks the same again";
}

std::vector<std::vector<HomeToolCard>> cardsFor(const HomeGrid& grid, std::optional<HomeGrid::Position> focus) {
    std::vector<std::vector<HomeToolCard>> cards;
    for (std::size_t s = 0; s < grid.sections.size(); ++s) {
        auto& row = cards.emplace_back();
        for (std::size_t i = 0; i < grid.sections[s].tools.size(); ++i) {
            HomeToolCard card;
            card.tool = grid.sections[s].tools[i];
            card.position = HomeGrid::Position{static_cast<int>(s), static_cast<int>(i)};
            card.isFocused = focus == card.position;
            row.push_back(card);
        }
    }
    return cards;
}

TEST(HomeGridModel, AFocusMoveAnnouncesTwoCardsAndANewShapeResets) {
    const HomeGrid grid({{"pinned", "Pinned", {Tool::jwt, Tool::json}}, {"JSON", "JSON", {Tool::yaml, Tool::jsonPath}}});
    HomeGridModel model;
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    EXPECT_EQ(model.setContent(grid, cardsFor(grid, HomeGrid::Position{0, 0})), 4);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.rowCount(model.index(1, 0)), 2);

    EXPECT_EQ(model.setContent(grid, cardsFor(grid, HomeGrid::Position{1, 1})), 2);
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(model.positionOf(changes[0][0].toModelIndex()), (HomeGrid::Position{0, 0}));
    EXPECT_EQ(model.positionOf(changes[1][0].toModelIndex()), (HomeGrid::Position{1, 1}));
    EXPECT_TRUE(model.data(model.indexOf({1, 1}), HomeGridModel::SelectedRole).toBool());
    EXPECT_FALSE(model.data(model.indexOf({0, 0}), HomeGridModel::SelectedRole).toBool());

    // Nothing changed: nothing announced.
    EXPECT_EQ(model.setContent(grid, cardsFor(grid, HomeGrid::Position{1, 1})), 0);
    EXPECT_EQ(changes.count(), 2);

    // Another tool in a section is another shape.
    const HomeGrid other({{"pinned", "Pinned", {Tool::jwt}}, {"JSON", "JSON", {Tool::yaml, Tool::jsonPath}}});
    model.setContent(other, cardsFor(other, std::nullopt));
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 1);
    EXPECT_EQ(model.card(HomeGrid::Position{0, 1}), nullptr);
}

TEST(HomeGridModel, ItemRolesCarryTheCardsAccessibility) {
    const HomeGrid grid({{"clipboard", "Clipboard", {Tool::jwt}}});
    auto cards = cardsFor(grid, std::nullopt);
    cards[0][0].match = Detection{DetectionKind::jwt, Tool::jwt, 0.95, "Three parts", "a.b.c"};
    cards[0][0].showsReason = true;
    cards[0][0].isNew = true;
    HomeGridModel model;
    model.setContent(grid, std::move(cards));
    const QModelIndex card = model.indexOf({0, 0});
    EXPECT_EQ(model.data(card, Qt::AccessibleTextRole).toString(),
              QStringLiteral("JWT Decoder, matches clipboard (strong match: JWT), new"));
    EXPECT_EQ(model.data(card, Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Three parts. Ctrl+4"));
    EXPECT_EQ(model.data(card, Qt::ToolTipRole).toString(), QStringLiteral("Matches the clipboard: Three parts (Ctrl+4)"));
    EXPECT_EQ(model.data(card, HomeGridModel::PinAccessibleTextRole).toString(),
              QStringLiteral("Pin JWT Decoder to top"));
    EXPECT_EQ(model.parent(card), model.index(0, 0));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::AccessibleTextRole).toString(),
              QStringLiteral("Clipboard, Matches your clipboard"));
}

}  // namespace
}  // namespace tinkerdesk
