// The line-number ruler: its width follows the widest number, it numbers
// logical lines only, and it marks only an error line that exists.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

#include "Tinkerdesk/Editor/EditorHighlighter.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/LineNumberRuler.h"

namespace tinkerdesk {
namespace {

// Numbers run from 1 and the join adds no final line feed, so lines(3) has exactly three logical
// lines. A count of 0 gives an empty text, which a document still holds as one line.
QString lines(int count) {
    QStringList list;
    for (int i = 1; i <= count; ++i) list << QStringLiteral("line %1").arg(i);
    return list.join(u'\n');
}

// Owns the view; the ruler reference it hands out belongs to that view and must not outlive it.
// The window check is an EXPECT because gtest's fatal assertions cannot be used in a constructor.
struct ShownView {
    std::unique_ptr<EditorTextView> view = std::make_unique<EditorTextView>();
    explicit ShownView(const QString& text, QSize size = {400, 400}) {
        view->setPlainText(text);
        view->resize(size);
        view->setShowsLineNumbers(true);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    LineNumberRuler& ruler() const { return *view->lineNumberRuler(); }
    // Paints the ruler once and lets a width change that painting asked for
    // take effect.
    void paint() const {
        ruler().grab();
        QCoreApplication::processEvents();
        ruler().grab();
    }
};

TEST(LineNumberRuler, WidthFollowsTheDigitsOfTheLineCountWithTwoAtLeast) {
    ShownView view(lines(1));
    view.paint();
    const int one = view.ruler().thickness();
    const qreal eight = QFontMetricsF(view.ruler().numberFont()).horizontalAdvance(QLatin1Char('8'));
    // One line has a single digit, yet two digit widths are expected. Rounding up comes after the
    // padding is added, so a fractional digit width is never cut off.
    EXPECT_EQ(one, static_cast<int>(std::ceil(2 * eight + LineNumberRuler::padding)));

    view.view->setPlainText(lines(99));
    view.paint();
    EXPECT_EQ(view.ruler().thickness(), one);

    view.view->setPlainText(lines(100));
    view.paint();
    EXPECT_EQ(view.ruler().thickness(), static_cast<int>(std::ceil(3 * eight + LineNumberRuler::padding)));
    // The text area has to begin where the ruler ends, so widening the ruler must move the
    // viewport too.
    EXPECT_EQ(view.view->viewport()->x(), view.ruler().thickness());

    // Going from 100 lines back to 9 shows that the width also shrinks.
    view.view->setPlainText(lines(9));
    view.paint();
    EXPECT_EQ(view.ruler().thickness(), one);
}

TEST(LineNumberRuler, ALargerFontWidensTheRuler) {
    ShownView view(lines(5));
    view.paint();
    const int before = view.ruler().thickness();
    QFont font = view.view->font();
    font.setPixelSize(30);
    view.view->setFont(font);
    // Checked before painting, since a paint makes the starts valid again and would hide a missed
    // invalidation.
    EXPECT_FALSE(view.ruler().startsValid());
    view.paint();
    EXPECT_GT(view.ruler().thickness(), before);
}

TEST(LineNumberRuler, NumbersLogicalLinesOnly) {
    // The final line feed opens an empty third line, which gets a number. The 300 characters of
    // repeated words wrap in a view 220 pixels wide, but their continuation rows get none.
    const struct {
        const char* name;
        QString text;
        std::vector<int> numbers;
    } cases[] = {
        {"empty text", QString(), {1}},
        {"final line feed", QStringLiteral("a\nb\n"), {1, 2, 3}},
        {"wrapped line", QStringLiteral("word ").repeated(60) + QStringLiteral("\nshort"), {1, 2}},
    };
    for (const auto& c : cases) {
        ShownView view(c.text, {220, 400});
        view.view->setWrapsLines(true);
        view.paint();
        EXPECT_EQ(view.ruler().paintedNumbers(), c.numbers) << c.name;
    }
}

TEST(LineNumberRuler, TheErrorDotMarksOnlyAnExistingLine) {
    ShownView view(lines(5));
    view.ruler().setErrorLine(4);
    view.paint();
    ASSERT_TRUE(view.ruler().paintedDot().has_value());
    EXPECT_EQ(view.ruler().paintedDot()->left(), LineNumberRuler::dotX);
    const QRect fourth = view.view->cursorRect(QTextCursor(view.view->document()->findBlockByNumber(3)));
    EXPECT_NEAR(view.ruler().paintedDot()->center().y(), fourth.center().y(), 3);

    view.ruler().setErrorLine(10);
    view.paint();
    EXPECT_FALSE(view.ruler().paintedDot().has_value());
    view.ruler().setErrorLine(std::nullopt);
    view.paint();
    EXPECT_FALSE(view.ruler().paintedDot().has_value());
}

TEST(LineNumberRuler, ColouringTheTextKeepsTheLineCount) {
    ShownView view(QStringLiteral("{\"a\": 1,\n\"b\": [true, null]}"));
    view.paint();
    ASSERT_TRUE(view.ruler().startsValid());
    EditorHighlighter highlighter(view.view.get());
    highlighter.setTokens(SyntaxHighlighter::tokens(view.view->toPlainText().toStdString(), SyntaxLanguage::json));
    highlighter.finish();
    EXPECT_TRUE(view.ruler().startsValid());
    // Return adds a line, so the starts must now go stale, which shows the flag does react to real
    // edits.
    QTest::keyClick(view.view.get(), Qt::Key_Return);
    EXPECT_FALSE(view.ruler().startsValid());
}

}  // namespace
}  // namespace tinkerdesk
