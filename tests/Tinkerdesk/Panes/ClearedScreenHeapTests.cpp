// What a screen still holds once its input is cleared: the text it last
// showed, its result and the rows it listed go with the input, or every
// screen that once took a large paste holds a copy of it for as long as the
// window keeps the screen.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScopeGuard>
#include <QString>
#include <QTest>

#include <cstdint>
#include <optional>

#include "../../HeapInUse.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/OutputTextView.h"
#include "Tinkerdesk/LiveCompute/BackgroundRelease.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;

// Whether the screen's output view shows a text of more than `units`.
bool showsMoreThan(QWidget* screen, qsizetype units) {
    for (const OutputTextView* view : screen->findChildren<OutputTextView*>())
        if (view->text().size() > units) return true;
    return false;
}

QString repeated(const QString& piece, qsizetype units) {
    QString text;
    text.reserve(units + piece.size());
    while (text.size() < units) text += piece;
    return text;
}

TEST(ClearedScreenHeap, AScreenLetsALargeResultGoWithItsClearedInput) {
    constexpr qsizetype inputUnits = 600'000;
    const struct {
        Tool tool;
        QString piece;
    } cases[] = {
        // The shown output's copy of the encoding.
        {Tool::baseN, QStringLiteral("some text to encode, ")},
        // The shown output's copy and the table's rows of labels.
        {Tool::punycode, QStringLiteral("b\u00fccher.example.\u00e9cole.test\n")},
        // The formatted sheet and its text.
        {Tool::scssFormat, QStringLiteral(".a { color: red; margin: 0 }\n")},
    };
    // The large text goes to the input editor's long-line view, as a pasted
    // text of megabytes does: what the text document keeps of a text of many
    // lines is the editor's, not the screen's.
    CodeEditor::setLargeTextThresholdForTesting(inputUnits / 4);
    const auto restore = qScopeGuard([] { CodeEditor::setLargeTextThresholdForTesting(0); });
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(rawValue(c.tool).data(), qsizetype(rawValue(c.tool).size()));
        SCOPED_TRACE(name.toStdString());
        RoutedScreen<QWidget> f(c.tool);
        testing::showWithFirstFrameParts(f.widget.get());
        PackToolState& input = packStates(*f.model).state(c.tool);
        // A first short text, so that whatever a screen makes once for any
        // result is made before the count starts.
        input.setInput(c.piece);
        ASSERT_TRUE(QTest::qWaitFor([&] { return showsMoreThan(f.widget.get(), 0); }, 10000));
        input.setInput(QString());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !showsMoreThan(f.widget.get(), 0); }, 10000));
        testing::settleLive();
        waitForBackgroundReleases();
        const std::optional<std::int64_t> before = testing::heapInUse();

        input.setInput(repeated(c.piece, inputUnits));
        ASSERT_TRUE(QTest::qWaitFor([&] { return showsMoreThan(f.widget.get(), inputUnits / 2); }, 20000));
        input.setInput(QString());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !showsMoreThan(f.widget.get(), 0); }, 10000));
        testing::settleLive();
        waitForBackgroundReleases();
        // The clear itself happens either way; only the count needs the
        // allocator to say what it has handed out.
        if (!before) continue;
        // Some parts let go on pools of their own (the output's line index,
        // the editor's styling): what is left once they are done counts.
        std::int64_t held = 0;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                waitForBackgroundReleases();
                held = *testing::heapInUse() - *before;
                return held < std::int64_t(inputUnits / 4);
            },
            5000))
            << held << " bytes still held";
    }
    if (!testing::heapInUse()) GTEST_SKIP() << testing::heapInUseUnknown;
}

}  // namespace
}  // namespace tinkerdesk
