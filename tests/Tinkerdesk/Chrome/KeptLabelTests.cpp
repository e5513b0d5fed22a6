/*
 * Holds a KeptLabel against a plain QLabel that has been given the same text and settings, and
 * demands equal size hints and identical pixels. A table of settings is crossed with a table of
 * texts, and each pair is rendered into images without showing a window. The store of kept texts
 * is reached through static calls and outlives a single label, so the tests that draw empty it
 * first. The remaining tests change a label after it has been drawn, and compare what the two
 * kinds tell assistive technologies.
 */
#include "Tinkerdesk/Chrome/KeptLabel.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>

#include <functional>
#include <vector>

#include "VantrellUI/KeptText.h"

namespace tinkerdesk {
namespace {

struct LabelSetup {
    const char* name;
    // Takes a QLabel, so the very same function sets up both the plain label and the kept one.
    std::function<void(QLabel&)> apply;
};

const std::vector<LabelSetup> setups = {
    {"default", [](QLabel&) {}},
    {"centred", [](QLabel& l) { l.setAlignment(Qt::AlignCenter); }},
    {"right top", [](QLabel& l) { l.setAlignment(Qt::AlignRight | Qt::AlignTop); }},
    {"absolute left bottom", [](QLabel& l) { l.setAlignment(Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignBottom); }},
    {"margin and indent",
     [](QLabel& l) {
         // With the default left alignment the two add up: the text starts 3 + 5 = 8 from the left
         // edge, while the other sides keep only the margin of 3.
         l.setMargin(3);
         l.setIndent(5);
     }},
    {"contents margins and a minimum", [](QLabel& l) {
         // The four sides all differ, so a mix-up between them moves the text. The minimum of 40
         // also overrides the 30 wide size tried below, for both labels.
         l.setContentsMargins(2, 1, 3, 4);
         l.setMinimumWidth(40);
     }},
    {"larger bold font",
     [](QLabel& l) {
         QFont font = l.font();
         // QFontInfo gives the size in pixels even for a font set in points, for which
         // QFont::pixelSize() returns -1.
         font.setPixelSize(QFontInfo(font).pixelSize() + 6);
         font.setBold(true);
         l.setFont(font);
     }},
    {"plain format", [](QLabel& l) { l.setTextFormat(Qt::PlainText); }},
    // A secondary caption's colour, translucent as such colours are, set
    // as ChromeStyle::setTextColor sets it.
    {"translucent text colour",
     [](QLabel& l) {
         QPalette palette = l.palette();
         // An alpha of 153 out of 255 is 60 percent. Text painted twice over itself, or blended
         // before it is stored and again afterwards, would come out in another shade and fail the
         // exact comparison.
         palette.setColor(QPalette::WindowText, QColor(60, 60, 67, 153));
         palette.setColor(QPalette::Text, QColor(60, 60, 67, 153));
         l.setPalette(palette);
     }},
    {"right to left widget", [](QLabel& l) { l.setLayoutDirection(Qt::RightToLeft); }},
    // Left to QLabel: each must still look as a QLabel does.
    {"word wrap", [](QLabel& l) { l.setWordWrap(true); }},
    {"selectable", [](QLabel& l) { l.setTextInteractionFlags(Qt::TextSelectableByMouse); }},
    {"disabled", [](QLabel& l) { l.setEnabled(false); }},
    {"framed", [](QLabel& l) { l.setFrameShape(QFrame::Box); }},
};

// The text with tags is shown as rich text under QLabel's automatic format but letter for letter
// in the plain format setup, so the same string takes both ways.
const std::vector<QString> texts = {
    QStringLiteral("Paste or drop input"),
    QStringLiteral("·"),
    QStringLiteral("&Save && quit"),
    QStringLiteral("שלום עולם"),
    QStringLiteral("Mixed עברית text"),
    QStringLiteral("<b>bold</b> as rich text"),
    QStringLiteral("  spaced  "),
    QString(),
};

QImage drawn(QWidget& widget, qreal ratio) {
    // The image has physical pixels and the widget logical ones: 260 x 40 at ratio 2 needs 520 x
    // 80. Setting the ratio on the image makes the painting scale to fill it.
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined contents, and a label need not paint its whole background;
    // without the fill the comparison could meet random pixels.
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

// A kept label asks for the sizes a QLabel asks for and draws the pixels
// it draws, in every setup, at its natural size and squeezed, and again
// from the store; a label it leaves to QLabel too.
TEST(KeptLabel, SizesAndDrawsAsQLabel) {
    vantrell::KeptText::forget();
    for (const LabelSetup& setup : setups) {
        for (const QString& text : texts) {
            SCOPED_TRACE(std::string(setup.name) + ": " + text.toStdString());
            QLabel plain(text);
            KeptLabel kept(text);
            setup.apply(plain);
            setup.apply(kept);
            EXPECT_EQ(kept.sizeHint(), plain.sizeHint());
            EXPECT_EQ(kept.minimumSizeHint(), plain.minimumSizeHint());
            // The natural size leaves no spare room, 30 x 14 cuts most of the texts, and 260 x 40
            // leaves room in which the alignment shows.
            for (const QSize size : {plain.sizeHint(), QSize(30, 14), QSize(260, 40)}) {
                plain.resize(size);
                kept.resize(size);
                for (const qreal ratio : {1.0, 2.0}) {
                    const QImage expected = drawn(plain, ratio);
                    ASSERT_EQ(drawn(kept, ratio), expected) << size.width() << "x" << size.height() << " at " << ratio;
                    // Drawn a second time because the first drawing may fill the store and only a
                    // later one can be served from it.
                    ASSERT_EQ(drawn(kept, ratio), expected) << "again";
                }
            }
        }
    }
}

// A new text or font is measured and drawn anew.
TEST(KeptLabel, FollowsANewTextAndFont) {
    vantrell::KeptText::forget();
    KeptLabel kept(QStringLiteral("JSON"));
    kept.resize(kept.sizeHint());
    // Draws the old text first, so that the store has something that could wrongly be used again
    // after setText.
    drawn(kept, 1);
    QLabel plain(QStringLiteral("Base64 Image"));
    kept.setText(QStringLiteral("Base64 Image"));
    EXPECT_EQ(kept.sizeHint(), plain.sizeHint());
    QFont larger = plain.font();
    larger.setPixelSize(QFontInfo(larger).pixelSize() + 4);
    plain.setFont(larger);
    kept.setFont(larger);
    EXPECT_EQ(kept.sizeHint(), plain.sizeHint());
    EXPECT_EQ(kept.minimumSizeHint(), plain.minimumSizeHint());
    plain.resize(plain.sizeHint());
    // Both take the plain label's size, since images of different sizes never compare equal.
    kept.resize(plain.sizeHint());
    EXPECT_EQ(drawn(kept, 1), drawn(plain, 1));
}

// It is still a label to assistive technologies: the same role and name.
TEST(KeptLabel, IsALabelToAssistiveTechnologies) {
    QWidget window;
    auto* plain = new QLabel(QStringLiteral("Paste or drop input"), &window);
    auto* kept = new KeptLabel(QStringLiteral("Paste or drop input"), &window);
    QAccessibleInterface* plainFace = QAccessible::queryAccessibleInterface(plain);
    QAccessibleInterface* keptFace = QAccessible::queryAccessibleInterface(kept);
    // queryAccessibleInterface returns null when it finds no interface, and the lines below use
    // both pointers.
    ASSERT_TRUE(plainFace && keptFace);
    EXPECT_EQ(keptFace->role(), plainFace->role());
    EXPECT_EQ(keptFace->text(QAccessible::Name), plainFace->text(QAccessible::Name));
}

}  // namespace
}  // namespace tinkerdesk
