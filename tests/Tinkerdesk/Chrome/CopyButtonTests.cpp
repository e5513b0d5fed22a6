#include "Tinkerdesk/Chrome/CopyButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "../../EventLoopWaits.h"
#include "../../HeapInUse.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"

namespace tinkerdesk {
namespace {

TEST(CopyButton, CopiesWithoutMarkersAndReadsCopiedForAWhile) {
    int callbacks = 0;
    CopyButton button(QStringLiteral("{\"a\":1}"), false, QStringLiteral("Output"), false, [&] { ++callbacks; });
    QSignalSpy copied(&button, &CopyButton::didCopy);
    EXPECT_EQ(button.title(), QStringLiteral("Copy"));
    EXPECT_EQ(button.symbol(), QStringLiteral("doc.on.doc"));

    button.click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("{\"a\":1}"));
    // A text nobody judges sensitive carries no privacy marker; no copy here is transient.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(Pasteboard::isSensitive(button.copyText()));
    EXPECT_FALSE(data->hasFormat(Pasteboard::concealedType));
    EXPECT_FALSE(data->hasFormat(Pasteboard::transientType));
    EXPECT_FALSE(Pasteboard::isConcealed(data));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(copied.count(), 1);
    EXPECT_TRUE(button.isCopied());
    EXPECT_EQ(button.title(), QStringLiteral("Copied"));
    EXPECT_EQ(button.symbol(), QStringLiteral("checkmark"));
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Copied"));

    // A second copy 1 s later does not extend the first one's feedback: the
    // first reset still runs 1.2 s after the first copy.
    processEventsFor(1000);
    button.click();
    EXPECT_EQ(callbacks, 2);
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    QTRY_VERIFY_WITH_TIMEOUT(!button.isCopied(), 1000);
    EXPECT_LT(sinceSecond.elapsed(), 800);
    EXPECT_EQ(button.accessibleName(), QStringLiteral("Copy Output"));
    EXPECT_EQ(button.symbol(), QStringLiteral("doc.on.doc"));
}

TEST(CopyButton, LabelsAndHelp) {
    struct Case {
        bool copied;
        std::optional<QString> axName;
        QString label;
    };
    for (const Case& c : {Case{false, std::nullopt, QStringLiteral("Copy")},
                          Case{false, QStringLiteral("Output"), QStringLiteral("Copy Output")},
                          Case{true, QStringLiteral("Output"), QStringLiteral("Copied")},
                          Case{true, std::nullopt, QStringLiteral("Copied")}}) {
        EXPECT_EQ(CopyButton::accessibleLabel(c.copied, c.axName), c.label);
    }
    EXPECT_EQ(CopyButton::helpText(false), QStringLiteral("Copy to clipboard"));
    EXPECT_EQ(CopyButton::helpText(true), QStringLiteral("Copy to clipboard (Ctrl+Shift+C)"));

    CopyButton withShortcut(QStringLiteral("x"), false, std::nullopt, true);
    CopyButton plain(QStringLiteral("x"), true);
    EXPECT_EQ(withShortcut.shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    EXPECT_EQ(withShortcut.toolTip(), CopyButton::helpText(true));
    EXPECT_TRUE(plain.shortcut().isEmpty());
    EXPECT_EQ(plain.accessibleName(), QStringLiteral("Copy"));
    // Compact: the symbol alone, narrower than the titled button.
    EXPECT_TRUE(plain.isCompact());
    EXPECT_LT(plain.sizeHint().width(), withShortcut.sizeHint().width());
}

TEST(CopyButton, AnEmptyTextCannotBeCopied) {
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QWidget window;
    auto* button = new CopyButton(QString(), false, std::nullopt, true, {}, &window);
    QSignalSpy copied(button, &CopyButton::didCopy);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(button->isEnabled());
    button->click();
    button->copy();
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(copied.count(), 0);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));

    button->setCopyText(QStringLiteral("now"));
    EXPECT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(copied.count(), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("now"));
}

// The button is often the last holder of a result its pane has replaced:
// a large text it lets go of is freed on the release thread, a small one
// at once, and one still held elsewhere is not freed at all.
TEST(CopyButton, AReplacedLargeTextIsFreedOffTheGUIThread) {
    // Where the replaced text's memory goes. The texts are far larger than
    // what other threads of the process may free meanwhile.
    enum class Freed { later, notYet, atOnce };
    const struct {
        const char* name;
        qsizetype units;
        bool heldElsewhere;
        Freed where;
    } cases[] = {
        {"a large text", qsizetype(4) << 20, false, Freed::later},
        {"a large text still held elsewhere", qsizetype(4) << 20, true, Freed::notYet},
        {"a text under a megabyte", 200'000, false, Freed::atOnce},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CopyButton button(QString(), false, QStringLiteral("Output"), false, [] {});
        QString text(c.units, u'x');
        button.setCopyText(text);
        if (!c.heldElsewhere) text = QString();
        const auto freed = testing::freedBy([&] { button.setCopyText(QStringLiteral("short")); });
        EXPECT_EQ(button.copyText(), QStringLiteral("short"));
        if (!freed) GTEST_SKIP() << testing::heapInUseUnknown;
        const std::int64_t half = std::int64_t(c.units);  // half the text's bytes
        EXPECT_EQ(freed->atOnce > half, c.where == Freed::atOnce) << "bytes freed on the GUI thread: " << freed->atOnce;
        EXPECT_EQ(freed->later > half, c.where == Freed::later) << "bytes freed on the release thread: " << freed->later;
    }
}

}  // namespace
}  // namespace tinkerdesk
