// The code editor: keeping view and binding in step, the styling passes
// (synchronous, on the pool, dropped when stale), the error mark, and the
// settings and pane identity it applies.

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QThreadPool>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorHighlighter.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/LineNumberRuler.h"
#include "Tinkerdesk/Editor/LongLineTextView.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// Editors over a fresh shared settings instance, with a string as the
// bound text.
class CodeEditorTest : public ::testing::Test {
protected:
    void SetUp() override { resetSettings(); }
    // The order matters: the editor goes first so that it starts no further pass, then the pool
    // runs dry, then the events posted meanwhile are delivered. A result left in the queue would
    // otherwise arrive during the next test.
    void TearDown() override {
        editor_.reset();
        CodeEditor::stylingPool().waitForDone();
        QCoreApplication::processEvents();
        resetSettings();
    }
    static void resetSettings() {
        // The stored values are removed before the shared instance is reset, so a size or an
        // override set by one test does not reach the next.
        for (const QString& key : {EditorSettings::fontSizeKey, EditorSettings::fontFamilyKey,
                                   EditorSettings::lineNumbersKey, EditorSettings::wrapKey,
                                   EditorSettings::wrapOverridesKey, EditorSettings::lineNumberOverridesKey})
            vantrell::VantrellDefaults::standard().remove(key);
        EditorSettings::resetSharedForTesting();
    }
    // Both closures capture the fixture, so an editor made from this binding must not outlive it.
    // The setter counts its calls; a test that assigns text_ directly plays the outside change and
    // leaves the count alone.
    TextBinding binding() {
        return {[this] { return text_; }, [this](const QString& value) {
                    text_ = value;
                    ++writes_;
                }};
    }
    // The text is set first because the new editor reads it through the binding. A second call
    // replaces the editor, and with it selection and undo history, but does not reset writes_;
    // tests that loop over cases compare the count before and after a step.
    CodeEditor& make(const QString& text, CodeEditorConfig config = {}) {
        text_ = text;
        editor_ = std::make_unique<CodeEditor>(binding(), std::move(config));
        editor_->resize(500, 300);
        return *editor_;
    }
    EditorTextView& view() { return *editor_->textView(); }
    // The colour layout formats give the first unit of the block's range.
    static std::optional<QColor> colourAt(const QTextDocument* document, int position) {
        const QTextBlock block = document->findBlock(position);
        // Layout ranges count from the start of their block, so the document position is made
        // relative first. Ranges are half-open: one with start 8 and length 2 covers offsets 8 and
        // 9. A position that no range covers gives no colour.
        const int offset = position - block.position();
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            if (offset >= range.start && offset < range.start + range.length)
                return range.format.foreground().color();
        return std::nullopt;
    }
    // Looks at the layout formats of each block, where a highlighter puts its colours. The error
    // mark is made of extra selections, which the view keeps apart from the layouts, so it does
    // not count as a colour here.
    bool anyColour() {
        for (QTextBlock block = view().document()->begin(); block.isValid(); block = block.next())
            if (!block.layout()->formats().isEmpty()) return true;
        return false;
    }
    // Both steps are needed: the pool may have finished a pass whose result still waits in the
    // event queue. This does not sit out a quiet period, so a pass that has yet to start is not
    // covered; tests for those wait for the signal or the pending flag.
    static void settle() {
        CodeEditor::stylingPool().waitForDone();
        QCoreApplication::processEvents();
    }

    QString text_;
    int writes_ = 0;
    // Declared last, so it is destroyed before the text and the counter its binding refers to.
    std::unique_ptr<CodeEditor> editor_;
};

// Builds a valid JSON array of at least the given number of UTF-16 units. The element with id n
// stands on line n + 2, counted from 1, because the bracket has the first line to itself. The
// closing null takes up the comma left by the last element.
QString largeJSON(int minimumUnits) {
    QString text = QStringLiteral("[\n");
    for (int i = 0; text.size() < minimumUnits; ++i) text += QStringLiteral("  {\"id\": %1, \"ok\": true},\n").arg(i);
    return text + QStringLiteral("  null\n]");
}

// Syncing.

TEST_F(CodeEditorTest, TypingWritesTheBindingWithoutAReplacementRoundTrip) {
    make(QStringLiteral("ab"));
    // The caret goes between the two letters, so that an append at the end could not pass for an
    // insertion. After two typed units it stands at 1 + 2 = 3.
    QTextCursor cursor = view().textCursor();
    cursor.setPosition(1);
    view().setTextCursor(cursor);
    QTest::keyClicks(&view(), QStringLiteral("XY"));
    EXPECT_EQ(text_, QStringLiteral("aXYb"));
    EXPECT_EQ(editor_->syncedText(), text_);

    // The screen refreshes after the state changed: nothing is replaced, the
    // caret stays and the typing stays undoable.
    const int revision = view().document()->revision();
    editor_->refresh();
    EXPECT_EQ(view().document()->revision(), revision);
    EXPECT_EQ(view().textCursor().position(), 3);
    // One undo takes back both keystrokes, as the document joins adjacent typing into one step.
    // The undo is itself an edit and has to reach the binding.
    view().undo();
    EXPECT_EQ(text_, QStringLiteral("ab"));
}

TEST_F(CodeEditorTest, AnOutsideChangeKeepsOnlySelectionsThatStillFit) {
    const struct {
        const char* name;
        QString replacement;
        bool kept;
    } cases[] = {
        {"same length", QStringLiteral("hello there"), true},
        {"longer", QStringLiteral("hello there, all"), true},
        {"shorter", QStringLiteral("hi"), false},
    };
    for (const auto& c : cases) {
        make(QStringLiteral("hello world"));
        QTextCursor cursor(view().document());
        cursor.setPosition(6);
        // Selects "world", units 6 to 11, which ends exactly at the end of the text. The
        // replacement of equal length is thus the tightest fit, while "hi" ends at 2, before the
        // anchor.
        cursor.setPosition(11, QTextCursor::KeepAnchor);
        view().setTextCursor(cursor);
        const int writes = writes_;
        text_ = c.replacement;
        editor_->refresh();
        EXPECT_EQ(view().toPlainText(), c.replacement) << c.name;
        EXPECT_EQ(writes_, writes) << c.name << ": an outside change is not written back";
        if (c.kept) {
            EXPECT_EQ(view().textCursor().anchor(), 6) << c.name;
            EXPECT_EQ(view().textCursor().position(), 11) << c.name;
        } else {
            // For a text too short for the selection the exact caret position is left open; it
            // just has to lie within the new text.
            EXPECT_LE(view().textCursor().position(), c.replacement.size()) << c.name;
        }
    }
}

TEST_F(CodeEditorTest, AnOutsideClearOfALargeTextIsNotKeptForUndo) {
    // Many short lines, in the document's view, over the clear limit.
    const QString large = largeJSON(int(EditorTextView::clearUndoLimit) + 50'000);
    const struct {
        const char* name;
        QString replacement;
        bool undoable;
    } cases[] = {
        {"emptied", QString(), false},
        {"a short text", QStringLiteral("x"), false},
        {"a few lines less stays undoable", large.left(large.size() - 1000), true},
    };
    for (const auto& c : cases) {
        // The editor starts empty and receives the large text by a refresh, which makes the fill
        // an undo step. The assertion below needs that step: without any history the check after
        // the clear would pass for the wrong reason.
        make(QString());
        text_ = large;
        editor_->refresh();
        ASSERT_FALSE(editor_->showsLongLineView()) << c.name;
        ASSERT_TRUE(view().document()->isUndoAvailable()) << c.name;
        text_ = c.replacement;
        editor_->refresh();
        settle();
        EXPECT_EQ(view().toPlainText(), c.replacement) << c.name;
        // An undo step that could bring the text back holds all of it.
        EXPECT_EQ(view().document()->isUndoAvailable(), c.undoable) << c.name;
    }
}

// The user's removal of a large text: Undo brings it back until the next
// edit or a text from outside, in either view.
TEST_F(CodeEditorTest, AUserRemovalOfALargeTextStaysUndoableUntilTheNextEdit) {
    // Over the clear limit: lines for the document's view, one line for
    // the long-line view.
    const QString lines = largeJSON(300'019);
    // The same length without a single line break, which is what sends the text to the other view.
    const QString line = QString(300'019, u'7');
    const auto keys = [](QWidget* view, std::initializer_list<QKeyCombination> combinations) {
        for (const QKeyCombination key : combinations) QTest::keyClick(view, key.key(), key.keyboardModifiers());
    };
    const struct {
        const char* name;
        std::function<void(QWidget*)> remove;
        QString left;
    } removals[] = {
        {"select all, delete", [&](QWidget* v) { keys(v, {Qt::CTRL | Qt::Key_A, QKeyCombination(Qt::Key_Delete)}); }, {}},
        {"select all, cut", [&](QWidget* v) { keys(v, {Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_X}); }, {}},
        {"select all, type over",
         [&](QWidget* v) { keys(v, {Qt::CTRL | Qt::Key_A, QKeyCombination(Qt::Key_Q)}); },
         QStringLiteral("q")},
    };
    // What happens between the removal and the undo; only the first leaves the removed text
    // recoverable.
    enum class After { undo, edit, outside };
    const struct {
        QString text;
        bool longView;
    } texts[] = {{lines, false}, {line, true}};
    // Two texts, three removals and three sequels make eighteen runs, each with an editor of its
    // own, so no history carries over from one run to the next.
    for (const auto& [original, longView] : texts) {
        for (const auto& removal : removals) {
            for (const After after : {After::undo, After::edit, After::outside}) {
                const std::string name = std::string(longView ? "long-line view, " : "document view, ") +
                                         removal.name + (after == After::undo      ? ", undo"
                                                         : after == After::edit ? ", an edit, undo"
                                                                                : ", a text from outside, undo");
                make(original);
                editor_->show();
                ASSERT_EQ(editor_->showsLongLineView(), longView) << name;
                // An earlier step.
                QTest::keyClick(editor_->textView(), Qt::Key_B);
                // Taken after the extra keystroke, so it is the original plus one unit. An undo of
                // the removal must return to this state and not skip back to the original.
                const QString typed = text_;
                removal.remove(editor_->textView());
                settle();
                ASSERT_EQ(text_, removal.left) << name;
                // The short remainder would fit the document's view, but the history belongs to
                // the view that recorded it. Changing views at this point would lose the step that
                // brings the text back.
                ASSERT_EQ(editor_->showsLongLineView(), longView) << name << ": the history does not cross views";
                if (after == After::edit) {
                    QTest::keyClick(editor_->textView(), Qt::Key_E);
                    settle();
                } else if (after == After::outside) {
                    text_ = QStringLiteral("restored");
                    editor_->refresh();
                    settle();
                }
                // Kept to bound the first undo: it may shorten the text by taking back the last
                // edit, for example from "e" to nothing, but it must not make it longer.
                const QString beforeUndo = text_;
                QTest::keyClick(editor_->textView(), Qt::Key_Z, Qt::ControlModifier);
                settle();
                if (after == After::undo) {
                    EXPECT_EQ(text_, typed) << name;
                    continue;
                }
                // Undo may take back the new edit, never the removal.
                EXPECT_NE(text_, typed) << name;
                EXPECT_LE(text_.size(), beforeUndo.size()) << name;
                // A second undo goes past the new edit, where the removal would come next if it
                // were still in the history.
                QTest::keyClick(editor_->textView(), Qt::Key_Z, Qt::ControlModifier);
                settle();
                // The longest text that can rightly be left is "restored" with 8 units, while the
                // removed one has over 300,000, so 16 tells them apart without fixing the exact
                // result.
                EXPECT_LT(text_.size(), 16) << name;
            }
        }
    }
}

// Tab types a tab in either view; Ctrl+Tab and Ctrl+Shift+Tab leave the
// editor for the next and the previous control.
TEST_F(CodeEditorTest, TabTypesATabAndCtrlTabMovesTheFocusOn) {
    for (const bool longView : {false, true}) {
        SCOPED_TRACE(longView ? "long-line view" : "document view");
        // The fixture's make() is not used because the focus needs neighbours to move to. The
        // layout order and the creation order agree, so the line edits are the previous and the
        // next control in the tab chain.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QLineEdit(&window);
        text_ = longView ? QString(LongLineTextView::longLineLimit + 10, u'x') : QStringLiteral("ab");
        auto* editor = new CodeEditor(binding(), {}, &window);
        auto* after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(editor);
        layout->addWidget(after);
        window.show();
        // A widget has the focus only while its window is active, so the checks below depend on
        // the activation having taken place.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_EQ(editor->showsLongLineView(), longView);
        QWidget* view = editor->textView();
        // Shift with Tab may be reported as Key_Backtab or as Key_Tab with the Shift modifier, so
        // the backward move is tried in both forms.
        const struct {
            QKeyCombination key;
            QWidget* focused;
        } keys[] = {
            {QKeyCombination(Qt::Key_Tab), view},
            {Qt::CTRL | Qt::Key_Tab, after},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, before},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, before},
        };
        for (const auto& key : keys) {
            // The previous key may have moved the focus to a neighbour, so each round starts by
            // bringing it back.
            view->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }));
            const QString typed = text_;
            QTest::keyClick(view, key.key.key(), key.key.keyboardModifiers());
            EXPECT_EQ(QApplication::focusWidget(), key.focused) << QKeySequence(key.key).toString().toStdString();
            if (key.focused == view) {
                EXPECT_EQ(text_.size(), typed.size() + 1);
                EXPECT_TRUE(text_.contains(u'\t'));
            } else {
                EXPECT_EQ(text_, typed) << QKeySequence(key.key).toString().toStdString();
            }
        }
        // The editor is deleted while its window still exists, which also takes it out of the
        // window's children, so it is not deleted twice. Settling then clears its pool work before
        // the next round reuses text_.
        delete editor;
        settle();
    }
}

// One step with one copy of the removed text: the steps before it go.
TEST(LongLineTextViewUndo, ARemovalOfALargeTextIsKeptAloneUntilTheNextEdit) {
    LongLineTextView view;
    view.resize(400, 200);
    const QString line(300'019, u'7');
    view.setText(line);
    QTest::keyClicks(&view, QStringLiteral("ab"));
    // A few units at both ends stay outside the selection, so this is a large removal that does
    // not empty the text.
    view.setSelection(1, line.size() - 5);
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_TRUE(view.holdsLargeRemoval());
    // The typing of "ab" had added history before the removal; a depth of 1 shows that the removal
    // replaced it instead of being put on top.
    EXPECT_EQ(view.undoDepth(), 1);
    view.undo();
    // The text returns as it was just before the removal, typed units included: 300,019 + 2 =
    // 300,021.
    EXPECT_EQ(view.text().size(), line.size() + 2);
    EXPECT_FALSE(view.canUndo()) << "the typing before the removal went with it";
    // The redo removes the text again, so that the next keystroke meets a large removal in the
    // history. That keystroke drops it, and the depth of 1 then counts the typed "c" alone.
    view.redo();
    QTest::keyClicks(&view, QStringLiteral("c"));
    EXPECT_FALSE(view.holdsLargeRemoval());
    EXPECT_EQ(view.undoDepth(), 1);
    view.undo();
    // The undo takes back "c" and stops at the short remainder; the large text is out of reach.
    EXPECT_LT(view.text().size(), 16);
    EXPECT_FALSE(view.canUndo());
}

TEST_F(CodeEditorTest, TypingKeepsCRLFLineBreaks) {
    const struct {
        const char* name;
        QString text;
        QString afterTyping;
    } cases[] = {
        {"CR LF throughout", QStringLiteral("a\r\nb"), QStringLiteral("a\r\nb\r\nx")},
        {"line feeds", QStringLiteral("a\nb"), QStringLiteral("a\nb\nx")},
        // Mixed breaks stay as they are; a typed one is a line feed, as
        // most of the text's breaks are.
        {"mixed", QStringLiteral("a\r\nb\nc"), QStringLiteral("a\r\nb\nc\nx")},
        {"a lone carriage return", QStringLiteral("a\rb\nc"), QStringLiteral("a\rb\nc\nx")},
    };
    for (const auto& c : cases) {
        make(c.text);
        // Typing at the end leaves the earlier breaks untouched, so the expected text shows both
        // that they survived in the binding and which kind the new one took.
        view().moveCursor(QTextCursor::End);
        QTest::keyClick(&view(), Qt::Key_Return);
        QTest::keyClicks(&view(), QStringLiteral("x"));
        EXPECT_EQ(text_, c.afterTyping) << c.name;
        // The view holds line feeds where the binding may hold other breaks. A refresh has to see
        // the two as equal; treating the difference as a change would write the binding again.
        const int writes = writes_;
        editor_->refresh();
        EXPECT_EQ(writes_, writes) << c.name;
        // The pairs are replaced before the lone carriage returns. The other way round "a\r\nb"
        // would become "a\n\nb", with a line too many.
        EXPECT_EQ(view().toPlainText(),
                  QString(c.afterTyping).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'))
            << c.name;
    }
}

TEST_F(CodeEditorTest, AnOutputEditorIsReadOnlyAndSelectable) {
    CodeEditorConfig config;
    config.isEditable = false;
    make(QStringLiteral("result"), config);
    EXPECT_TRUE(view().isReadOnly());
    // Qt's own read-only switch leaves text selectable by mouse alone, so keyboard selection has
    // to be enabled in addition.
    EXPECT_TRUE(view().textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QTest::keyClicks(&view(), QStringLiteral("zz"));
    EXPECT_EQ(view().toPlainText(), QStringLiteral("result"));
    // Editability can change on a live editor, so the state given at creation is not final.
    editor_->setEditable(true);
    EXPECT_FALSE(view().isReadOnly());
}

// Styling.

TEST_F(CodeEditorTest, ShortTextsAreColouredAtOnce) {
    CodeEditorConfig config;
    config.language = SyntaxLanguage::json;
    make(QStringLiteral("{\"key\": 12}"), config);
    EXPECT_FALSE(editor_->stylingPending());
    EXPECT_TRUE(editor_->painted());
    // The formats are read after finish(), because painted() is already true before it and says
    // nothing about each block having its colours.
    editor_->highlighter()->finish();
    const bool dark = false;
    // In this text position 1 is the quote that opens the key, and position 8 is the first digit
    // of 12: the brace, five units of quoted key, the colon and the space come before it.
    EXPECT_EQ(colourAt(view().document(), 1), ChromeStyle::syntaxColor(SyntaxKind::key, dark));
    EXPECT_EQ(colourAt(view().document(), 8), ChromeStyle::syntaxColor(SyntaxKind::number, dark));
}

TEST_F(CodeEditorTest, LongTextsAreColouredOnThePoolAfterTheQuietPeriod) {
    CodeEditorConfig config;
    config.language = SyntaxLanguage::json;
    make(largeJSON(25'000), config);
    EXPECT_TRUE(editor_->stylingPending());
    EXPECT_FALSE(anyColour());
    // The spy is attached after the editor was made, so it counts passes that end from here on.
    // The creation itself left its pass pending, as checked above.
    QSignalSpy styled(editor_.get(), &CodeEditor::styled);
    // Keystrokes inside the quiet period restart it: one colouring at the end.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&view(), Qt::Key_Space);
        processEventsFor(40);  // a typist's pace, inside the quiet period
    }
    // Three keystrokes with 40 ms after each add up to about 120 ms without a pass, because each
    // one started the wait afresh.
    EXPECT_EQ(styled.count(), 0);
    ASSERT_TRUE(styled.wait(3000));
    editor_->highlighter()->finish();
    // Gives a second, unwanted pass the chance to report itself before the count is checked.
    settle();
    EXPECT_EQ(styled.count(), 1);
    EXPECT_TRUE(anyColour());
    // Comparing with a direct run over the current text, typed spaces included, shows that the
    // pass worked on the latest text and not on the one from the creation.
    EXPECT_EQ(editor_->highlighter()->tokens(),
              SyntaxHighlighter::tokens(view().toPlainText().toStdString(), SyntaxLanguage::json));
}

TEST_F(CodeEditorTest, ColoursStayOnTheirTextWhileTheNextPassWaits) {
    CodeEditorConfig config;
    config.language = SyntaxLanguage::json;
    make(largeJSON(25'000), config);
    // The first pass has to be complete, since its token table is what the edits below move.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor_->stylingPending(); }, 3000));
    editor_->highlighter()->finish();
    const int key = int(view().toPlainText().indexOf(QStringLiteral("\"ok\"")));
    // The key is on the second line, the number on the seventh.
    const int number = int(view().toPlainText().indexOf(QStringLiteral("\"id\": 5,"))) + 6;
    const QColor keyColour = ChromeStyle::syntaxColor(SyntaxKind::key, false);
    const QColor numberColour = ChromeStyle::syntaxColor(SyntaxKind::number, false);
    ASSERT_EQ(colourAt(view().document(), key), keyColour);
    ASSERT_EQ(colourAt(view().document(), number), numberColour);

    // Two units typed on the first line, one removed on the third: the
    // pass waits, the colours move with the text.
    QTextCursor cursor(view().document());
    cursor.setPosition(1);
    cursor.insertText(QStringLiteral("  "));
    // Block numbers count from 0, so 2 is the third line, and the character removed is one of its
    // leading spaces. That is behind the key and before the number: the key moves by 2, the number
    // by 2 - 1 = 1.
    cursor.setPosition(int(view().document()->findBlockByNumber(2).position()));
    cursor.deleteChar();
    // No event loop runs between the edits and the checks, so the waiting pass cannot start in
    // between and the colours seen are the moved ones.
    EXPECT_TRUE(editor_->stylingPending());
    EXPECT_EQ(colourAt(view().document(), key + 2), keyColour);
    EXPECT_EQ(colourAt(view().document(), number + 1), numberColour);
    // The key's own line is coloured again from the moved table.
    cursor.setPosition(int(view().document()->findBlockByNumber(1).position()));
    cursor.insertText(QStringLiteral(" "));
    EXPECT_EQ(colourAt(view().document(), key + 3), keyColour);
    // After the third inserted space the key begins at key + 3, and key + 2 is the blank before
    // it. A colour there would mean that the line was coloured from the old offsets.
    EXPECT_NE(colourAt(view().document(), key + 2), keyColour);
    // A token the edit cut into loses its colour until the pass is done.
    const int split = int(view().toPlainText().indexOf(QStringLiteral("\"id\""), key + 3));
    cursor.setPosition(split + 2);
    cursor.insertText(QStringLiteral("x"));
    EXPECT_EQ(colourAt(view().document(), split + 1), std::nullopt);
}

TEST_F(CodeEditorTest, AResultOfAnEarlierPassIsDropped) {
    CodeEditorConfig config;
    config.language = SyntaxLanguage::json;
    // Above the creation limit, below the editing limit: on the pool at once.
    make(largeJSON(10'000), config);
    ASSERT_TRUE(editor_->stylingPending());
    QSignalSpy styled(editor_.get(), &CodeEditor::styled);
    // The new language starts a pass of its own while the JSON one may still be running. It
    // finishes inside this call, so the older result comes in after the newer one and must not
    // overwrite it.
    editor_->setLanguage(SyntaxLanguage::yaml);
    EXPECT_EQ(styled.count(), 1) << "the second pass is synchronous";
    settle();
    EXPECT_EQ(styled.count(), 1) << "the pool's JSON result was dropped";
    EXPECT_EQ(editor_->highlighter()->tokens(),
              SyntaxHighlighter::tokens(view().toPlainText().toStdString(), SyntaxLanguage::yaml));
}

TEST_F(CodeEditorTest, NoRestyleWhileAnInputMethodComposesAndAResultForAnotherLengthIsDropped) {
    CodeEditorConfig config;
    config.language = SyntaxLanguage::json;
    make(largeJSON(10'000), config);
    ASSERT_TRUE(editor_->stylingPending());
    // The generation tells passes apart. It has to stay the same during the composition, which is
    // why it cannot serve there to reject the outdated result.
    const auto generation = editor_->generation();
    QSignalSpy styled(editor_.get(), &CodeEditor::styled);

    // A commit while a new composition goes on changes the text but starts
    // no pass.
    QInputMethodEvent composing(QStringLiteral("ü"), {});
    composing.setCommitString(QStringLiteral("x"));
    QCoreApplication::sendEvent(&view(), &composing);
    ASSERT_TRUE(view().isComposing());
    EXPECT_EQ(editor_->generation(), generation);
    settle();
    EXPECT_EQ(styled.count(), 0) << "the result for the shorter text is dropped";

    // An empty preedit ends the composition, and the pass that was held back can now start with a
    // new generation.
    QInputMethodEvent done(QString(), {});
    done.setCommitString(QStringLiteral("ü"));
    QCoreApplication::sendEvent(&view(), &done);
    EXPECT_FALSE(view().isComposing());
    EXPECT_GT(editor_->generation(), generation);
    // Within the editing limit the pass is synchronous.
    EXPECT_GE(styled.count(), 1);
    EXPECT_EQ(editor_->highlighter()->tokens(),
              SyntaxHighlighter::tokens(view().toPlainText().toStdString(), SyntaxLanguage::json));
}

TEST_F(CodeEditorTest, TextsAboveTheLimitGetNoColoursButTheErrorMark) {
    CodeEditorConfig config;
    config.language = SyntaxLanguage::json;
    config.errorLocation = SourceError{"Unexpected end", 2, 3};
    make(largeJSON(400'001), config);
    // The document's character count includes the paragraph separator that Qt keeps at the end, so
    // one is taken off to get the length of the text.
    ASSERT_GT(view().document()->characterCount() - 1, CodeEditor::maximumStyledLength);
    settle();
    EXPECT_FALSE(editor_->stylingPending());
    EXPECT_TRUE(editor_->highlighter()->tokens().empty());
    EXPECT_FALSE(anyColour());
    // The two selections are the tinted line and the underlined unit, neither of which needs
    // tokens.
    EXPECT_EQ(view().extraSelections().size(), 2);
}

TEST_F(CodeEditorTest, TheErrorMark) {
    // Lines and columns count from 1. In "ab\n\ncde" the third line starts at offset 4, so its
    // column 2 is offset 4 + 1 = 5, the "d". Columns outside a line are drawn in to its first or
    // last unit; a line that does not exist or is empty gets no mark.
    const struct {
        const char* name;
        std::int64_t line;
        std::int64_t column;
        std::optional<int> underlined;  // offset in the text; none: no mark at all
    } cases[] = {
        {"column beyond a two-character line", 1, 99, 1},
        {"column 1", 1, 1, 0},
        {"column 0", 1, 0, 0},
        {"inside the third line", 3, 2, 5},
        {"empty line", 2, 1, std::nullopt},
        {"line beyond the text", 10, 1, std::nullopt},
        {"line 0", 0, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        CodeEditorConfig config;
        config.errorLocation = SourceError{"bad", c.line, c.column};
        make(QStringLiteral("ab\n\ncde"), config);
        const auto marks = view().extraSelections();
        if (!c.underlined) {
            EXPECT_TRUE(marks.isEmpty()) << c.name;
            continue;
        }
        // The order is fixed: first the tint over the whole line, then the underline of a single
        // unit.
        ASSERT_EQ(marks.size(), 2) << c.name;
        EXPECT_EQ(marks[0].cursor.selectedText(), view().document()->findBlockByNumber(int(c.line - 1)).text())
            << c.name;
        // The tolerance allows for the rounding of a stored alpha: in 8 bits 0.13 becomes 33/255,
        // about 0.1294.
        EXPECT_NEAR(marks[0].format.background().color().alphaF(), 0.13, 0.005) << c.name;
        EXPECT_EQ(marks[1].cursor.selectionStart(), *c.underlined) << c.name;
        EXPECT_EQ(marks[1].cursor.selectionEnd(), *c.underlined + 1) << c.name;
        EXPECT_EQ(marks[1].format.underlineStyle(), QTextCharFormat::DotLine) << c.name;
    }
}

TEST_F(CodeEditorTest, RemovingTheErrorClearsTheMarkAlsoForPlainText) {
    CodeEditorConfig config;
    config.errorLocation = SourceError{"bad", 1, 1};
    config.lineNumbers = true;
    make(QStringLiteral("abc\ndef"), config);
    EXPECT_EQ(view().extraSelections().size(), 2);
    EXPECT_EQ(view().lineNumberRuler()->errorLine(), 1);
    // With no language set there is no colouring whose pass could clear the mark as a side effect,
    // so the removal of the error must do it, in the text and in the ruler alike.
    editor_->setErrorLocation(std::nullopt);
    EXPECT_TRUE(view().extraSelections().isEmpty());
    EXPECT_FALSE(editor_->painted());
    EXPECT_FALSE(view().lineNumberRuler()->errorLine().has_value());
}

TEST_F(CodeEditorTest, OnlyAChangedLanguageOrErrorRestylesAnUnchangedText) {
    make(QStringLiteral("{\"a\": 1}"));
    EXPECT_FALSE(editor_->painted());
    // Each pass raises the generation by one, so an equal number after the refresh means that no
    // pass was started, not just that the result looked the same.
    const auto generation = editor_->generation();
    editor_->refresh();
    EXPECT_EQ(editor_->generation(), generation);
    editor_->setLanguage(SyntaxLanguage::json);
    EXPECT_EQ(editor_->generation(), generation + 1);
    EXPECT_FALSE(editor_->highlighter()->tokens().empty());
    editor_->setLanguage(SyntaxLanguage::plain);
    EXPECT_TRUE(editor_->highlighter()->tokens().empty());
    editor_->highlighter()->finish();
    // An empty token table is not enough: the formats already given to the blocks have to go as
    // well.
    EXPECT_FALSE(anyColour());
}

TEST_F(CodeEditorTest, TheCaretIsDrawnInTheAccentAndTheTextInTheTextColour) {
    make(QString());
    editor_->show();
    // The caret is drawn in a focused view of an active window, so both are arranged and checked
    // before the picture is taken.
    editor_->activateWindow();
    view().setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor_.get()));
    ASSERT_TRUE(view().hasFocus());
    const QColor accent = ChromeStyle::accentColor(false);
    // Typing lights the caret whatever the blink was.
    QTest::keyClicks(&view(), QStringLiteral("a"));
    const QImage image = view().viewport()->grab().toImage();
    bool caret = false;
    // One narrow letter has been typed, so the caret lies within the first 40 columns. The letter
    // itself is drawn in the text colour, so a pixel of exactly the accent colour can be taken for
    // the caret.
    for (int y = 0; y < image.height() && !caret; ++y)
        for (int x = 0; x < 40 && !caret; ++x) caret = image.pixelColor(x, y).rgb() == accent.rgb();
    EXPECT_EQ(caret, view().caretShown());
    EXPECT_TRUE(caret);
    EXPECT_EQ(view().palette().color(QPalette::Text), ChromeStyle::textColor(false));
}

// Settings and identity.

TEST_F(CodeEditorTest, AFontSizeChangeReachesOpenEditorsAndTheRulerWidth) {
    CodeEditorConfig config;
    config.lineNumbers = true;
    make(QStringLiteral("one\ntwo"), config);
    editor_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor_.get()));
    // Painting makes the ruler measure the width it needs, and the events that follow let the
    // layout apply it. Without this the width noted below could be one from before the first
    // measurement.
    view().lineNumberRuler()->grab();
    QCoreApplication::processEvents();
    const int before = view().lineNumberRuler()->thickness();

    EditorSettings::shared().setFontSize(24);
    EXPECT_EQ(view().font().pixelSize(), 24);
    // Checked before the next painting, which may bring the line positions up to date again.
    EXPECT_FALSE(view().lineNumberRuler()->startsValid());
    view().lineNumberRuler()->grab();
    // The new width comes through the event loop after the ruler is painted, so the check is
    // repeated until it holds.
    QTRY_VERIFY(view().lineNumberRuler()->thickness() > before);
}

TEST_F(CodeEditorTest, ANominalSizeScalesTheUsersSize) {
    CodeEditorConfig config;
    config.fontSize = 18;
    make(QString(), config);
    EXPECT_EQ(view().font().pixelSize(), 18);
    EditorSettings::shared().setFontSize(16);
    // The configured 18 applies at the user's default size. With 16 chosen the result is 24, which
    // is 18 * 16 / 12, so the default behind this expectation is 12; another default would change
    // the number here.
    EXPECT_EQ(view().font().pixelSize(), 24);
}

TEST_F(CodeEditorTest, SettingsDecideNumbersAndWrapUnlessThePaneChose) {
    CodeEditorConfig config;
    config.editorTool = Tool::json;
    config.axLabel = QStringLiteral("JSON input");
    make(QStringLiteral("{}"), config);
    EXPECT_TRUE(view().showsLineNumbers());
    EXPECT_TRUE(view().wrapsLines());
    EXPECT_TRUE(view().wrapConfigured());

    // The override is stored under the pane's key, made of the tool's name and the label, so a
    // different label in the configuration above would leave this pane unaffected.
    EditorSettings::shared().setWrapOverride(false, QStringLiteral("json/JSON input"));
    EXPECT_FALSE(view().wrapsLines());
    EditorSettings::shared().setLineNumbers(LineNumberMode::off);
    EXPECT_FALSE(view().showsLineNumbers());
    // A choice made on the editor itself outranks the shared setting, which is still off at this
    // point.
    editor_->setLineNumbers(true);
    EXPECT_TRUE(view().showsLineNumbers());
}

TEST_F(CodeEditorTest, PaneIdentity) {
    // The key takes the label before the title, the exported title takes the title before the
    // label, and either one stands in when the other is absent. With neither, the key falls back
    // to "editor" and the title is empty; with no tool, the first part is "app".
    const struct {
        const char* name;
        std::optional<Tool> tool;
        std::optional<QString> axLabel;
        std::optional<QString> exportTitle;
        QString paneKey;
        QString exportedTitle;
    } cases[] = {
        {"nothing", std::nullopt, std::nullopt, std::nullopt, QStringLiteral("app/editor"), QString()},
        {"label", Tool::json, QStringLiteral("JSON input"), std::nullopt, QStringLiteral("json/JSON input"),
         QStringLiteral("JSON input")},
        {"title only", Tool::yaml, std::nullopt, QStringLiteral("YAML"), QStringLiteral("yaml/YAML"),
         QStringLiteral("YAML")},
        {"both", Tool::xml, QStringLiteral("XML output"), QStringLiteral("Formatted"),
         QStringLiteral("xml/XML output"), QStringLiteral("Formatted")},
    };
    for (const auto& c : cases) {
        CodeEditorConfig config;
        config.editorTool = c.tool;
        config.axLabel = c.axLabel;
        config.exportTitle = c.exportTitle;
        config.isPrimaryOutput = true;
        config.language = SyntaxLanguage::xml;
        make(QString(), config);
        EXPECT_EQ(view().paneKey(), c.paneKey) << c.name;
        EXPECT_EQ(view().exportTitle(), c.exportedTitle) << c.name;
        EXPECT_EQ(view().tool(), c.tool) << c.name;
        EXPECT_EQ(view().language(), SyntaxLanguage::xml) << c.name;
        EXPECT_TRUE(view().isPrimaryOutput()) << c.name;
        // Without a label the accessible name is left open, so it is checked just for the panes
        // that have one.
        if (c.axLabel) {
            EXPECT_EQ(view().accessibleName(), *c.axLabel) << c.name;
        }
    }
}

}  // namespace
}  // namespace tinkerdesk

namespace tinkerdesk {
namespace {

QString hugeLog() {
    const QString line = QStringLiteral("2026-12-19 INFO request served\n");
    // The division rounds down, so one more line puts the text above the limit in any case. With a
    // limit of 100 and these 31 units per line it would be 3 + 1 = 4 lines, 124 units.
    return line.repeated(EditorTextView::progressiveLimit / line.size() + 1);
}

// The document's progressive fill is tried on texts past the large-text
// limit, which would otherwise go to the long-line view.
struct DocumentFillsLargeTexts {
    // The threshold is shared by all editors, so the destructor resets it even when a failed
    // assertion leaves the test early. Twice the limit lies above what hugeLog() returns. Create
    // this object before the editor, so that the raised threshold holds from the start.
    DocumentFillsLargeTexts() { CodeEditor::setLargeTextThresholdForTesting(2 * EditorTextView::progressiveLimit); }
    ~DocumentFillsLargeTexts() { CodeEditor::setLargeTextThresholdForTesting(0); }
};

TEST_F(CodeEditorTest, AProgressiveFillWritesTheBindingOnceWithTheWholeText) {
    CodeEditorConfig config;
    config.lineNumbers = true;
    const DocumentFillsLargeTexts fills;
    CodeEditor& editor = make(QStringLiteral("old"), config);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    LineNumberRuler* ruler = view().lineNumberRuler();
    ASSERT_NE(ruler, nullptr);
    const int narrow = ruler->thickness();
    const QString log = hugeLog();
    writes_ = 0;
    // The replacement goes in through the view, as a file opened by the user would, so its text is
    // to be written to the binding. That waits until the fill is complete.
    view().replaceAllText(log);
    ASSERT_TRUE(view().isFilling());
    // A screen refreshing meanwhile sees its own text, not a part of the file.
    editor.refresh();
    processEventsFor(50);  // time for a wrong write to arrive
    EXPECT_EQ(writes_, 0);
    EXPECT_EQ(text_, QStringLiteral("old"));
    EXPECT_TRUE(view().isReadOnly());
    // The ruler takes the width of the whole file's line count at once.
    ruler->repaint();
    QTRY_VERIFY(ruler->thickness() > narrow);
    // Compared with the width after the fill: if the ruler followed the lines filled so far, it
    // would grow and shift the text along the way.
    const int during = ruler->thickness();

    QTRY_VERIFY_WITH_TIMEOUT(!view().isFilling(), 60000);
    EXPECT_EQ(writes_, 1);
    EXPECT_EQ(text_, log);
    // No copy of 16 MB for the binding: it holds the loaded text itself.
    EXPECT_EQ(text_.constData(), log.constData());
    EXPECT_EQ(editor.syncedText(), log);
    EXPECT_FALSE(view().isReadOnly());
    editor.refresh();
    EXPECT_EQ(writes_, 1);
    ruler->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(ruler->thickness(), during);
    EXPECT_EQ(ruler->thickness(), ruler->wantedThickness());
}

TEST_F(CodeEditorTest, AnOutsideTextDuringAFillEndsItAndStays) {
    const DocumentFillsLargeTexts fills;
    CodeEditor& editor = make(QStringLiteral("old"));
    view().replaceAllText(hugeLog());
    ASSERT_TRUE(view().isFilling());
    writes_ = 0;
    // Unlike a refresh with an unchanged binding, this one brings a new text, which takes
    // precedence over the one still being filled in.
    text_ = QStringLiteral("computed");
    editor.refresh();
    EXPECT_FALSE(view().isFilling());
    processEventsFor(50);  // time for a slice of the ended fill to land
    EXPECT_EQ(view().plainText(), QStringLiteral("computed"));
    // Neither the abandoned log nor the outside text may be written: the first was given up, and
    // the second came from the binding.
    EXPECT_EQ(writes_, 0);
    EXPECT_FALSE(view().isReadOnly());
    // Typing afterwards reaches the binding as before.
    QTest::keyClick(&view(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&view(), QStringLiteral("!"));
    EXPECT_EQ(text_, QStringLiteral("computed!"));
}

// While a fill runs the document holds only its first slices; a styling
// pass over them would copy and tokenize a part of the text on the way to a
// text too long to colour at all.
TEST_F(CodeEditorTest, AFillOfATextTooLongToColourStartsNoStylingPass) {
    CodeEditorConfig config;
    config.language = SyntaxLanguage::json;
    CodeEditor& editor = make(QStringLiteral("[1]"), config);
    const QString line = QStringLiteral("  {\"id\": 1, \"name\": \"item\"},\n");
    // The text arrives through the binding and exceeds the limit for fills from outside, so it is
    // filled in slices without the raised threshold the other fill tests use. The empty object at
    // the end takes up the last comma and keeps the JSON valid.
    text_ = QStringLiteral("[\n") + line.repeated(CodeEditor::outsideFillLimit / line.size() + 1) +
            QStringLiteral("  {}\n]\n");
    editor.refresh();
    ASSERT_TRUE(view().isFilling());
    EXPECT_FALSE(editor.stylingPending());
    QTRY_VERIFY_WITH_TIMEOUT(!view().isFilling(), 60000);
    // Checked again because the end of the fill is the next point where a pass could be started,
    // now for the whole text.
    EXPECT_FALSE(editor.stylingPending());
    EXPECT_EQ(editor.syncedText(), text_);
}

TEST_F(CodeEditorTest, AnEditorMadeReadOnlyDuringAFillIsReadOnlyAfterIt) {
    const DocumentFillsLargeTexts fills;
    CodeEditor& editor = make(QStringLiteral("old"));
    view().replaceAllText(hugeLog());
    ASSERT_TRUE(view().isFilling());
    // The view is already read-only for the time of the fill, so this call changes nothing visible
    // yet. The end of the fill has to go by the editor's current setting; restoring the state from
    // before the fill would make the view editable again.
    editor.setEditable(false);
    QTRY_VERIFY_WITH_TIMEOUT(!view().isFilling(), 60000);
    EXPECT_TRUE(view().isReadOnly());
    EXPECT_FALSE(view().isUndoRedoEnabled());
}

}  // namespace
}  // namespace tinkerdesk
