// The result widgets: a data row's empty value, hover and label column, the
// card's layout, the disclosure section's lazy content, chevron and spoken
// state, the quiet empty state's centring, the sample link, and the
// input/output split's rules; with a snapshot of a card in both themes.

#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QImage>
#include <QEnterEvent>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>

#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellSymbols.h"

namespace tinkerdesk {
namespace {

void hover(QWidget* widget, bool inside) {
    if (inside) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

TEST(DataRow, AnEmptyValueShowsADashAndCannotBeCopied) {
    DataRow row(QStringLiteral("Hex"), QString(), DataRow::Layout::inlined(120), true);
    EXPECT_EQ(row.valueView()->text(), QStringLiteral("\u2014"));
    EXPECT_FALSE(row.copyButton()->isEnabled());
    EXPECT_EQ(row.copyOpacity(), 0);
    EXPECT_EQ(row.valueView()->palette().color(QPalette::WindowText),
              row.labelView()->palette().color(QPalette::WindowText));  // both secondary
    row.setValue(QStringLiteral("ff"));
    EXPECT_EQ(row.valueView()->text(), QStringLiteral("ff"));
    EXPECT_TRUE(row.copyButton()->isEnabled());
    EXPECT_EQ(row.copyButton()->copyText(), QStringLiteral("ff"));
    EXPECT_EQ(row.copyButton()->axName(), QStringLiteral("Hex"));
}

// A converted megabyte in a row (Text Case's ten styles of a one-line
// input) took seconds a row to lay out; the row shows its start, the copy
// still takes all of it, and a character is never split at the cut.
TEST(DataRow, AVeryLongValueShowsItsStartAndCopiesWhole) {
    const qsizetype limit = DataRow::shownValueLimit;
    struct Case {
        const char* name;
        QString value;
        QString shown;
    };
    const QString atLimit(limit, QLatin1Char('a'));
    const QString surrogate = QString(limit - 1, QLatin1Char('a')) + QStringLiteral("\U0001F600tail");
    const QString combining = QString(limit, QLatin1Char('a')) + QStringLiteral("\u0305tail");
    const Case cases[] = {
        {"at the limit", atLimit, atLimit},
        {"one past", atLimit + QLatin1Char('b'), atLimit + QChar(0x2026)},
        {"a pair across the cut", surrogate, QString(limit - 1, QLatin1Char('a')) + QChar(0x2026)},
        {"a mark after the cut", combining, QString(limit - 1, QLatin1Char('a')) + QChar(0x2026)},
    };
    for (const Case& c : cases) {
        DataRow row(QStringLiteral("Value"), QString(), DataRow::Layout::inlined(120));
        row.setValue(c.value);
        EXPECT_EQ(row.valueView()->text(), c.shown) << c.name;
        EXPECT_EQ(row.copyButton()->copyText(), c.value) << c.name;
    }
}

TEST(DataRow, HoverShowsTheBackgroundAndTheCopyButton) {
    DataRow row(QStringLiteral("Decimal"), QStringLiteral("255"), DataRow::Layout::stacked());
    EXPECT_FALSE(row.isHovering());
    hover(&row, true);
    EXPECT_TRUE(row.isHovering());
    EXPECT_EQ(row.copyOpacity(), 1);
    EXPECT_DOUBLE_EQ(row.backgroundOpacity(), 0.04);
    hover(&row, false);
    EXPECT_EQ(row.copyOpacity(), 0);
    EXPECT_DOUBLE_EQ(row.backgroundOpacity(), 0);
}

TEST(DataRow, InlineLabelsShareTheirColumnAndStayOnOneLine) {
    QWidget card;
    auto* column = new QVBoxLayout(&card);
    auto* short_ = new DataRow(QStringLiteral("ISO"), QStringLiteral("2024-01-01"), DataRow::Layout::inlined(120));
    auto* long_ = new DataRow(QStringLiteral("A label far longer than its column allows"),
                              QString(200, QLatin1Char('x')), DataRow::Layout::inlined(120));
    auto* info = new DataRow(QStringLiteral("Unix"), QStringLiteral("1"), DataRow::Layout::inlined(120), false,
                             QStringLiteral("Seconds since 1970"));
    column->addWidget(short_);
    column->addWidget(long_);
    column->addWidget(info);
    column->addStretch(1);
    card.resize(400, 400);
    card.show();
    QApplication::processEvents();
    for (DataRow* row : {short_, long_})
        EXPECT_EQ(row->valueView()->mapTo(&card, QPoint()).x(), short_->valueView()->mapTo(&card, QPoint()).x());
    EXPECT_EQ(short_->valueView()->mapTo(short_, QPoint()).x(), DataRow::padding + 120 + DataRow::spacing);
    EXPECT_TRUE(long_->labelView()->text().endsWith(QChar(0x2026)));
    EXPECT_GT(long_->height(), short_->height());  // the long value wraps, even without spaces
    EXPECT_LE(long_->width(), 400);
    EXPECT_EQ(short_->infoView(), nullptr);
    ASSERT_NE(info->infoView(), nullptr);
    EXPECT_EQ(info->infoView()->toolTip(), QStringLiteral("Seconds since 1970"));
    EXPECT_EQ(info->infoView()->accessibleName(), QStringLiteral("Seconds since 1970"));
}

TEST(DisclosureSection, BuildsItsContentOnlyWhenExpanded) {
    bool expanded = false;
    int builds = 0;
    DisclosureSection section(QStringLiteral("Other epochs"), QStringLiteral("4"), [&] { return expanded; },
                              [&](bool on) { expanded = on; },
                              [&] {
                                  ++builds;
                                  return new QLabel(QStringLiteral("body"));
                              });
    EXPECT_EQ(section.content(), nullptr);
    EXPECT_EQ(section.header()->chevronRotation(), 0);
    EXPECT_EQ(section.header()->paneHeader()->title(), QStringLiteral("Other epochs"));
    EXPECT_EQ(section.header()->accessibleName(), QStringLiteral("Other epochs"));
    EXPECT_TRUE(section.header()->accessibleDescription().startsWith(QStringLiteral("Collapsed")));

    section.resize(300, 200);
    section.show();
    QApplication::processEvents();
    // Anywhere on the header row, the pane header's empty space included.
    QTest::mouseClick(section.header(), Qt::LeftButton, {}, QPoint(section.header()->width() - 4, 4));
    EXPECT_TRUE(expanded);
    ASSERT_NE(section.content(), nullptr);
    EXPECT_TRUE(section.content()->isVisible());
    EXPECT_EQ(section.header()->chevronRotation(), 90);
    EXPECT_EQ(DisclosureSection::accessibleHint(true), QStringLiteral("Hides the section"));
    EXPECT_TRUE(section.header()->accessibleDescription().startsWith(QStringLiteral("Expanded")));

    section.header()->click();
    EXPECT_FALSE(expanded);
    EXPECT_FALSE(section.content()->isVisible());
    section.header()->click();
    EXPECT_EQ(builds, 1);
}

TEST(QuietEmptyState, CentresWithOrWithoutActions) {
    QuietEmptyState empty(QStringLiteral("checkmark.circle"), QStringLiteral("Nothing was overwritten"));
    empty.resize(400, 300);
    empty.show();
    QApplication::processEvents();
    const QRect symbol = empty.symbolView()->geometry();
    EXPECT_NEAR(symbol.center().x(), 200, 2);
    EXPECT_GT(symbol.top(), 60);  // centred vertically, not at the top
    EXPECT_EQ(empty.title(), QStringLiteral("Nothing was overwritten"));
    EXPECT_TRUE(empty.symbolView()->accessibleName().isEmpty());
    EXPECT_TRUE(vantrell::VantrellSymbols::has(empty.symbol()));

    int loads = 0;
    auto* link = new SampleLink(QStringLiteral("Try a sample"), [&] { ++loads; });
    empty.addAction(link);
    QApplication::processEvents();
    EXPECT_EQ(link->toolTip(), QStringLiteral("Load this example"));
    link->click();
    EXPECT_EQ(loads, 1);
    // A disabled link neither acts nor looks like it could.
    const QImage enabled = link->grab().toImage();
    link->setEnabled(false);
    link->click();
    EXPECT_EQ(loads, 1);
    EXPECT_NE(link->grab().toImage(), enabled);
}

TEST(SampleLink, ReadsAtBodyTextContrastOnLightAndDarkWindows) {
    for (const QColor window : {QColor(0xFFFFFF), QColor(0xECECEC), QColor(0x2A2A2A), QColor(0x1E1E1E)}) {
        SampleLink link(QStringLiteral("@daily"), [] {});
        QPalette palette = link.palette();
        palette.setColor(QPalette::Window, window);
        link.setPalette(palette);
        EXPECT_GE(ReadableColor::contrast(link.textColor(), window), 4.5) << window.name().toStdString();
        // In the accent's hue and clearly coloured: grey text reads as a
        // label, not as something to click.
        const QColor shown = link.textColor();
        const QColor accent = vantrell::VantrellAccent::tinkerdesk().dark;
        EXPECT_GE(shown.hsvSaturationF(), 0.3f) << window.name().toStdString();
        const int hueGap = std::abs(shown.hsvHue() - accent.hsvHue());
        EXPECT_LE(std::min(hueGap, 360 - hueGap), 20) << window.name().toStdString();
    }
}

TEST(IOSplit, SideBySideFrom500Pixels) {
    QWidget input;
    QWidget output;
    std::unique_ptr<AdaptiveSplit> split(IOSplit::make(&input, &output));
    EXPECT_EQ(split->sideBySideWidth(), 500);
    EXPECT_EQ(split->paneCount(), 2);
    split->resize(500, 400);
    split->show();
    QApplication::processEvents();
    EXPECT_FALSE(split->isStacked());
    split->resize(499, 400);
    QApplication::processEvents();
    EXPECT_TRUE(split->isStacked());
    input.setParent(nullptr);
    output.setParent(nullptr);
}

// A row that needs more lines where it is narrower than it would like, as
// a flow of badges or a wrapped value does: its size hint is one line.
class WrappingRow final : public QWidget {
public:
    static constexpr int oneLineWidth = 200;
    static constexpr int lineHeight = 20;
    WrappingRow() {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    QSize sizeHint() const override { return {oneLineWidth, lineHeight}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return lineHeight * ((oneLineWidth + width - 1) / width); }
};

// The rows take the height they need at the card's width, whether the card
// is as tall as that or taller, and keep to its top.
TEST(ResultCard, RowsTakeTheirHeightForTheWidthAndKeepToTheTop) {
    const struct {
        const char* name;
        int width;
        int height;  // 0: as tall as the card's layout asks
    } cases[] = {
        {"narrow, as tall as asked", 120, 0},
        {"narrow and taller", 120, 300},
        {"one line and taller", 300, 300},
    };
    for (const auto& c : cases) {
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        auto* card = new ResultCard;
        auto* first = new QLabel(QStringLiteral("Label"));
        auto* wrapping = new WrappingRow;
        card->addWidget(first);
        card->addWidget(wrapping);
        column->addWidget(card);
        if (c.height == 0) column->addStretch(1);
        host.setFixedSize(c.width, 400);
        if (c.height > 0) card->setFixedHeight(c.height);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host)) << c.name;
        QCoreApplication::sendPostedEvents();

        const int inner = c.width - 2 * ResultCard::padding;
        EXPECT_EQ(wrapping->height(), wrapping->heightForWidth(inner)) << c.name;
        EXPECT_EQ(first->y(), ResultCard::padding) << c.name;
        EXPECT_EQ(first->height(), first->sizeHint().height()) << c.name;
        EXPECT_EQ(wrapping->y(), first->geometry().bottom() + 1 + ResultCard::spacing) << c.name;
        EXPECT_LE(wrapping->geometry().bottom() + ResultCard::padding, card->height() - 1) << c.name;
    }
}

TEST(ResultCard, SnapshotInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* card = new ResultCard;
    card->addWidget(new DataRow(QStringLiteral("Unix seconds"), QStringLiteral("1700000000"),
                                DataRow::Layout::inlined(120), true, QStringLiteral("Seconds since 1970")));
    card->addWidget(new DataRow(QStringLiteral("ISO 8601"), QStringLiteral("2023-11-14T22:13:20Z"),
                                DataRow::Layout::inlined(120), true));
    card->addWidget(new DataRow(QStringLiteral("Relative"), QString(), DataRow::Layout::inlined(120)));
    column->addWidget(card);
    bool expanded = true;
    column->addWidget(new DisclosureSection(QStringLiteral("Other epochs"), QStringLiteral("2"),
                                            [&] { return expanded; }, [&](bool on) { expanded = on; },
                                            [] { return new QLabel(QStringLiteral("Excel 45244.93")); }));
    column->addWidget(new QuietEmptyState(QStringLiteral("clock"), QStringLiteral("Type a timestamp")), 1);
    const QSize size(460, 360);
    host.setFixedSize(size);
    tinkerdesk::testing::renderBothChecked(&host, size, QStringLiteral("chrome-result-widgets"), folder);
    const QImage light(folder + QStringLiteral("/chrome-result-widgets-light.png"));
    ASSERT_EQ(light.size(), size);
}

}  // namespace
}  // namespace tinkerdesk

namespace tinkerdesk {
namespace {

// The measured height is kept between layout passes; it must follow every
// change of text, font or width all the same.
// An inline label sits as far below the row's top as the value's first
// line does, with or without room made above it for a mark over a capital
// (the Roman numerals' vinculum), and follows a new value.
TEST(DataRow, AnInlineLabelComesDownWithAValueMadeRoomAbove) {
    QWidget card;
    auto* column = new QVBoxLayout(&card);
    auto* row = new DataRow(QStringLiteral("Roman"), QStringLiteral("MMXXIV"), DataRow::Layout::inlined(120));
    column->addWidget(row);
    column->addStretch(1);
    card.resize(400, 200);
    card.show();
    const auto gap = [row] {
        QApplication::processEvents();
        const int above = static_cast<int>(row->valueView()->document()->rootFrame()->frameFormat().topMargin());
        return row->labelView()->mapTo(row, QPoint()).y() - (row->valueView()->mapTo(row, QPoint()).y() + above);
    };
    const struct {
        const char* value;
        bool markAbove;
    } cases[] = {{"MMXXIV", false}, {"I\u0305V\u0305", true}, {"XII", false}};
    std::optional<int> plain;
    for (const auto& c : cases) {
        row->setValue(QString::fromUtf8(c.value));
        const int g = gap();
        EXPECT_EQ(row->valueView()->document()->rootFrame()->frameFormat().topMargin() > 0, c.markAbove) << c.value;
        if (!plain) plain = g;
        EXPECT_EQ(g, *plain) << c.value;
    }
}

TEST(DataRowValue, HeightFollowsTextFontAndWidth) {
    DataRowValue value;
    value.setText(QStringLiteral("0"));
    const int oneLine = value.heightForWidth(120);
    EXPECT_EQ(value.heightForWidth(120), oneLine);
    value.setText(QString(400, QLatin1Char('1')));
    const int wrapped = value.heightForWidth(120);
    EXPECT_GT(wrapped, oneLine);
    EXPECT_GT(value.heightForWidth(60), wrapped);
    value.setText(QStringLiteral("0"));
    EXPECT_EQ(value.heightForWidth(120), oneLine);
    QFont larger = value.font();
    larger.setPointSizeF(larger.pointSizeF() * 3);
    value.setFont(larger);
    EXPECT_GT(value.heightForWidth(120), oneLine);
}

// A row's height is measured at widths it does not have yet, without laying
// its document out there; every height must be the one the document itself
// takes when laid out at that width, to the pixel, for
// each kind of value, at widths from a few pixels to a wide window, in the
// code font and the text font, and with margins around the text.
TEST(DataRowValue, MeasuredHeightIsTheDocumentsOwnAtEveryWidth) {
    const QString sentence = QStringLiteral(
        "A sentence of some three hundred characters wraps at word boundaries: it takes several lines at a "
        "narrow width and fewer at a wide one, and every line it takes counts in the row's height, which is "
        "why the measure has to break it exactly where the shown document breaks it, word after word, to the end.");
    QString longWords;
    while (longWords.size() < 4'100) longWords += QStringLiteral("lorem ipsum dolor ");
    const struct {
        const char* name;
        QString value;
    } values[] = {
        {"empty", QString()},
        {"one word", QStringLiteral("Word")},
        {"the empty dash", DataRow::emptyValue},
        {"digest", QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08")},
        {"unbroken digits", QString(2'000, QLatin1Char('1'))},
        {"sentence", sentence},
        {"non-Latin", QStringLiteral("Значение в несколько слов, 東京都渋谷区の長い住所, مرحبا بالعالم, ελληνικά")},
        {"cut with an ellipsis", longWords},
        {"trailing newline", QStringLiteral("first line\n")},
        {"lines and tabs", QStringLiteral("one\ttwo\r\nthree\rfour\u2029five\u2028six")},
        {"mark above", QStringLiteral("I\u0305V\u0305 M\u0305")},
    };
    const int widths[] = {1, 7, 30, 61, 121, 240, 333, 700, 2'000};
    for (const bool code : {false, true}) {
        for (const qreal margin : {0.0, 2.25, 2.5}) {
            for (const auto& [name, text] : values) {
                DataRow row(QStringLiteral("Label"), text, DataRow::Layout::stacked(), code);
                DataRowValue* value = row.valueView();
                if (margin > 0) {
                    QTextFrameFormat frame = value->document()->rootFrame()->frameFormat();
                    frame.setLeftMargin(margin);
                    frame.setRightMargin(5.99 - margin);
                    frame.setBottomMargin(margin);
                    value->document()->rootFrame()->setFrameFormat(frame);
                }
                QTextDocument* document = value->document();
                for (const int width : widths) {
                    SCOPED_TRACE(::testing::Message() << name << (code ? ", code" : ", text") << ", margin " << margin
                                                      << ", width " << width);
                    // Measured while the document is laid out at another width...
                    document->setTextWidth(width + 17);
                    const int measured = value->heightForWidth(width);
                    // ...and then the document laid out at this one.
                    document->setTextWidth(width);
                    const int laidOut =
                        std::max(static_cast<int>(std::ceil(document->size().height())), value->fontMetrics().height());
                    EXPECT_EQ(measured, laidOut);
                }
            }
        }
    }
}

// A shown row whose new value needs more lines at the same width grows to
// show them all (and shrinks back), without waiting for a resize.
TEST(DataRowValue, ANewTextAtTheSameWidthTakesItsOwnHeight) {
    QWidget window;
    auto* value = new DataRowValue(&window);
    value->setText(QStringLiteral("1"));
    value->setGeometry(0, 0, 120, value->heightForWidth(120));
    window.resize(200, 200);
    window.show();
    const int oneLine = value->height();
    value->setText(QString(60, QLatin1Char('1')));
    EXPECT_EQ(value->width(), 120);
    EXPECT_EQ(value->height(), value->heightForWidth(120));
    EXPECT_GT(value->height(), oneLine);
    value->setText(QStringLiteral("1"));
    EXPECT_EQ(value->height(), oneLine);
}

// Heights measured aside are kept for the process, for rows built again with
// the same text; a row that differs from one measured before in anything the
// lines depend on (text, font, width, wrapping, tab stops, indents, line
// height, the frame's margins) is measured for itself.
TEST(DataRowValue, AKeptHeightIsOnlyAnIdenticalRowsOwn) {
    const QString text = QStringLiteral("alpha\tbeta\tgamma\tdelta epsilon zeta eta theta iota kappa lambda mu");
    constexpr int narrow = 90;
    const auto plain = [](DataRowValue&) {};
    const struct {
        const char* name;
        std::function<void(DataRowValue&)> change;
        int width = narrow;
    } cases[] = {
        {"the same row", plain},
        {"another text", [](DataRowValue& value) { value.setText(QStringLiteral("alpha beta")); }},
        {"a larger font",
         [](DataRowValue& value) {
             QFont larger = value.font();
             larger.setPointSizeF(larger.pointSizeF() * 2);
             value.setFont(larger);
         }},
        {"another width", plain, 200},
        {"no wrapping", [](DataRowValue& value) { value.setWordWrapMode(QTextOption::NoWrap); }},
        {"wider tab stops",
         [](DataRowValue& value) {
             QTextOption option = value.document()->defaultTextOption();
             option.setTabStopDistance(4);
             value.document()->setDefaultTextOption(option);
         }},
        {"an indented block",
         [](DataRowValue& value) {
             QTextCursor cursor(value.document());
             QTextBlockFormat block;
             block.setIndent(1);
             cursor.mergeBlockFormat(block);
             value.document()->setIndentWidth(50);
         }},
        {"a taller line",
         [](DataRowValue& value) {
             QTextCursor cursor(value.document());
             cursor.select(QTextCursor::Document);
             QTextBlockFormat block;
             block.setLineHeight(200, QTextBlockFormat::ProportionalHeight);
             cursor.mergeBlockFormat(block);
         }},
        {"a frame margin",
         [](DataRowValue& value) {
             QTextFrameFormat frame = value.document()->rootFrame()->frameFormat();
             frame.setTopMargin(9);
             value.document()->rootFrame()->setFrameFormat(frame);
         }},
    };
    for (const auto& [name, change, at] : cases) {
        SCOPED_TRACE(name);
        // The row as first measured, then one that differs from it.
        DataRowValue first;
        first.setText(text);
        const int firstHeight = first.heightForWidth(narrow);
        DataRowValue value;
        value.setText(text);
        change(value);
        QTextDocument* document = value.document();
        document->setTextWidth(at + 17);
        const int measured = value.heightForWidth(at);
        document->setTextWidth(at);
        EXPECT_EQ(measured,
                  std::max(static_cast<int>(std::ceil(document->size().height())), value.fontMetrics().height()));
        // Each change does change the height, or the case shows nothing.
        if (name != std::string_view("the same row")) {
            EXPECT_NE(measured, firstHeight);
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
