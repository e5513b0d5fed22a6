#include "Tinkerdesk/Panes/ToolPanes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/CopyFeedback.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// The bound text of a tool state, as far as a pane can see it.
struct Text {
    QString value;
    int writes = 0;
    TextBinding binding() {
        return {[this] { return value; }, [this](const QString& text) {
                    value = text;
                    ++writes;
                }};
    }
};

// Answers the file dialogs without showing any: the open dialog picks
// `chosen` (nothing when empty), the save dialog only records its name.
class FakePanels final : public EditorFileCommands::Panels {
public:
    FakePanels() { EditorFileCommands::setPanels(this); }
    ~FakePanels() override { EditorFileCommands::setPanels(nullptr); }

    void chooseFile(QWidget*, std::function<void(const QString&)> completion) override {
        ++chooseCount;
        if (!chosen.isEmpty()) completion(chosen);
    }
    void chooseSaveLocation(QWidget*, const QString& suggestedName, const QString&,
                            std::function<void(const QString&)>) override {
        savedNames << suggestedName;
    }
    void presentPanel(const EditorFileCommands::Alert& alert) override { alerts << alert.text; }
    void chooseFiles(QWidget*, bool, const QStringList&, const QString&, const QString&,
                     std::function<void(const QStringList&)>) override {}
    void chooseFolder(QWidget*, const QString&, const QString&, std::function<void(const QString&)>) override {}
    bool confirm(const QString&, const QString&, const QString&) override { return false; }
    std::optional<int> choose(const QString&, const QString&, const QStringList&) override { return std::nullopt; }
    void beep() override {}
    bool openWithDefaultApplication(const QString&) override { return false; }

    QString chosen;
    int chooseCount = 0;
    QStringList savedNames;
    QStringList alerts;
};

TEST(ToolPanes, PaneNamesAndSizeDetails) {
    EXPECT_EQ(paneName(QStringLiteral("JSON"), std::nullopt, true), QStringLiteral("JSON input"));
    EXPECT_EQ(paneName(QStringLiteral("JSON"), std::nullopt, false), QStringLiteral("JSON output"));
    EXPECT_EQ(paneName(QStringLiteral("JSON"), QStringLiteral("Query"), true), QStringLiteral("Query"));
    EXPECT_EQ(paneSizeDetail(QString()), QString());
    EXPECT_EQ(paneSizeDetail(QStringLiteral("e")), QStringLiteral("1 byte"));
    EXPECT_EQ(paneSizeDetail(QString::fromUtf8("\xC3\xA9")), QStringLiteral("2 bytes"));  // é is two UTF-8 bytes
    EXPECT_EQ(paneSizeDetail(QString(1500, QLatin1Char('a'))), QStringLiteral("2 KB"));
    // One to four bytes a scalar; a lone surrogate is written as one "?".
    for (const QString& text : {QStringLiteral("a"), QString::fromUtf8("\xC3\xA9"), QString::fromUtf8("\xE2\x82\xAC"),
                                QString::fromUtf8("\xF0\x9F\x98\x80"), QString(QChar(0xD800)),
                                QString(QChar(0xDC00)) + QLatin1Char('x'), QString(QChar(0xD83D)),
                                QString::fromUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80").repeated(20)}) {
        EXPECT_EQ(utf8Length(text), text.toUtf8().size()) << text.toStdString();
        // Units are counted in blocks: the scalar at every offset around
        // the blocks' edges, and a surrogate pair split across one.
        for (int before = 0; before < 70; ++before) {
            const QString placed = QString(before, u'a') + text + QString(70 - before, u'b');
            EXPECT_EQ(utf8Length(placed), placed.toUtf8().size()) << before << " " << text.toStdString();
        }
    }
}

TEST(ToolPanes, ALargeTextIsCountedOffTheGUIThreadAndOnlyTheLastTextsCountLands) {
    const qsizetype limit = paneSizeCountedApartUnits;
    const QString accented(limit + 1, QChar(0xE9));  // twice as many bytes as units
    const QString ascii(limit + 7, u'b');
    const QString atLimit(limit, u'c');
    const QString small = QString::fromUtf8("\xC3\xA9");
    const struct {
        const char* what;
        std::vector<QString> texts;
    } cases[] = {
        {"one large text", {accented}},
        {"a large text replaced by another", {accented, ascii}},
        {"a large text replaced by a small one", {accented, small}},
        {"a large text emptied", {ascii, QString()}},
        {"a large text, a small one, the large one again", {accented, small, accented}},
        {"a text at the limit is counted at once", {accented, atLimit}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<QString> announced;
        PaneSizeDetail size([&](const QString& detail) { announced.push_back(detail); });
        for (const QString& text : c.texts) {
            const bool apart = text.size() > limit;
            // A text over the limit shows no size until its count is in.
            EXPECT_EQ(size.of(text), apart ? QString() : paneSizeDetail(text));
            EXPECT_EQ(size.counting(), apart);
        }
        const QString& last = c.texts.back();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !size.counting(); }, 10000));
        LiveComputePool::shared().waitForDone();
        deliverPostedEvents();
        EXPECT_EQ(size.of(last), paneSizeDetail(last));
        // The superseded counts never announce themselves.
        EXPECT_EQ(announced, last.size() > limit ? std::vector<QString>{paneSizeDetail(last)} : std::vector<QString>{});
    }
    // Without a receiver for the count, every text is counted at once.
    PaneSizeDetail atOnce;
    EXPECT_EQ(atOnce.of(accented), paneSizeDetail(accented));
    EXPECT_FALSE(atOnce.counting());
}

// The size detail holds the last text it counted. When that is the last
// holder of a text of megabytes (an input just emptied), the buffer goes on
// the release thread, not on the GUI thread. The release thread is held
// back meanwhile, so a text still referenced shows it has not been freed yet.
TEST(ToolPanes, PaneSizeDetailLetsGoOfALargeTextOnTheReleaseThread) {
    const QString small(40, u'a');
    const struct {
        const char* what;
        QString text;
        bool apart;
    } cases[] = {
        {"a text of megabytes", QString(4'000'000, u'x'), true},
        {"a small text", small, false},
    };
    for (const auto& c : cases) {
        for (const bool destroyed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (destroyed ? ", the detail destroyed" : ", the text emptied"));
            QString text = c.text;
            text.detach();
            auto size = std::make_unique<PaneSizeDetail>();
            size->of(text);
            EXPECT_FALSE(text.isDetached());
            std::promise<void> go;
            std::shared_future<void> released = go.get_future().share();
            releaseInBackground([released] { released.wait(); });
            if (destroyed)
                size.reset();
            else
                size->of(QString());
            EXPECT_EQ(!text.isDetached(), c.apart) << "who holds the text after the detail let go of it";
            go.set_value();
            waitForBackgroundReleases();
            EXPECT_TRUE(text.isDetached());
        }
    }
}

TEST(ToolPanes, BothPanesShowALargeTextsSizeOnceCounted) {
    const QString large(paneSizeCountedApartUnits + 1, QChar(0x20AC));  // three bytes a unit
    Text text;
    InputPane input(QStringLiteral("Text"), text.binding());
    text.value = large;
    input.refresh();
    EXPECT_TRUE(QTest::qWaitFor([&] { return input.header()->detail() == paneSizeDetail(large); }, 10000));
    OutputPane output(QStringLiteral("Text"));
    output.setText(large);
    EXPECT_TRUE(QTest::qWaitFor([&] { return output.header()->detail() == paneSizeDetail(large); }, 10000));
    // A size the caller knows is shown at once.
    output.setText(large + u'a', 42);
    EXPECT_EQ(output.header()->detail(), std::optional<QString>(QStringLiteral("42 bytes")));
}

TEST(ToolPanes, InputPaneBindsItsCodeEditorBothWays) {
    Text text;
    InputPane pane(QStringLiteral("JSON"), text.binding(),
                   InputPaneOptions{.language = SyntaxLanguage::json, .lineNumbers = true, .wrap = false});
    pane.resize(400, 300);
    pane.show();
    ASSERT_NE(pane.codeEditor(), nullptr);
    const CodeEditorConfig& config = pane.codeEditor()->config();
    EXPECT_TRUE(config.isEditable);
    EXPECT_EQ(config.axLabel, std::optional<QString>(QStringLiteral("JSON input")));
    EXPECT_EQ(config.language, SyntaxLanguage::json);
    EXPECT_EQ(config.lineNumbers, std::optional<bool>(true));
    EXPECT_EQ(config.wrap, std::optional<bool>(false));
    EXPECT_EQ(config.exportTitle, std::optional<QString>(QStringLiteral("JSON")));
    EXPECT_FALSE(config.isPrimaryOutput);

    // Typing writes through the binding; the pane's controls follow at once.
    pane.editor()->insertPlainText(QString::fromUtf8("\xC3\xA9"));
    EXPECT_EQ(text.value, QString::fromUtf8("\xC3\xA9"));
    EXPECT_EQ(pane.header()->detail(), std::optional<QString>(QStringLiteral("2 bytes")));
    EXPECT_TRUE(pane.clearButton()->isEnabled());

    // A text changed from outside replaces the editor's on refresh.
    text.value = QStringLiteral("{\"a\": 1}");
    pane.refresh();
    EXPECT_EQ(pane.editor()->toPlainText(), QStringLiteral("{\"a\": 1}"));
    EXPECT_EQ(pane.header()->detail(), std::optional<QString>(QStringLiteral("8 bytes")));

    // Clear empties the bound text without asking.
    pane.clearButton()->click();
    EXPECT_EQ(text.value, QString());
    pane.refresh();
    EXPECT_EQ(pane.editor()->toPlainText(), QString());
    EXPECT_FALSE(pane.clearButton()->isEnabled());
}

TEST(ToolPanes, TheEmptyHintShowsOnlyWhileTheInputIsEmpty) {
    Text text;
    InputPane pane(QStringLiteral("Text"), text.binding());
    pane.resize(400, 300);
    pane.show();
    ASSERT_NE(pane.emptyHint(), nullptr);
    EXPECT_TRUE(pane.emptyHint()->isVisible());
    EXPECT_FALSE(pane.clearButton()->isEnabled());
    EXPECT_EQ(pane.header()->detail(), std::optional<QString>(QString()));
    // Centred over the well.
    EXPECT_EQ(pane.emptyHint()->geometry().center(), pane.editorBox()->rect().center());

    QTest::keyClicks(pane.editor(), QStringLiteral("x"));
    EXPECT_FALSE(pane.emptyHint()->isVisible());
    EXPECT_EQ(pane.header()->detail(), std::optional<QString>(QStringLiteral("1 byte")));
    QTest::keyClick(pane.editor(), Qt::Key_Backspace);
    EXPECT_TRUE(pane.emptyHint()->isVisible());
}

TEST(ToolPanes, ALocatedErrorShowsAsBadgeAndEditorMark) {
    Text text{QStringLiteral("a\nb\nccccccc")};
    InputPane pane(QStringLiteral("Text"), text.binding());
    pane.resize(400, 300);
    pane.show();
    pane.setError(SourceError{"Unexpected character.", 3, 7});
    ASSERT_TRUE(pane.errorBadge()->isVisibleTo(&pane));
    EXPECT_EQ(pane.errorBadge()->text(), QStringLiteral("Ln 3:7"));
    EXPECT_EQ(pane.errorBadge()->toolTip(), QStringLiteral("Unexpected character."));
    // At the well's top-trailing corner.
    EXPECT_EQ(pane.errorBadge()->geometry().topRight(), QPoint(pane.editorBox()->width() - 1, 0));
    EXPECT_EQ(pane.codeEditor()->config().errorLocation, pane.error());
    pane.setError(std::nullopt);
    EXPECT_FALSE(pane.errorBadge()->isVisibleTo(&pane));
    EXPECT_EQ(pane.codeEditor()->config().errorLocation, std::nullopt);
}

TEST(ToolPanes, ErrorColumnsMoveFromScalarsToTheEditorsUnits) {
    const struct {
        const char* text;
        std::int64_t line;
        std::int64_t column;
        std::int64_t editorColumn;
    } cases[] = {
        {"abc", 1, 3, 3},
        {"\xF0\x9F\x98\x80" "ab", 1, 3, 4},                 // an emoji before the fault
        {"x\n\xF0\x9F\x98\x80\xF0\x9F\x98\x80!", 2, 3, 5},  // two, on the second line
        {"\xF0\x9F\x98\x80\nab", 2, 2, 2},              // an emoji on another line changes nothing
        {"\xC3\xA9t\xC3\xA9", 1, 3, 3},                  // accents are one unit, as one scalar
        {"\xF0\x9F\x98\x80", 1, 4, 5},                   // past the end of the line
        {"a", 4, 9, 9},                                     // a line the text does not have
    };
    for (const auto& c : cases) {
        const SourceError located = editorErrorLocation(SourceError{"m", c.line, c.column}, QString::fromUtf8(c.text));
        EXPECT_EQ(located.column, c.editorColumn) << c.text;
        EXPECT_EQ(located.line, c.line);
    }

    // Long lines are stepped over in blocks: a pair, a line break or the
    // end anywhere in a block, or across two, still counts as one scalar.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString plain(3000, QLatin1Char('a'));
    const struct {
        QString text;
        std::int64_t column;
        std::int64_t editorColumn;
    } longCases[] = {
        {plain, 2999, 2999},
        {plain.left(1500) + emoji + plain, 2000, 2001},
        {plain.left(1023) + emoji + plain, 1100, 1101},          // the pair across a block's end
        {plain.left(1097) + emoji + plain, 1100, 1101},          // in a short block's last few units
        {emoji + plain.left(1022) + emoji + emoji + plain, 3000, 3003},
        {plain.left(1500) + QLatin1Char('\n') + plain, 2000, 2000},  // past the line's end
        {plain.left(1500), 5000, 5000},                           // past the text's end
    };
    for (const auto& c : longCases) {
        const SourceError located = editorErrorLocation(SourceError{"m", 1, c.column}, c.text);
        EXPECT_EQ(located.column, c.editorColumn) << c.text.size() << " at " << c.column;
    }

    // Many short lines: the line is found by counting its breaks, eight
    // units at a time, wherever in the eight a break falls. A line holds
    // its number's remainder by 11 in letters, then an emoji: a column past
    // the emoji moves by one unit, and at a wrong line by another amount.
    QString lines;
    for (int i = 1; i <= 60; ++i) lines += QString(i % 11, QLatin1Char('a')) + emoji + QStringLiteral("bc\n");
    for (const int line : {1, 2, 7, 8, 9, 33, 60}) {
        const SourceError located = editorErrorLocation(SourceError{"m", line, line % 11 + 2}, lines);
        EXPECT_EQ(located.column, line % 11 + 3) << "line " << line;
    }

    // The pane hands the editor the converted column and keeps the engine's.
    Text text{QString::fromUtf8("{\"\xF0\x9F\x98\x80\": x}")};
    InputPane pane(QStringLiteral("JSON"), text.binding());
    pane.show();
    pane.setError(SourceError{"Unexpected character.", 1, 7});
    EXPECT_EQ(pane.error()->column, 7);
    ASSERT_TRUE(pane.codeEditor()->config().errorLocation);
    EXPECT_EQ(pane.codeEditor()->config().errorLocation->column, 8);
    EXPECT_EQ(pane.errorBadge()->text(), QStringLiteral("Ln 1:7"));
}

TEST(ToolPanes, PaneButtonsSpeakThePaneName) {
    Text text;
    InputPane input(QStringLiteral("JSON"), text.binding(), InputPaneOptions{.axLabel = QStringLiteral("Query")});
    EXPECT_EQ(input.editor()->accessibleName(), QStringLiteral("Query"));
    EXPECT_EQ(input.pasteButton()->accessibleName(), QStringLiteral("Paste into Query"));
    EXPECT_EQ(input.openButton()->accessibleName(), QStringLiteral("Open a file into Query"));
    EXPECT_EQ(input.clearButton()->accessibleName(), QStringLiteral("Clear Query"));
    EXPECT_EQ(input.openButton()->toolTip(), QStringLiteral("Open File… (or drop a file on the editor)"));
    EXPECT_EQ(input.pasteButton()->toolTip(), QStringLiteral("Paste from Clipboard"));

    OutputPane primary(QStringLiteral("JSON"), OutputPaneOptions{.primary = true});
    OutputPane secondary(QStringLiteral("JSON"));
    EXPECT_EQ(primary.saveButton()->toolTip(), QStringLiteral("Save… (Ctrl+S)"));
    EXPECT_EQ(secondary.saveButton()->toolTip(), QStringLiteral("Save…"));
    EXPECT_EQ(primary.copyButton()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    EXPECT_TRUE(secondary.copyButton()->shortcut().isEmpty());
    EXPECT_EQ(secondary.saveButton()->accessibleName(), QStringLiteral("Save JSON output"));
    EXPECT_EQ(secondary.copyButton()->accessibleName(), QStringLiteral("Copy JSON output"));
    EXPECT_TRUE(primary.codeEditor()->config().isPrimaryOutput);
    EXPECT_FALSE(primary.codeEditor()->config().isEditable);
    EXPECT_TRUE(primary.editor()->isReadOnly());

    // The screen's accessories come before the pane's own buttons.
    auto* mode = new QLabel(QStringLiteral("Mode"));
    primary.addAccessory(mode);
    EXPECT_EQ(primary.header()->trailingAt(0), mode);
    EXPECT_EQ(primary.header()->trailingAt(1), primary.saveButton());
    EXPECT_EQ(primary.header()->trailingAt(2), primary.copyButton());
}

TEST(ToolPanes, RetitlingAnOutputPaneRenamesWhatItsPartsSpeak) {
    // Retitled before its editor exists and after, with and without a label.
    FirstFrameContext justSwitched{FirstFrameSwitches{}, [] { return std::uint64_t(1'000'000'000); },
                                   [] { return std::uint64_t(1'010'000'000); }};
    OutputPane pane(QStringLiteral("Formatted"),
                    OutputPaneOptions{.axLabel = QStringLiteral("Formatted output"), .primary = true,
                                      .firstFrame = justSwitched});
    ASSERT_EQ(pane.codeEditor(), nullptr);
    pane.setTitle(QStringLiteral("Filtered"), QStringLiteral("Filtered result"));
    pane.deferredEditor()->makeReady();
    ASSERT_NE(pane.codeEditor(), nullptr);

    struct Case {
        const char* title;
        std::optional<QString> label;
        const char* name;
    };
    const Case cases[] = {{"Filtered", QStringLiteral("Filtered result"), "Filtered result"},
                          {"Minified", QStringLiteral("Minified output"), "Minified output"},
                          {"Tree", std::nullopt, "Tree output"}};
    for (const Case& c : cases) {
        pane.setTitle(QString::fromUtf8(c.title), c.label);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(pane.title(), QString::fromUtf8(c.title));
        EXPECT_EQ(pane.header()->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(pane.name(), name);
        EXPECT_EQ(pane.saveButton()->accessibleName(), QStringLiteral("Save ") + name);
        EXPECT_EQ(pane.copyButton()->accessibleName(), QStringLiteral("Copy ") + name);
        EXPECT_EQ(pane.editorBox()->accessibleName(), name);
        EXPECT_EQ(pane.editor()->accessibleName(), name) << c.name;
        EXPECT_EQ(pane.codeEditor()->config().exportTitle, std::optional<QString>(QString::fromUtf8(c.title)));
        // The primary output keeps its copy shortcut.
        EXPECT_EQ(pane.copyButton()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    }
}

TEST(ToolPanes, PanesRightAfterAToolSwitchGetTheirEditorsAFrameLater) {
    // A tool switch a moment ago, with deferral on.
    FirstFrameContext justSwitched{FirstFrameSwitches{}, [] { return std::uint64_t(1'000'000'000); },
                                   [] { return std::uint64_t(1'010'000'000); }};
    Text text{QStringLiteral("a!")};
    InputPane input(QStringLiteral("Text"), text.binding(), InputPaneOptions{.firstFrame = justSwitched});
    OutputPane output(QStringLiteral("Text"), OutputPaneOptions{.primary = true, .firstFrame = justSwitched});
    ASSERT_EQ(input.codeEditor(), nullptr);
    ASSERT_EQ(output.codeEditor(), nullptr);
    EXPECT_EQ(input.editor(), nullptr);

    // Everything but the editor works meanwhile, and what it set is kept.
    input.setError(SourceError{"Bang.", 1, 2});
    output.setText(QStringLiteral("A!"));
    EXPECT_EQ(output.header()->detail(), std::optional<QString>(QStringLiteral("2 bytes")));
    EXPECT_TRUE(output.copyButton()->isEnabled());
    // The signal names the type as the header spells it, unqualified; the
    // spy records its argument only when that name is registered.
    qRegisterMetaType<CodeEditor*>("CodeEditor*");
    QSignalSpy inputReady(&input, &InputPane::editorReady);
    ASSERT_TRUE(inputReady.isValid());
    input.deferredEditor()->makeReady();
    output.deferredEditor()->makeReady();
    ASSERT_EQ(inputReady.count(), 1);
    EXPECT_EQ(inputReady.at(0).at(0).value<CodeEditor*>(), input.codeEditor());
    ASSERT_NE(input.codeEditor(), nullptr);
    ASSERT_NE(output.codeEditor(), nullptr);
    EXPECT_EQ(input.editor()->toPlainText(), QStringLiteral("a!"));
    EXPECT_EQ(input.codeEditor()->config().errorLocation, input.error());
    EXPECT_EQ(output.editor()->toPlainText(), QStringLiteral("A!"));
    EXPECT_TRUE(output.codeEditor()->config().isPrimaryOutput);
    // Typing now reaches the state through the binding.
    input.editor()->insertPlainText(QStringLiteral("b"));
    EXPECT_EQ(text.value.size(), 3);
}

TEST(ToolPanes, PasteReplacesTheTextOnlyWhenTheClipboardHasText) {
    Text text{QStringLiteral("old")};
    InputPane pane(QStringLiteral("Text"), text.binding());
    QApplication::clipboard()->clear();
    pane.pasteButton()->click();
    EXPECT_EQ(text.value, QStringLiteral("old"));
    QApplication::clipboard()->setText(QStringLiteral("new"));
    pane.pasteButton()->click();
    EXPECT_EQ(text.value, QStringLiteral("new"));
}

TEST(ToolPanes, OpenLoadsTheChosenFileThroughTheBinding) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input.json"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"from\": \"file\"}");
    }
    FakePanels panels;
    Text text;
    InputPane pane(QStringLiteral("JSON"), text.binding(), InputPaneOptions{.tool = Tool::json});
    QSignalSpy requested(&pane, &InputPane::openFileRequested);

    // A cancelled dialog changes nothing.
    pane.openButton()->click();
    EXPECT_EQ(panels.chooseCount, 1);
    EXPECT_EQ(requested.count(), 1);
    EXPECT_EQ(text.writes, 0);

    panels.chosen = path;
    pane.openButton()->click();
    QTRY_COMPARE(text.value, QStringLiteral("{\"from\": \"file\"}"));
    EXPECT_TRUE(panels.alerts.isEmpty());
}

TEST(ToolPanes, OutputPaneCopiesFlashesAndShowsItsError) {
    vantrell::VantrellDefaults::standard().setValue(vantrell::VantrellAccessibility::reduceMotionKey, true);
    FakePanels panels;
    OutputPane pane(QStringLiteral("Result"), OutputPaneOptions{.language = SyntaxLanguage::json});
    pane.resize(400, 300);
    pane.show();
    QSignalSpy copies(&pane, &OutputPane::copiesChanged);
    pane.setText(QStringLiteral("{\"a\":1}"));
    pane.setError(QStringLiteral("Truncated at 1 MB."));
    EXPECT_EQ(pane.editor()->toPlainText(), QStringLiteral("{\"a\":1}"));
    EXPECT_EQ(pane.header()->detail(), std::optional<QString>(QStringLiteral("7 bytes")));
    EXPECT_TRUE(pane.errorLabel()->isVisibleTo(&pane));
    EXPECT_EQ(pane.errorLabel()->message(), QStringLiteral("Truncated at 1 MB."));
    // A fresh pane shows no feedback.
    EXPECT_FALSE(pane.copiedChip()->isMounted());
    EXPECT_FALSE(pane.copyFlash()->isLit());

    pane.copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("{\"a\":1}"));
    EXPECT_EQ(pane.copies(), 1);
    EXPECT_EQ(copies.count(), 1);
    EXPECT_TRUE(pane.copyFlash()->isLit());
    EXPECT_EQ(pane.copyFlash()->geometry(), pane.editorBox()->rect());
    EXPECT_TRUE(pane.copiedChip()->isMounted());
    QTRY_VERIFY(pane.copiedChip()->isShown());
    // At the well's bottom-trailing corner, 8 in.
    EXPECT_EQ(pane.copiedChip()->geometry().bottomRight() + QPoint(1, 1),
              QPoint(pane.editorBox()->width() - 8, pane.editorBox()->height() - 8));

    pane.saveButton()->click();
    ASSERT_EQ(panels.savedNames.size(), 1);
    EXPECT_TRUE(panels.savedNames.first().endsWith(QStringLiteral(".json"))) << panels.savedNames.first().toStdString();

    pane.setError(std::nullopt);
    EXPECT_FALSE(pane.errorLabel()->isVisibleTo(&pane));
    pane.setText(QString());
    EXPECT_FALSE(pane.copyButton()->isEnabled());
    EXPECT_FALSE(pane.saveButton()->isEnabled());
    vantrell::VantrellDefaults::standard().remove(vantrell::VantrellAccessibility::reduceMotionKey);
}

// The pane's own buttons, made in the header where they sit, read and tab as
// before: left to right in the header's trailing cluster, shown, in the Tab
// order of their places, and in the palette of the window they are in (a
// window with a palette of its own, as the themed main window has).
TEST(ToolPanes, PaneButtonsSitInTheHeaderInTabOrderAndInTheWindowsPalette) {
    struct Case {
        const char* what;
        bool madeInHost;
    };
    const Case cases[] = {{"made in the window", true}, {"made apart and placed", false}};
    for (const Case& c : cases) {
        QWidget host;
        QPalette themed = host.palette();
        themed.setColor(QPalette::WindowText, QColor(0x12, 0x34, 0x56));
        themed.setColor(QPalette::ButtonText, QColor(0x65, 0x43, 0x21));
        host.setPalette(themed);
        Text text;
        auto* input = new InputPane(QStringLiteral("JSON"), text.binding(), {}, c.madeInHost ? &host : nullptr);
        auto* output = new OutputPane(QStringLiteral("JSON"), {}, c.madeInHost ? &host : nullptr);
        auto* column = new QVBoxLayout(&host);
        column->addWidget(input);
        column->addWidget(output);
        host.resize(500, 600);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host)) << c.what;

        const std::vector<std::pair<PaneHeader*, std::vector<QWidget*>>> rows = {
            {input->header(), {input->pasteButton(), input->openButton(), input->clearButton()}},
            {output->header(), {output->saveButton(), output->copyButton()}},
        };
        for (const auto& [header, buttons] : rows) {
            int left = -1;
            for (QWidget* button : buttons) {
                EXPECT_TRUE(button->isVisible()) << c.what << ": " << button->accessibleName().toStdString();
                EXPECT_TRUE(header->trailingCluster()->isAncestorOf(button)) << c.what;
                const int x = button->mapTo(header, QPoint(0, 0)).x();
                EXPECT_GT(x, left) << c.what << ": " << button->accessibleName().toStdString();
                left = x;
                EXPECT_EQ(button->palette().color(QPalette::WindowText), themed.color(QPalette::WindowText)) << c.what;
                EXPECT_EQ(button->palette().color(QPalette::ButtonText), themed.color(QPalette::ButtonText)) << c.what;
                EXPECT_EQ(button->font(), ChromeButtonStyle::font().resolve(header->font())) << c.what;
            }
            // Tab goes from each button to the next.
            for (std::size_t i = 0; i + 1 < buttons.size(); ++i) {
                QWidget* next = buttons[i]->nextInFocusChain();
                while (next != buttons[i] && !(next->focusPolicy() & Qt::TabFocus && next->isVisible()))
                    next = next->nextInFocusChain();
                EXPECT_EQ(next, buttons[i + 1]) << c.what << ": after " << buttons[i]->accessibleName().toStdString();
            }
        }
    }
}

// The error badge, made at the first error, stacks as one made with the pane:
// under the empty hint that covers the well's middle.
TEST(ToolPanes, TheErrorBadgeStacksUnderTheEmptyHint) {
    Text text{QStringLiteral("ab")};
    InputPane pane(QStringLiteral("Text"), text.binding());
    pane.resize(400, 300);
    pane.show();
    pane.setError(SourceError{"Unexpected character.", 1, 2});
    ASSERT_TRUE(pane.errorBadge()->isVisibleTo(&pane));
    text.value.clear();
    pane.refresh();
    ASSERT_TRUE(pane.emptyHint()->isVisibleTo(&pane));
    const QObjectList stack = pane.editorBox()->children();
    EXPECT_LT(stack.indexOf(pane.errorBadge()), stack.indexOf(pane.emptyHint()));
    EXPECT_EQ(pane.errorBadge()->geometry().topRight(), QPoint(pane.editorBox()->width() - 1, 0));
}

}  // namespace
}  // namespace tinkerdesk
