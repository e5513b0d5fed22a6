// The application style: thin scroll bars without arrows whose thumb shows on
// light and dark surfaces, and check indicators whose edge stands out from
// the background in both appearances.

#include "VantrellUI/VantrellStyle.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PatternedPixels.h"

#include "VantrellUI/VantrellTheme.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace vantrell {
namespace {

using pixeltest::patterned;

double luminance(QRgb rgb) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast of any pixel in the rectangle against the colour.
double strongestContrast(const QImage& image, const QRect& rect, QRgb against) {
    double best = 1;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) best = std::max(best, contrast(image.pixel(x, y), against));
    return best;
}

QPalette palette(bool dark) { return VantrellThemeStore::qtPalette(VantrellTheme::system(), dark); }

TEST(VantrellStyle, IsTheApplicationStyle) {
    EXPECT_NE(qobject_cast<VantrellStyle*>(QApplication::style()), nullptr);
    QStyle* before = QApplication::style();
    VantrellStyle::install();
    EXPECT_EQ(QApplication::style(), before);
}

// A text button's label keeps the kit's room from its frame, whatever its
// length; a tool button that opens its menu at once keeps its text off the
// arrow drawn in its corner.
TEST(VantrellStyle, TextButtonsKeepRoomAroundTheirLabelsAndMenuArrows) {
    for (const char* text : {"Load Sample", "Clear All History\u2026", "Install in /usr/local/bin\u2026", "OK"}) {
        QPushButton button(QString::fromUtf8(text));
        const int label = button.fontMetrics().horizontalAdvance(button.text());
        EXPECT_GE(button.sizeHint().width() - label, 2 * VantrellStyle::pushButtonTextPadding) << text;
    }
    QMenu menu;
    menu.addAction(QStringLiteral("Comma"));
    for (const char* text : {"Auto", "Semicolon", "Tab"}) {
        QToolButton button;
        button.setText(QString::fromUtf8(text));
        button.setToolButtonStyle(Qt::ToolButtonTextOnly);
        button.setPopupMode(QToolButton::InstantPopup);
        button.setMenu(&menu);
        button.resize(button.sizeHint());
        const int label = button.fontMetrics().horizontalAdvance(button.text());
        const int textRight = (button.width() + label) / 2;
        // Where the common style puts the arrow: its indicator's width in
        // from the right edge, plus 5.
        const int mbi = button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, &button);
        const int arrowLeft = button.rect().right() + 5 - mbi;
        EXPECT_GE(arrowLeft - textRight, VantrellStyle::menuArrowClearance) << text;
    }
}

bool imagePluginMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

bool imagePluginsInstalled() {
    for (const QString& folder : QCoreApplication::libraryPaths())
        if (!QDir(folder + QStringLiteral("/imageformats")).entryList({QStringLiteral("*.so")}, QDir::Files).isEmpty())
            return true;
    return false;
}

std::vector<QImage> iconImages(const QIcon& icon) {
    std::vector<QImage> images;
    for (const QSize& size : icon.availableSizes()) images.push_back(icon.pixmap(size).toImage());
    return images;
}

// A search field's clear button and a tool bar's extension button draw the
// toolkit's own images; reading them must not pull in the image plugins (and
// libtiff, libwebp, ...) before the first frame (the next test).
TEST(VantrellStyle, TheStandardButtonImagesAreTheCommonOnes) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_NE(fusion, nullptr);
    QStyle* style = QApplication::style();
    const QImage clear = style->standardPixmap(QStyle::SP_LineEditClearButton).toImage();
    ASSERT_FALSE(clear.isNull());
    EXPECT_EQ(clear, fusion->standardPixmap(QStyle::SP_LineEditClearButton).toImage());
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        for (const QStyle::StandardPixmap button :
             {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
            QStyleOption option;
            option.direction = direction;
            const QIcon ours = style->standardIcon(button, &option);
            EXPECT_EQ(ours.availableSizes(), fusion->standardIcon(button, &option).availableSizes()) << button;
            EXPECT_EQ(iconImages(ours), iconImages(fusion->standardIcon(button, &option))) << button << direction;
            EXPECT_FALSE(ours.isNull());
        }
    }
}

// The death test's child runs the test from its start: nothing may come
// before it here that reads an image.
TEST(VantrellStyle, ASearchFieldAndAToolBarLoadNoImagePlugin) {
    if (!imagePluginsInstalled()) GTEST_SKIP() << "no image format plugins installed: nothing could be loaded";
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, which has loaded no plugin yet
    EXPECT_EXIT(
        {
            // _exit: the child leaves its widgets and the font cache as
            // they are, which a leak checker at exit would report.
            if (imagePluginMapped()) _exit(2);
            QLineEdit field;
            field.setClearButtonEnabled(true);
            QToolBar bar;
            _exit(imagePluginMapped() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(VantrellStyle, AMenuTallerThanTheScreenScrollsInOneColumn) {
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    QMenu menu;
    for (int i = 0; i < 600; ++i) menu.addAction(QStringLiteral("Recipe number %1").arg(i));
    menu.addSeparator();
    QAction* last = menu.addAction(QStringLiteral("New Empty Pipeline"));
    menu.popup(screen.topLeft());
    ASSERT_TRUE(menu.isVisible());
    EXPECT_LE(menu.width(), screen.width() / 2) << "one column, not many side by side";
    EXPECT_LE(menu.height(), screen.height());
    EXPECT_EQ(menu.actionGeometry(last).left(), menu.actionGeometry(menu.actions().front()).left());
    menu.hide();
}

TEST(VantrellStyle, ScrollBarsAreThinWithoutArrowsAndTheirThumbShowsInBothAppearances) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        // An editor-like surface: the palette's base colour under the bar.
        QWidget surface;
        surface.setPalette(palette(dark));
        surface.setBackgroundRole(QPalette::Base);
        surface.setAutoFillBackground(true);
        auto* bar = new QScrollBar(Qt::Vertical, &surface);
        bar->setRange(0, 900);
        bar->setPageStep(100);
        bar->setValue(0);
        EXPECT_EQ(bar->sizeHint().width(), VantrellStyle::scrollBarExtent);
        bar->setGeometry(0, 0, VantrellStyle::scrollBarExtent, 300);
        surface.resize(VantrellStyle::scrollBarExtent, 300);

        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.pageStep = bar->pageStep();
        option.sliderPosition = option.sliderValue = bar->value();
        option.rect = bar->rect();
        QStyle* style = bar->style();
        for (auto arrow : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine})
            EXPECT_TRUE(style->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar).isEmpty());
        const QRect thumb = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
        EXPECT_EQ(thumb.top(), 0);
        EXPECT_EQ(thumb.height(), 30);  // a tenth of the bar for a tenth of the range

        const QImage image = surface.grab().toImage();
        const QRgb base = palette(dark).color(QPalette::Base).rgb();
        EXPECT_EQ(image.pixel(1, 200), base) << "no track";
        EXPECT_GE(contrast(image.pixel(thumb.center().x(), thumb.center().y()), base), 3.0);
    }
}

QStyleOptionSlider barOption(Qt::Orientation orientation, const QRect& rect, int maximum, int page, int position,
                             bool active, const QPalette& palette) {
    QStyleOptionSlider option;
    option.orientation = orientation;
    option.rect = rect;
    option.minimum = 0;
    option.maximum = maximum;
    option.pageStep = page;
    option.sliderPosition = option.sliderValue = position;
    option.palette = palette;
    option.state = QStyle::State_Enabled | (orientation == Qt::Horizontal ? QStyle::State_Horizontal : QStyle::State_None);
    if (active) {
        option.state |= QStyle::State_MouseOver;
        option.activeSubControls = QStyle::SC_ScrollBarSlider;
    }
    return option;
}

// The thumb as one antialiased capsule over the pixels.
void capsule(QImage& image, const QPoint& offset, const QRect& slider, bool horizontal, const QColor& color) {
    const int inset = VantrellStyle::scrollBarThumbInset;
    const QRectF thumb = horizontal ? QRectF(slider).adjusted(1, inset, -1, -inset)
                                    : QRectF(slider).adjusted(inset, 1, -inset, -1);
    QPainter painter(&image);
    painter.translate(offset);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    const qreal radius = std::min(thumb.width(), thumb.height()) / 2;
    painter.drawRoundedRect(thumb, radius, radius);
}

TEST(VantrellStyle, AScrollBarsThumbDrawnFromKeptEndsIsTheCapsuleDrawnWhole) {
    struct Case {
        const char* name;
        Qt::Orientation orientation;
        QSize bar;
        int maximum, page, position;
        bool active, dark;
        int ratio;
        QPoint offset;  // where the bar's widget lies in the window
        QImage::Format format;
    };
    const auto v = Qt::Vertical;
    const auto h = Qt::Horizontal;
    const auto argb = QImage::Format_ARGB32_Premultiplied;
    const auto rgb = QImage::Format_RGB32;
    const Case cases[] = {
        {"vertical at the top", v, {10, 300}, 900, 100, 0, false, false, 1, {0, 0}, argb},
        {"vertical in the middle, offset", v, {10, 300}, 900, 100, 450, false, false, 1, {13, 7}, argb},
        {"vertical at the end, into a window's pixels", v, {10, 257}, 900, 100, 900, false, true, 1, {31, 5}, rgb},
        {"vertical, shortest thumb", v, {10, 300}, 100000, 10, 5000, false, false, 1, {3, 9}, argb},
        {"vertical, hovered", v, {10, 120}, 300, 100, 120, true, false, 1, {2, 2}, rgb},
        {"vertical, dark and hovered", v, {10, 120}, 300, 100, 120, true, true, 1, {2, 2}, argb},
        {"vertical at twice the pixels", v, {10, 200}, 900, 300, 200, false, false, 2, {5, 3}, argb},
        {"horizontal at the start", h, {300, 10}, 900, 100, 0, false, false, 1, {0, 0}, argb},
        {"horizontal in the middle, offset", h, {283, 10}, 500, 100, 250, false, true, 1, {17, 41}, rgb},
        {"horizontal, hovered at twice the pixels", h, {160, 10}, 400, 100, 400, true, false, 2, {7, 1}, argb},
        {"horizontal, shortest thumb", h, {300, 10}, 100000, 10, 99990, false, true, 1, {9, 3}, argb},
    };
    VantrellStyle style;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPalette colours = palette(c.dark);
        const QStyleOptionSlider option =
            barOption(c.orientation, QRect(QPoint(0, 0), c.bar), c.maximum, c.page, c.position, c.active, colours);
        const QSize window = c.bar + QSize(c.offset.x() + 6, c.offset.y() + 6);
        QImage kept = patterned(window, c.format, c.ratio);
        QImage whole = kept.copy();
        {
            QPainter painter(&kept);
            painter.translate(c.offset);
            style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, nullptr);
        }
        const QRect slider = style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, nullptr);
        capsule(whole, c.offset, slider, c.orientation == h, VantrellStyle::thumbColor(colours, c.active));
        ASSERT_EQ(kept.size(), whole.size());
        int differing = 0;
        for (int y = 0; y < kept.height(); ++y)
            for (int x = 0; x < kept.width(); ++x) differing += kept.pixel(x, y) != whole.pixel(x, y);
        EXPECT_EQ(differing, 0) << "of " << kept.width() * kept.height() << " pixels";
    }
}

TEST(VantrellStyle, AThumbsEndsAreDrawnOnceAndAgainForANewColour) {
    VantrellStyle style;
    QImage image = patterned(QSize(12, 300), QImage::Format_ARGB32_Premultiplied, 1);
    // A shade no other test uses, so that this test sees its own first drawing.
    QPalette colours = palette(false);
    colours.setColor(QPalette::WindowText, QColor(12, 34, 56));
    const auto drawAt = [&](int position, const QPalette& with) {
        const QStyleOptionSlider option = barOption(Qt::Vertical, QRect(0, 0, 10, 300), 900, 100, position, false, with);
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, nullptr);
    };
    const int before = VantrellStyle::thumbEndsDrawn();
    for (int position : {0, 100, 450, 900}) drawAt(position, colours);
    EXPECT_EQ(VantrellStyle::thumbEndsDrawn(), before + 1) << "the ends were not kept";
    // A theme or scheme change gives the thumb another colour: its ends are
    // drawn in it, not put back in the old one.
    colours.setColor(QPalette::WindowText, QColor(200, 10, 90));
    QImage whole = image.copy();
    drawAt(300, colours);
    EXPECT_EQ(VantrellStyle::thumbEndsDrawn(), before + 2);
    const QStyleOptionSlider option = barOption(Qt::Vertical, QRect(0, 0, 10, 300), 900, 100, 300, false, colours);
    const QRect slider = style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, nullptr);
    capsule(whole, QPoint(0, 0), slider, false, VantrellStyle::thumbColor(colours, false));
    EXPECT_TRUE(image == whole) << "the thumb is not the capsule in the new colour";
}

TEST(VantrellStyle, UncheckedIndicatorsStandOutFromTheirBackground) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QWidget host;
        host.setPalette(palette(dark));
        host.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&host);
        auto* box = new QCheckBox(QStringLiteral("Sort Keys"), &host);
        auto* radio = new QRadioButton(QStringLiteral("raw"), &host);
        auto* checked = new QCheckBox(QStringLiteral("On"), &host);
        checked->setChecked(true);
        column->addWidget(box);
        column->addWidget(radio);
        column->addWidget(checked);
        host.resize(200, 120);
        host.ensurePolished();
        column->activate();
        const QImage image = host.grab().toImage();
        const QRgb window = palette(dark).color(QPalette::Window).rgb();

        const auto indicator = [&](QAbstractButton* button, QStyle::SubElement element) {
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect inButton = button->style()->subElementRect(element, &option, button);
            return QRect(button->mapTo(&host, inButton.topLeft()), inButton.size());
        };
        EXPECT_GE(strongestContrast(image, indicator(box, QStyle::SE_CheckBoxIndicator), window), 3.0);
        EXPECT_GE(strongestContrast(image, indicator(radio, QStyle::SE_RadioButtonIndicator), window), 3.0);
        // Checked, the indicator is the accent with a white mark.
        const QRect on = indicator(checked, QStyle::SE_CheckBoxIndicator);
        EXPECT_GE(strongestContrast(image, on, window), 3.0);
        EXPECT_EQ(image.pixel(on.left() + 2, on.top() + 2), palette(dark).color(QPalette::Highlight).rgb());
    }
}

// A box without a label draws its focus ring across its own edge; checked,
// that edge is the accent fill, and the ring must stand at 3:1 against the
// fill it covers, not only against the window (a ring of the highlight
// moved a little toward the text stood at 1.8:1 on the dark fill).
TEST(VantrellStyle, AFocusedCheckedBoxWithoutALabelStandsApartFromAnUnfocusedOne) {
    for (const bool dark : {false, true}) {
        for (const bool checked : {true, false}) {
            SCOPED_TRACE(std::string(dark ? "dark" : "light") + (checked ? " checked" : " unchecked"));
            QWidget host;
            host.setPalette(palette(dark));
            host.setAutoFillBackground(true);
            auto* column = new QVBoxLayout(&host);
            auto* box = new QCheckBox(&host);
            box->setChecked(checked);
            box->setFixedSize(box->sizeHint());
            column->addWidget(box);
            auto* other = new QCheckBox(QStringLiteral("Other"), &host);
            column->addWidget(other);
            host.show();
            host.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
            host.setAttribute(Qt::WA_KeyboardFocusChange);
            other->setFocus(Qt::TabFocusReason);
            const QRect area(box->mapTo(&host, QPoint()), box->size());
            const QImage before = host.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
            box->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(box->hasFocus());
            const QImage after = host.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(before.size(), after.size());
            int apart = 0;
            double strongest = 1;
            for (int y = 0; y < before.height(); ++y)
                for (int x = 0; x < before.width(); ++x) {
                    const double ratio = contrast(after.pixel(x, y), before.pixel(x, y));
                    strongest = std::max(strongest, ratio);
                    if (ratio >= 3.0) ++apart;
                }
            // A ring around the box, not a few stray pixels.
            EXPECT_GE(apart, 2 * box->width()) << "strongest change " << strongest << ":1";
        }
    }
}

// A symbol keeps its colour where it already stands out, and otherwise
// moves away from its background only as far as 3:1, in its own hue: the
// deep accent on a dark card turns lighter, the system orange on white
// darker, and neither turns grey.
TEST(VantrellStyle, SymbolColorReachesThreeToOneInItsOwnHue) {
    const struct {
        const char* name;
        QRgb color;
        QRgb background;
        bool kept;
    } cases[] = {
        {"deep accent on a dark card", 0x5636E6, 0x27272A, false},
        {"deep accent on the dark window", 0x5636E6, 0x1A1A1C, false},
        {"system orange on white", 0xFF9500, 0xFFFFFF, false},
        {"system orange on a dark card", 0xFF9F0A, 0x27272A, true},
        {"deep accent on white", 0x5636E6, 0xFFFFFF, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor given = QColor::fromRgb(c.color);
        const QColor made = VantrellStyle::symbolColor(given, QColor::fromRgb(c.background));
        EXPECT_GE(contrast(made.rgb(), c.background), VantrellStyle::symbolContrast);
        if (c.kept) {
            EXPECT_EQ(made.rgb() & 0xFFFFFF, c.color);
            continue;
        }
        // Just past 3:1, not all the way to black or white.
        EXPECT_LT(contrast(made.rgb(), c.background), 3.6);
        EXPECT_NEAR(made.hslHueF(), given.hslHueF(), 0.02);
        EXPECT_GT(made.hslSaturationF(), 0.5);
    }
}

}  // namespace
}  // namespace vantrell
