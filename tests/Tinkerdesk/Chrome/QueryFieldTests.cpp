// The toolbar's search field: what a paste hands the screen, and Escape.

#include "Tinkerdesk/Chrome/QueryField.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "Tinkerdesk/Chrome/ShortField.h"

using namespace tinkerdesk;

namespace {

// A search field bound to a string of its own. The binding's functions capture this, so an
// instance must stay where it was made: a copy would go on writing to the first one. The field
// comes last because members are built in order and destroyed in reverse, which keeps state and
// sets alive for as long as the field can call them.
struct BoundField {
    QString state;
    int sets = 0;
    QueryField field{QStringLiteral("Search"), QStringLiteral("Search"), 240,
                     TextBinding{[this] { return state; }, [this](const QString& text) {
                                     state = text;
                                     ++sets;
                                 }}};
};

}  // namespace

TEST(QueryField, APasteKeepsASearchSizedHeadAndHandsItOn) {
    struct Case {
        const char* name;
        qsizetype pasted;
        qsizetype kept;
    };
    const Case cases[] = {
        {"a query", 12, 12},
        {"exactly the cap", shortFieldLength, shortFieldLength},
        {"a megabyte pasted by mistake", 1'000'000, shortFieldLength},
    };
    for (const Case& c : cases) {
        // A new field for each case starts with empty text and a count of 0.
        BoundField bound;
        const QString text(c.pasted, QLatin1Char('a'));
        QGuiApplication::clipboard()->setText(text);
        // The text goes in by way of the clipboard and the shortcut, since setting it directly
        // would bypass the handling of a paste.
        QTest::keyClick(&bound.field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(bound.field.text().size(), c.kept) << c.name;
        EXPECT_EQ(bound.state, text.first(c.kept)) << c.name;
        // One write for each paste means that the screen gets the shortened text straight away,
        // and never the whole megabyte first.
        EXPECT_EQ(bound.sets, 1) << c.name;
    }
    // The clipboard is shared, so the last text is not left there for other tests.
    QGuiApplication::clipboard()->clear();
}

TEST(QueryField, EscapeEmptiesTheQueryThroughTheBinding) {
    BoundField bound;
    QTest::keyClicks(&bound.field, QStringLiteral("rust"));
    ASSERT_EQ(bound.state, QStringLiteral("rust"));
    QTest::keyClick(&bound.field, Qt::Key_Escape);
    EXPECT_TRUE(bound.field.text().isEmpty());
    // An empty field alone would not do: the bound string shows that Escape also reached the
    // setter.
    EXPECT_TRUE(bound.state.isEmpty());
}
