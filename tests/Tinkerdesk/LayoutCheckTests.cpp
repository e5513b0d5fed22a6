// The layout check finds each fault it is for in a small widget tree made
// to have it, and nothing in the same tree made sound or marked as meant.

#include "LayoutCheck.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "VantrellUI/VantrellComponents.h"
#include "VantrellUI/VantrellTheme.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

using testing::contrastRatio;
using testing::layoutFindings;

// A root with an opaque white background and black text, so that only what
// a case does to it can break a rule.
std::unique_ptr<QWidget> makeRoot() {
    auto root = std::make_unique<QWidget>();
    // Lets show() lay out and polish the tree while no window appears on the screen, since the
    // cases show a root each time.
    root->setAttribute(Qt::WA_DontShowOnScreen);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::black);
    // Children take these roles from the root unless a case sets its own, so a plain label reads
    // black on white at 21:1.
    root->setPalette(palette);
    root->setAutoFillBackground(true);
    // The cases place their widgets by hand against this 400 by 300 area, so a smaller root would
    // turn sound cases into clipped ones.
    root->setGeometry(0, 0, 400, 300);
    return root;
}

// Room for a label's text: its own advance and height with some to spare,
// so the cases do not depend on the font the machine has.
QSize roomFor(const QLabel* label) {
    // The text must be set before this is called. The narrow cases divide the result: a text 100
    // pixels wide gets 108 here and 54 when halved, still well short of what it needs.
    const QFontMetrics metrics(label->font());
    return {metrics.horizontalAdvance(label->text()) + 8, metrics.height() + 4};
}

// A label showing a round mark of one colour on a transparent ground, as a
// status mark is drawn, or `fill` over the whole square when given.
QLabel* symbolLabel(QWidget* root, QColor mark, int top, std::optional<QColor> fill = std::nullopt) {
    QPixmap pixmap(16, 16);
    // A new pixmap's pixels are uninitialised, so it is filled even when the ground is to be
    // transparent.
    pixmap.fill(fill.value_or(Qt::transparent));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The default pen would draw a black outline round the mark, a second and darker colour that
    // would change what is measured.
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark);
    // The circle keeps 2 pixels clear on each side of the 16 pixel square, so the outermost ring
    // of pixels shows only the ground.
    painter.drawEllipse(QRectF(2, 2, 12, 12));
    // Painting ends before the pixmap is handed to the label, as the painter must not still be
    // active on it.
    painter.end();
    auto* label = new QLabel(root);
    label->setPixmap(pixmap);
    label->setGeometry(10, top, 16, 16);
    return label;
}

// A round mark of one colour on a transparent ground, as an icon.
QIcon markIcon(QColor mark) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark);
    painter.drawEllipse(QRectF(2, 2, 12, 12));
    painter.end();
    return QIcon(pixmap);
}

// A button that shows an icon and no text, so its contrast rests on the icon alone. The root owns
// it, and `top` lets a case stack several without overlap.
QToolButton* iconButton(QWidget* root, QColor mark, int top) {
    auto* button = new QToolButton(root);
    // An auto-raise button draws no raised panel while the mouse is elsewhere, so the icon sits on
    // the root's white.
    button->setAutoRaise(true);
    button->setIcon(markIcon(mark));
    button->setIconSize(QSize(16, 16));
    button->setGeometry(10, top, 24, 24);
    return button;
}

// A legend's swatch as a screen paints one itself: a fill and, given, an edge.
class PaintedSwatch final : public QWidget {
public:
    // The place is fixed at the root's top left, covering rows 10 to 19, so a case that adds other
    // widgets has to put them lower down.
    PaintedSwatch(QColor fill, std::optional<QColor> edge, QWidget* parent)
        : QWidget(parent), fill_(fill), edge_(edge) {
        setGeometry(10, 10, 12, 10);
    }

protected:
    // The colours exist only in what is painted here: the widget has no text, pixmap or icon to
    // ask, so its contrast can be judged only from its rendering.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), fill_);
        if (edge_) {
            painter.setPen(*edge_);
            // A one pixel pen covers one pixel more than the rectangle's width and height.
            // Shrinking 12 by 10 to 11 by 9 keeps the right and bottom edges inside the widget.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

private:
    QColor fill_;
    std::optional<QColor> edge_;
};

// A label whose text has the given colour, with enough room that only contrast can be at fault. It
// starts at (10, 10); a case with several widgets moves it.
QLabel* colouredLabel(QWidget* root, const QString& text, QColor color) {
    auto* label = new QLabel(text, root);
    label->setGeometry(QRect(QPoint(10, 10), roomFor(label)));
    QPalette palette = label->palette();
    // Only the text colour changes in the copied palette; the background roles stay those the
    // label had from the root.
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

struct Case {
    const char* name;
    const char* rule;  // the one rule broken, or "" for none
    // Adds the case's widgets as children of the root, which owns and deletes them, so the raw
    // pointers in the builders need no clean-up.
    std::function<void(QWidget* root)> build;
};

// Each case gets a fresh root, is built, shown and then checked. Faulty cases must yield their own
// rule and no other, so each builder has to keep its widgets sound in every other respect.
TEST(LayoutCheck, FindsEachFaultAndSparesWhatIsMeant) {
    const std::vector<Case> cases = {
        {"a label inside its parent", "",
         [](QWidget* root) {
             auto* label = new QLabel(QStringLiteral("Output"), root);
             label->setGeometry(QRect(QPoint(10, 10), roomFor(label)));
         }},
        {"a child past its parent's edge", "clipped",
         [](QWidget* root) {
             auto* child = new QWidget(root);
             // The child spans 380 to 420 in a root 400 wide, so its last 20 pixels lie outside.
             child->setGeometry(380, 10, 40, 20);
         }},
        {"a list and a combo box's list that select in another colour than the accent", "selection",
         [](QWidget* root) {
             QPalette desktop = root->palette();
             desktop.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
             auto* list = new QListView(root);
             list->setPalette(desktop);
             list->setGeometry(10, 10, 120, 80);
             auto* box = new QComboBox(root);
             box->addItem(QStringLiteral("JSON"));
             box->setPalette(desktop);
             // The drop-down list is a widget of its own, so it is given the palette directly and
             // does not depend on inheriting it from the box.
             box->view()->setPalette(desktop);
             // The list above ends at row 90, so starting at 100 keeps the two from also breaking
             // the overlap rule.
             box->setGeometry(10, 100, 120, 28);
         }},
        {"a list and a combo box that select in the accent", "",
         [](QWidget* root) {
             QPalette themed = root->palette();
             // The accent is asked of the current theme and not written out, so the case does not
             // depend on which theme that is.
             themed.setColor(QPalette::Highlight,
                             vantrell::VantrellThemeStore::highlightColor(vantrell::VantrellThemeCache::current(), false));
             auto* list = new QListView(root);
             list->setPalette(themed);
             list->setGeometry(10, 10, 120, 80);
             auto* box = new QComboBox(root);
             box->addItem(QStringLiteral("JSON"));
             box->setPalette(themed);
             box->view()->setPalette(themed);
             box->setGeometry(10, 100, 120, 28);
         }},
        {"two siblings over each other", "overlap",
         [](QWidget* root) {
             (new QWidget(root))->setGeometry(10, 10, 50, 20);
             (new QWidget(root))->setGeometry(40, 10, 50, 20);
         }},
        {"a floating sibling over another", "",
         [](QWidget* root) {
             (new QWidget(root))->setGeometry(10, 10, 50, 20);
             auto* overlay = new QWidget(root);
             overlay->setGeometry(40, 10, 50, 20);
             // The two widgets share the columns from 40 to 60, the same overlap as in the case
             // before; only this mark makes it acceptable.
             LayoutIntent::markFloats(overlay);
         }},
        {"stacked pages", "",
         [](QWidget* root) {
             auto* stack = new QStackedWidget(root);
             stack->setGeometry(0, 0, 200, 100);
             // The stack takes ownership of its pages and shows one at a time. Both belong to the
             // same area, but the hidden one is not a visible sibling and so does not count as
             // overlapping.
             stack->addWidget(new QWidget);
             stack->addWidget(new QWidget);
         }},
        {"scrolled content wider than its view", "",
         [](QWidget* root) {
             auto* area = new QScrollArea(root);
             area->setGeometry(0, 0, 100, 100);
             auto* content = new QWidget;
             // A scroll area leaves its widget's size alone by default, so the content stays 600
             // pixels square in a view of at most 100. Under an ordinary parent that would be
             // clipping.
             content->setFixedSize(600, 600);
             area->setWidget(content);
         }},
        {"a label narrower than its text", "text fits",
         [](QWidget* root) {
             auto* label = new QLabel(QStringLiteral("Output delimiter"), root);
             const QSize room = roomFor(label);
             // Half the room in width but the full height, so the text is too wide and nothing
             // else is wrong.
             label->setGeometry(10, 10, room.width() / 2, room.height());
         }},
        {"a label that elides its own text", "",
         [](QWidget* root) {
             auto* label = new QLabel(QStringLiteral("Output delimiter"), root);
             const QSize room = roomFor(label);
             label->setGeometry(10, 10, room.width() / 2, room.height());
             // The geometry is that of the failing case before; the mark alone tells the check
             // that the cut is meant.
             LayoutIntent::markElidesText(label);
         }},
        {"a wrapped label shorter than its lines", "text fits",
         [](QWidget* root) {
             auto* label = new QLabel(QStringLiteral("one two three four five six seven eight"), root);
             label->setWordWrap(true);
             const QSize room = roomFor(label);
             // A third of the width forces the text onto several lines, while the height is still
             // that of one. A wrapped label is judged by height, so this is what must be found.
             label->setGeometry(10, 10, room.width() / 3, room.height());
         }},
        {"a button narrower than its text", "text fits",
         [](QWidget* root) {
             auto* button = new QPushButton(QStringLiteral("Generate again"), root);
             // The width is half of the text's own advance, before any button margins, so the text
             // cannot fit in any style.
             button->setGeometry(10, 10, QFontMetrics(button->font()).horizontalAdvance(button->text()) / 2, 30);
         }},
        {"grey text on white", "contrast",
         [](QWidget* root) {
             auto* label = new QLabel(QStringLiteral("Faint"), root);
             label->setGeometry(QRect(QPoint(10, 10), roomFor(label)));
             QPalette palette = label->palette();
             // Grey 170 on white is about 2.3:1, below both the 4.5:1 for normal text and the 3:1
             // for large text, so the font's size does not matter.
             palette.setColor(QPalette::WindowText, QColor(170, 170, 170));
             label->setPalette(palette);
         }},
        {"a light green mark on white", "symbol contrast",
         [](QWidget* root) { symbolLabel(root, QColor(0x34, 0xc7, 0x59), 10); }},
        {"a dark green mark, a picture of two colours and a swatch on white", "",
         [](QWidget* root) {
             // This green reaches about 5:1 on white, where the light green of the failing case
             // reaches about 2.2:1.
             symbolLabel(root, QColor(0x1a, 0x7f, 0x37), 10);
             // The light green again, but on an opaque yellow square: a picture of two colours,
             // not a mark on a transparent ground, so the symbol rule does not apply.
             symbolLabel(root, QColor(0x34, 0xc7, 0x59), 30, QColor(0xff, 0xe0, 0x80));
             // Mark and fill are the same colour, which gives a plain opaque square. It is faint
             // on white, yet has no transparent ground and so is no symbol either.
             symbolLabel(root, QColor(0xff, 0xe0, 0x80), 50, QColor(0xff, 0xe0, 0x80));
         }},
        // A theme's tertiary grey is black at a quarter's opacity: faint
        // as drawn, though its colour alone is black.
        {"a mark in a translucent grey on white", "symbol contrast",
         [](QWidget* root) { symbolLabel(root, QColor(0, 0, 0, 66), 10); }},
        {"an icon button whose icon is faint", "symbol contrast",
         [](QWidget* root) { iconButton(root, QColor(200, 200, 200), 10); }},
        {"an icon button drawn in a dark theme's light text, on white", "symbol contrast",
         [](QWidget* root) { iconButton(root, QColor(0xf0, 0xf0, 0xf0), 10); }},
        {"a symbol text in light grey", "symbol contrast",
         [](QWidget* root) { colouredLabel(root, QStringLiteral("\u24d8"), QColor(190, 190, 190)); }},
        {"a painted swatch faint on white", "symbol contrast",
         [](QWidget* root) { new PaintedSwatch(QColor(235, 235, 235), std::nullopt, root); }},
        {"an icon button, a symbol text and a painted swatch that stand out", "",
         [](QWidget* root) {
             iconButton(root, QColor(0x40, 0x40, 0x40), 40);
             colouredLabel(root, QStringLiteral("\u24d8"), QColor(0x60, 0x60, 0x60))->move(10, 80);
             // The fill alone is about 1.2:1 on white and fails in the case before; the edge at
             // about 5:1 is what makes this swatch stand out.
             new PaintedSwatch(QColor(235, 235, 235), QColor(0x70, 0x70, 0x70), root);
             // A separator glyph stays decoration.
             colouredLabel(root, QStringLiteral("\u203a"), QColor(220, 220, 220))->move(10, 120);
         }},
        {"a check box's edge too faint", "contrast",
         [](QWidget* root) {
             auto* check = new QCheckBox(QStringLiteral("Wrap"), root);
             // The size hint leaves room for both box and text, so the text fits and only the edge
             // is in question.
             check->setGeometry(QRect(QPoint(10, 10), check->sizeHint()));
             QPalette palette = check->palette();
             // Text at 4.5:1 exactly, whose edge at partial opacity falls short of 3:1.
             palette.setColor(QPalette::WindowText, QColor(118, 118, 118));
             check->setPalette(palette);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = makeRoot();
        c.build(root.get());
        // The check looks at visible widgets only, so the root is shown after the case has added
        // its children; a child added to a shown parent would stay hidden.
        root->show();
        const auto findings = layoutFindings(root.get());
        // A sound case reports every finding it gets, so one run shows all that went wrong, and
        // then goes on to the next case.
        if (std::string(c.rule).empty()) {
            for (const auto& finding : findings)
                ADD_FAILURE() << finding.rule.toStdString() << ": " << finding.widget.toStdString() << ": "
                              << finding.detail.toStdString();
            continue;
        }
        // Without this the loop below would pass on an empty list. As an assertion it ends the
        // whole test, so later cases do not run after a fault is missed.
        ASSERT_FALSE(findings.empty());
        // The number of findings is left open, as one fault may be reported for more than one
        // widget; what counts is that no other rule appears.
        for (const auto& finding : findings) EXPECT_EQ(finding.rule.toStdString(), c.rule);
    }
}

// A list whose row runs past its width is found; one whose rows fit is not.
TEST(LayoutCheck, FindsAListScrolledSideways) {
    struct ListCase {
        const char* text;
        int width;
        bool found;
    };
    // Both widths fit inside the 400 pixel root, so neither list is clipped and the row's length
    // against the list's width decides.
    for (const ListCase& c : {ListCase{"A message much longer than the list is wide, on one line", 160, true},
                              ListCase{"Short", 360, false}}) {
        SCOPED_TRACE(c.text);
        auto root = makeRoot();
        auto* list = new QListWidget(root.get());
        // Selecting in the accent, as a themed window's lists do: only the width is in question.
        QPalette themed = list->palette();
        themed.setColor(QPalette::Highlight,
                        vantrell::VantrellThemeStore::highlightColor(vantrell::VantrellThemeCache::current(), false));
        list->setPalette(themed);
        list->setGeometry(10, 10, c.width, 100);
        list->addItem(QString::fromUtf8(c.text));
        root->show();
        // Item views put off laying out their rows, so the pending events have to run before the
        // horizontal bar reflects the row's width.
        QCoreApplication::processEvents();
        const auto findings = testing::listsScrolledSideways(root.get());
        EXPECT_EQ(findings.size(), c.found ? 1u : 0u);
        for (const auto& finding : findings) EXPECT_EQ(finding.rule.toStdString(), "scrolled sideways");
        // Scrolling sideways is reported only by its own function; the general check must stay
        // silent for both lists.
        EXPECT_TRUE(layoutFindings(root.get()).empty());
    }
}

TEST(LayoutCheck, ContrastRatioIsWCAGs) {
    struct Pair {
        QColor a;
        QColor b;
        double ratio;
    };
    // The ratio is (lighter + 0.05) / (darker + 0.05): black and white give 1.05 / 0.05 = 21. Pure
    // blue has luminance 0.0722, so 1.05 / 0.1222 = 8.59, which also tests the channel weights.
    // The darker colour comes first in three pairs, so the order of the arguments must not matter.
    for (const Pair& p : {Pair{Qt::black, Qt::white, 21.0}, Pair{Qt::white, Qt::white, 1.0},
                          Pair{QColor(118, 118, 118), Qt::white, 4.54}, Pair{QColor(0, 0, 255), Qt::white, 8.59}})
        EXPECT_NEAR(contrastRatio(p.a, p.b), p.ratio, 0.01) << p.a.name().toStdString();
}


// The kit's secondary label passes the contrast rule on every theme's dark
// window (the default dark theme's text at the light opacity is 4.32:1), and
// keeps its light opacity and its fainter levels.
TEST(LayoutCheck, TheKitsSecondaryLabelIsReadableOnEveryDarkWindow) {
    using vantrell::VantrellSecondaryLabel;
    struct Level {
        qreal opacity;
        bool dark;
        qreal shown;
    };
    // On dark windows 0.55 and 0.56 are both raised to 0.57, while 0.8 is already above that and
    // 0.3 stays a fainter level. On light windows the opacity is shown as asked.
    for (const Level& level : {Level{0.55, false, 0.55}, Level{0.55, true, 0.57}, Level{0.56, true, 0.57},
                               Level{0.8, true, 0.8}, Level{0.3, true, 0.3}, Level{0.3, false, 0.3}})
        EXPECT_DOUBLE_EQ(VantrellSecondaryLabel::shownOpacity(level.opacity, level.dark), level.shown)
            << level.opacity << (level.dark ? " dark" : " light");

    for (const vantrell::VantrellTheme& theme : vantrell::VantrellTheme::catalog()) {
        for (const bool dark : {false, true}) {
            // A theme may offer only a light or only a dark variant; the one it lacks is skipped.
            if (!(dark ? theme.dark() : theme.light())) continue;
            const std::string name = theme.id().toStdString() + (dark ? " dark" : " light");
            auto root = makeRoot();
            // Replaces the white palette from makeRoot, so text and background are both the
            // theme's own.
            root->setPalette(vantrell::VantrellThemeStore::qtPalette(theme, dark));
            auto* label = new VantrellSecondaryLabel(QStringLiteral("Secondary text"), 0.55, root.get());
            label->setGeometry(10, 10, 300, 30);
            root->show();
            const QColor text = root->palette().color(QPalette::WindowText);
            // The label's opacity multiplies whatever alpha the theme's text already has: text at
            // 0.9 gives 0.513 on a dark window. The tolerance allows for rounding in the stored
            // colour.
            EXPECT_NEAR(label->palette().color(QPalette::WindowText).alphaF(), text.alphaF() * (dark ? 0.57 : 0.55),
                        1e-3)
                << name;
            // Light variants are tested for their opacity alone; the contrast findings are asked
            // of the dark ones.
            if (!dark) continue;
            for (const auto& finding : layoutFindings(root.get()))
                ADD_FAILURE() << name << ": " << finding.rule.toStdString() << ": " << finding.detail.toStdString();
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
