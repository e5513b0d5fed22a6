// The window's Edit menu: its items and where they sit, their enabling by
// the focused editor or field, what they act on, and the keys views claim
// before the menu sees them.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QThreadPool>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorEditCommands.h"
#include "Tinkerdesk/Editor/EditorFindBar.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/OutputTextView.h"
#include "Tinkerdesk/JSONFormatter/JSONOutlineView.h"
#include "Tinkerdesk/JSONFormatter/JSONTreeModel.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/TinkerdeskApp.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellStartupReport.h"

namespace tinkerdesk {
namespace {

// A window with the Edit items as window shortcuts, an input editor, an
// output editor and a one-line field.
class EditorEditCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        EditorSettings::resetSharedForTesting();
        auto* layout = new QVBoxLayout(&window);
        CodeEditorConfig output;
        output.isEditable = false;
        input = new CodeEditor(binding(inputText), {}, &window);
        result = new CodeEditor(binding(outputText), output, &window);
        field = new QLineEdit(&window);
        plain = new QWidget(&window);
        plain->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(input);
        layout->addWidget(result);
        layout->addWidget(field);
        layout->addWidget(plain);
        commands = new EditorEditCommands(&window);
        for (QAction* action : menuActions()) window.addAction(action);
        window.resize(500, 500);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override {
        EditorFindSearch::pool().waitForDone();
        CodeEditor::stylingPool().waitForDone();
    }
    static TextBinding binding(QString& text) {
        return {[&text] { return text; }, [&text](const QString& value) { text = value; }};
    }
    QList<QAction*> menuActions() const {
        return {commands->undoAction(),      commands->redoAction(),   commands->cutAction(),
                commands->copyAction(),      commands->pasteAction(),  commands->selectAllAction(),
                commands->findAction(),      commands->findNextAction(), commands->findPreviousAction()};
    }
    // The enabled states of Undo, Redo, Cut, Copy, Paste, Select All, Find.
    QString states() const {
        QString states;
        for (QAction* action : menuActions().mid(0, 7)) states += action->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }
    void focus(QWidget* widget) {
        widget->setFocus();
        QCoreApplication::processEvents();
    }
    static void selectFirst(QPlainTextEdit* view, int length) {
        QTextCursor cursor = view->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(length, QTextCursor::KeepAnchor);
        view->setTextCursor(cursor);
    }

    QString inputText = QStringLiteral("{\"a\": 1}");
    QString outputText = QStringLiteral("{\n  \"a\": 1\n}");
    QWidget window;
    CodeEditor* input = nullptr;
    CodeEditor* result = nullptr;
    QLineEdit* field = nullptr;
    QWidget* plain = nullptr;
    EditorEditCommands* commands = nullptr;
};

TEST_F(EditorEditCommandsTest, TheFocusedEditorDecidesWhatIsEnabled) {
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    focus(input->textView());
    EXPECT_EQ(states(), QStringLiteral("0000111"));
    selectFirst(input->textView(), 3);
    EXPECT_EQ(states(), QStringLiteral("0011111"));
    input->textView()->insertPlainText(QStringLiteral("x"));
    EXPECT_EQ(states(), QStringLiteral("1000111"));
    // The read-only output: no Undo, Redo, Cut or Paste, whatever it holds.
    focus(result->textView());
    EXPECT_EQ(states(), QStringLiteral("0000011"));
    selectFirst(result->textView(), 3);
    EXPECT_EQ(states(), QStringLiteral("0001011"));
    // A one-line field is edited through the same items, but has no find.
    focus(field);
    EXPECT_EQ(states(), QStringLiteral("0000100"));
    QTest::keyClicks(field, QStringLiteral("ab"));
    EXPECT_EQ(states(), QStringLiteral("1000110"));
    // Anything else: nothing to edit.
    focus(plain);
    EXPECT_EQ(states(), QStringLiteral("0000000"));
    // An empty clipboard leaves nothing to paste.
    QGuiApplication::clipboard()->clear();
    focus(input->textView());
    EXPECT_FALSE(commands->pasteAction()->isEnabled());
}

TEST_F(EditorEditCommandsTest, TheItemsActOnTheFocusedWidget) {
    focus(input->textView());
    commands->selectAllAction()->trigger();
    EXPECT_EQ(input->textView()->textCursor().selectedText(), inputText);
    commands->cutAction()->trigger();
    EXPECT_TRUE(input->textView()->toPlainText().isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("{\"a\": 1}"));
    commands->undoAction()->trigger();
    EXPECT_EQ(input->textView()->toPlainText(), QStringLiteral("{\"a\": 1}"));
    commands->redoAction()->trigger();
    EXPECT_TRUE(input->textView()->toPlainText().isEmpty());
    commands->pasteAction()->trigger();
    EXPECT_EQ(input->textView()->toPlainText(), QStringLiteral("{\"a\": 1}"));
    // The output refuses edits even when an item is triggered directly.
    focus(result->textView());
    commands->selectAllAction()->trigger();
    commands->copyAction()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), outputText);
    commands->pasteAction()->trigger();
    commands->cutAction()->trigger();
    EXPECT_EQ(result->textView()->toPlainText(), outputText);
    focus(field);
    QGuiApplication::clipboard()->setText(QStringLiteral("typed"));
    commands->pasteAction()->trigger();
    EXPECT_EQ(field->text(), QStringLiteral("typed"));
}

TEST_F(EditorEditCommandsTest, AnOutputViewCopiesAndSelectsAllButTakesNoEdits) {
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    CodeEditorConfig config;
    config.outputView = true;
    auto* pane = new CodeEditor(binding(outputText), config, &window);
    window.layout()->addWidget(pane);
    OutputTextView* view = pane->outputView();
    ASSERT_NE(view, nullptr);
    QTRY_VERIFY(!view->publishing());
    focus(view);
    EXPECT_EQ(states().first(6), QStringLiteral("000001")) << "Undo, Redo, Cut, Copy, Paste, Select All";
    commands->selectAllAction()->trigger();
    EXPECT_EQ(view->selectedText(), outputText);
    EXPECT_EQ(states().first(6), QStringLiteral("000101"));
    commands->copyAction()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), outputText);
    // Triggered directly, the edits change nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    commands->pasteAction()->trigger();
    commands->cutAction()->trigger();
    EXPECT_EQ(view->text(), outputText);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("pasted"));
    // Nothing shown: nothing to select.
    outputText.clear();
    pane->refresh();
    QTRY_VERIFY(view->shown().text.isEmpty());
    EXPECT_EQ(states().first(6), QStringLiteral("000000"));
}

TEST_F(EditorEditCommandsTest, FindOpensTheBarOfTheFocusedEditorInputOrOutput) {
    for (CodeEditor* editor : {input, result}) {
        focus(editor->textView());
        QTest::keyClick(editor->textView(), Qt::Key_F, Qt::ControlModifier);
        ASSERT_NE(editor->findBar(), nullptr);
        EXPECT_TRUE(editor->findBar()->isVisible());
        EXPECT_TRUE(editor->findBar()->field()->hasFocus());
        // The bar's own field still counts as its editor for the find items.
        EXPECT_TRUE(commands->findNextAction()->isEnabled());
        QTest::keyClicks(editor->findBar()->field(), QStringLiteral("a"));
        QTest::keyClick(editor->findBar()->field(), Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(editor->findBar()->status(), QStringLiteral("1 of 1"));
    }
    // Focus elsewhere: the find items do nothing.
    focus(plain);
    EXPECT_FALSE(commands->findAction()->isEnabled());
}

TEST_F(EditorEditCommandsTest, TheOutlineKeepsCtrlZAndCtrlFWhileItCanAct) {
    JSONTreeModel model;
    auto* outline = new JSONOutlineView(model, &window);
    window.layout()->addWidget(outline);
    bool canZoomOut = true;
    int zoomOuts = 0;
    int finds = 0;
    outline->setOnCommand([&](JSONOutlineView::Command command) {
        if (command == JSONOutlineView::Command::zoomOut && canZoomOut) return ++zoomOuts, true;
        if (command == JSONOutlineView::Command::find) return ++finds, true;
        return false;
    });
    outline->show();
    focus(outline);
    QSignalSpy undo(commands->undoAction(), &QAction::triggered);
    QTest::keyClick(outline, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(outline, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(zoomOuts, 1);
    EXPECT_EQ(finds, 1);
    EXPECT_EQ(undo.count(), 0);
    // With nothing to zoom out of the key goes on, and Undo, disabled
    // there, does nothing.
    canZoomOut = false;
    QTest::keyClick(outline, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(zoomOuts, 1);
    EXPECT_EQ(undo.count(), 0);
    EXPECT_FALSE(commands->undoAction()->isEnabled());
}

// The menu as the application's windows carry it.
TEST(EditMenu, SitsBetweenFileAndViewWithTheStandardKeys) {
    TinkerdeskApp app(vantrell::VantrellDefaults::standard());
    std::unique_ptr<MainWindow> window(app.makeMainWindow());
    QStringList menus;
    QMenu* edit = nullptr;
    for (QAction* action : window->menuBar()->actions()) {
        menus << action->text();
        if (action->text() == QStringLiteral("&Edit")) edit = action->menu();
    }
    ASSERT_GE(menus.size(), 3);
    EXPECT_EQ(menus.mid(0, 3), (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&View")}));
    ASSERT_NE(edit, nullptr);
    QStringList items;
    for (QAction* action : edit->actions())
        items << (action->isSeparator() ? QStringLiteral("-")
                                        : action->text() + QLatin1Char(' ') + action->shortcut().toString());
    EXPECT_EQ(items, (QStringList{QStringLiteral("Undo Ctrl+Z"), QStringLiteral("Redo Ctrl+Shift+Z"), QStringLiteral("-"),
                                  QStringLiteral("Cut Ctrl+X"), QStringLiteral("Copy Ctrl+C"),
                                  QStringLiteral("Paste Ctrl+V"), QStringLiteral("Select All Ctrl+A"),
                                  QStringLiteral("-"), QStringLiteral("Find\u2026 Ctrl+F"),
                                  QStringLiteral("Find Next Ctrl+G"), QStringLiteral("Find Previous Ctrl+Shift+G")}));
    for (QAction* action : edit->actions()) {
        if (action->text().startsWith(QStringLiteral("Find "))) {
            EXPECT_EQ(action->shortcuts().size(), 2) << action->text().toStdString();
        }
    }
}

// The Edit menu of a window's menu bar over a one-line field, a spin box,
// an editable combo box and an editor, each holding text with some of it
// selected. However the menu is opened (straight away, by a click on the
// menu bar, or from the keyboard, which hands the focus to the menu bar),
// its items follow the field the focus came from and act on it.
TEST(EditMenu, FollowsTheFocusedFieldHoweverTheMenuOpens) {
    EditorSettings::resetSharedForTesting();
    QMainWindow window;
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    auto* line = new QLineEdit(QStringLiteral("option"), central);
    auto* spin = new QSpinBox(central);
    spin->setRange(0, 99999);
    spin->setValue(1234);
    auto* combo = new QComboBox(central);
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("choice"));
    QString text = QStringLiteral("editor text");
    auto* editor = new CodeEditor(TextBinding{[&text] { return text; }, [&text](const QString& value) { text = value; }},
                                  {}, central);
    for (QWidget* widget : std::initializer_list<QWidget*>{line, spin, combo, editor}) layout->addWidget(widget);
    window.setCentralWidget(central);
    auto* commands = new EditorEditCommands(&window);
    QMenu* edit = window.menuBar()->addMenu(QStringLiteral("&Edit"));
    commands->addItems(edit);
    window.resize(500, 500);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));

    // Undo, Redo, Cut, Copy, Paste and Select All.
    auto states = [commands] {
        QString states;
        for (QAction* action : {commands->undoAction(), commands->redoAction(), commands->cutAction(),
                                commands->copyAction(), commands->pasteAction(), commands->selectAllAction()})
            states += action->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    };
    struct Field {
        const char* name;
        QWidget* focus;
        QString text;
        std::function<void()> selectFirstTwo;
        std::function<QString()> selected;
    };
    const Field fields[] = {
        {"line edit", line, QStringLiteral("option"), [line] { line->setSelection(0, 2); },
         [line] { return line->selectedText(); }},
        {"spin box", spin, QStringLiteral("1234"), [spin] { spin->findChild<QLineEdit*>()->setSelection(0, 2); },
         [spin] { return spin->findChild<QLineEdit*>()->selectedText(); }},
        {"combo box", combo, QStringLiteral("choice"), [combo] { combo->lineEdit()->setSelection(0, 2); },
         [combo] { return combo->lineEdit()->selectedText(); }},
        {"editor", editor->textView(), text,
         [editor] {
             QTextCursor cursor = editor->textView()->textCursor();
             cursor.setPosition(0);
             cursor.setPosition(2, QTextCursor::KeepAnchor);
             editor->textView()->setTextCursor(cursor);
         },
         [editor] { return editor->textView()->textCursor().selectedText(); }},
    };
    enum class Opening { none, click, keyboard };
    for (const Field& field : fields) {
        for (const Opening opening : {Opening::none, Opening::click, Opening::keyboard}) {
            const std::string name = std::string(field.name) + (opening == Opening::none    ? ""
                                                                : opening == Opening::click ? ", clicked open"
                                                                                            : ", opened by Alt+E");
            QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
            field.focus->setFocus();
            QCoreApplication::processEvents();
            field.selectFirstTwo();
            ASSERT_EQ(field.selected().size(), 2) << name;
            EXPECT_EQ(states(), QStringLiteral("001111")) << name;
            if (opening == Opening::click) {
                QTest::mouseClick(window.menuBar(), Qt::LeftButton, {},
                                  window.menuBar()->actionGeometry(edit->menuAction()).center());
            } else if (opening == Opening::keyboard) {
                QTest::keyClick(field.focus, Qt::Key_E, Qt::AltModifier);
            }
            QCoreApplication::processEvents();
            if (opening != Opening::none) {
                ASSERT_TRUE(edit->isVisible()) << name;
            }
            // A line edit drops its selection when the menu bar takes the
            // focus; Cut and Copy follow what is still selected.
            const QString selection = field.selected();
            EXPECT_EQ(states(), selection.isEmpty() ? QStringLiteral("000011") : QStringLiteral("001111")) << name;
            commands->selectAllAction()->trigger();
            EXPECT_EQ(field.selected(), field.text) << name;
            QGuiApplication::clipboard()->clear();
            commands->copyAction()->trigger();
            EXPECT_EQ(QGuiApplication::clipboard()->text(), field.text) << name;
            edit->close();
            window.menuBar()->setActiveAction(nullptr);
            QCoreApplication::processEvents();
        }
    }
}


// The find items of a window's menu bar over every kind of focus target: an
// input and an output editor, an editor's own find field, and the one-line
// fields of the window (a search field, a spin box, an editable combo box)
// while another editor's find bar is open. Find…, Find Next and Find
// Previous are enabled exactly where they act, however the menu opens, and
// they act on the editor the focus is in, never on another one.
TEST(EditMenu, FindItemsFollowTheFocusedEditorAndNeverAnotherOne) {
    EditorSettings::resetSharedForTesting();
    QMainWindow window;
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    QString inputText = QStringLiteral("one two one");
    QString outputText = QStringLiteral("two one two");
    auto bind = [](QString& text) {
        return TextBinding{[&text] { return text; }, [&text](const QString& value) { text = value; }};
    };
    CodeEditorConfig outputConfig;
    outputConfig.isEditable = false;
    auto* input = new CodeEditor(bind(inputText), {}, central);
    auto* output = new CodeEditor(bind(outputText), outputConfig, central);
    auto* search = new QLineEdit(central);
    search->setPlaceholderText(QStringLiteral("Search"));
    auto* spin = new QSpinBox(central);
    auto* combo = new QComboBox(central);
    combo->setEditable(true);
    for (QWidget* widget : std::initializer_list<QWidget*>{input, output, search, spin, combo}) layout->addWidget(widget);
    window.setCentralWidget(central);
    auto* commands = new EditorEditCommands(&window);
    QMenu* edit = window.menuBar()->addMenu(QStringLiteral("&Edit"));
    commands->addItems(edit);
    window.resize(500, 600);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // The output's find bar is open on "two" with its first match current,
    // and stays open behind the one-line fields.
    output->textView()->setFocus();
    QCoreApplication::processEvents();
    EditorFindBar* outputBar = output->openFindBar();
    outputBar->setQuery(QStringLiteral("two"));
    ASSERT_TRUE(QTest::qWaitFor([outputBar] { return !outputBar->isSearching(); }, 10000));
    ASSERT_EQ(outputBar->status().toStdString(), "1 of 2");

    auto states = [commands] {
        QString states;
        for (QAction* action : {commands->findAction(), commands->findNextAction(), commands->findPreviousAction()})
            states += action->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    };
    enum class Opening { none, click, keyboard };
    struct Target {
        const char* name;
        std::function<QWidget*()> focus;
        // The editor the items act on; none: they are disabled and act on nothing.
        CodeEditor* editor;
    };
    const Target targets[] = {
        {"input editor", [input] { return input->textView(); }, input},
        {"output editor", [output] { return output->textView(); }, output},
        {"the output's find field", [outputBar] { return outputBar->field(); }, output},
        {"search field", [search] { return search; }, nullptr},
        {"spin box", [spin] { return spin; }, nullptr},
        {"combo box", [combo] { return combo; }, nullptr},
    };
    for (const Target& target : targets) {
        for (const Opening opening : {Opening::none, Opening::click, Opening::keyboard}) {
            const std::string name = std::string(target.name) + (opening == Opening::none    ? ""
                                                                 : opening == Opening::click ? ", clicked open"
                                                                                             : ", opened by Alt+E");
            if (input->findBar()) input->findBar()->close();
            QWidget* focus = target.focus();
            focus->setFocus();
            QCoreApplication::processEvents();
            ASSERT_TRUE(focus->hasFocus()) << name;
            const QString expected = target.editor ? QStringLiteral("111") : QStringLiteral("000");
            EXPECT_EQ(states().toStdString(), expected.toStdString()) << name;
            if (opening == Opening::click) {
                QTest::mouseClick(window.menuBar(), Qt::LeftButton, {},
                                  window.menuBar()->actionGeometry(edit->menuAction()).center());
            } else if (opening == Opening::keyboard) {
                QTest::keyClick(focus, Qt::Key_E, Qt::AltModifier);
            }
            QCoreApplication::processEvents();
            if (opening != Opening::none) {
                ASSERT_TRUE(edit->isVisible()) << name;
            }
            EXPECT_EQ(states().toStdString(), expected.toStdString()) << name << ", menu open";
            // Find Next from wherever the focus is, even where the item is
            // disabled: only the focused editor's bar steps (from either of
            // the two matches to the other).
            const std::string outputStatus = outputBar->status().toStdString();
            commands->findNextAction()->trigger();
            ASSERT_TRUE(QTest::qWaitFor([outputBar] { return !outputBar->isSearching(); }, 10000)) << name;
            if (target.editor == output) EXPECT_NE(outputBar->status().toStdString(), outputStatus) << name;
            else EXPECT_EQ(outputBar->status().toStdString(), outputStatus) << name;
            if (target.editor == input) {
                ASSERT_NE(input->findBar(), nullptr) << name;
                EXPECT_TRUE(input->findBar()->isVisibleTo(&window)) << name;
            } else {
                EXPECT_TRUE(!input->findBar() || input->findBar()->isHidden()) << name;
            }
            edit->close();
            window.menuBar()->setActiveAction(nullptr);
            QCoreApplication::processEvents();
        }
    }
    EditorFindSearch::pool().waitForDone();
    CodeEditor::stylingPool().waitForDone();
}

// Clipboard data that counts how often it is asked what it holds: asking the
// X11 clipboard loads every image format plugin, so nothing may ask before
// the window's first frame.
class CountingMimeData final : public QMimeData {
public:
    explicit CountingMimeData(int* asked) : asked_(asked) {}
    bool hasFormat(const QString& type) const override {
        ++*asked_;
        return QMimeData::hasFormat(type);
    }

private:
    int* asked_;
};

TEST(EditMenu, PasteAsksTheClipboardOnlyAfterTheFirstFrameAndFollowsItFromThen) {
    int asked = 0;
    // Images only: nothing to paste as text.
    auto* image = new CountingMimeData(&asked);
    image->setImageData(QImage(2, 2, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(image);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    layout->addWidget(field);
    asked = 0;
    auto* commands = new EditorEditCommands(&window);
    window.addAction(commands->pasteAction());
    EXPECT_EQ(asked, 0) << "the clipboard was asked before the window drew";

    bool drawn = false;
    vantrell::whenFirstFrameDrawn(&window, [&drawn] { drawn = true; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawn && field->hasFocus(); }));
    EXPECT_GT(asked, 0);
    EXPECT_FALSE(commands->pasteAction()->isEnabled()) << "an image is no text to paste";

    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return commands->pasteAction()->isEnabled(); }));
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !commands->pasteAction()->isEnabled(); }));
}

}  // namespace
}  // namespace tinkerdesk
