// A paste of another program's text on a real X server, the owner being
// xclip in a process of its own: the text arrives exactly (in one piece, and
// in the pieces a large one comes in), the window's event loop keeps turning
// while it is on its way, and the newest paste wins over one still coming;
// the same for the screens' own Paste buttons and for every way into Qt's
// fields and boxes (keys, the Edit menu, the context menu, a middle click).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "../HeapInUse.h"
#include "../Tinkerdesk/ModelEnvironment.h"
#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Chrome/QueryField.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorEditCommands.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/LineFieldPaste.h"
#include "Tinkerdesk/Editor/LongLineTextView.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Foundation/X11Selection.h"
#include "Tinkerdesk/Identifiers/IDToolOptions.h"
#include "Tinkerdesk/Identifiers/IDToolView.h"
#include "Tinkerdesk/Integrations/X11Connection.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "Tinkerdesk/Regex/RegexState.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "ShownEditor.h"

namespace tinkerdesk {
namespace {

constexpr int xclipWaitMs = 10'000;
// A large paste has this long to arrive on a loaded machine.
constexpr int arrivalWaitMs = 60'000;

// Another program owning a selection with a text: xclip in the foreground,
// answering every request until it is stopped.
class OutsideOwner {
public:
    OutsideOwner(const QString& text, QClipboard::Mode mode) : mode_(mode) {
        // The owner before it may be another program too: what counts is
        // that the owner's window changed.
        before_ = ownerWindow();
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.start(QStringLiteral("xclip"),
                       {QStringLiteral("-selection"),
                        mode == QClipboard::Selection ? QStringLiteral("primary") : QStringLiteral("clipboard"),
                        QStringLiteral("-quiet"), QStringLiteral("-i")});
        if (!process_.waitForStarted(xclipWaitMs)) return;
        // Its bytes as they are: toUtf8 drops a leading byte order mark.
        QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        process_.write(encoder.encode(text));
        process_.closeWriteChannel();
    }
    ~OutsideOwner() {
        process_.kill();
        process_.waitForFinished();
    }
    // Whether xclip owns the selection now, as this process sees it.
    bool owns() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        return QTest::qWaitFor(
            [&] {
                if (process_.state() != QProcess::Running) return false;
                if (const xcb_window_t now = ownerWindow(); now == XCB_NONE || now == before_) return false;
                const bool ours = mode_ == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
                const QMimeData* data = clipboard->mimeData(mode_);
                return !ours && data && data->formats().contains(QStringLiteral("text/plain"));
            },
            xclipWaitMs);
    }

private:
    xcb_window_t ownerWindow() const {
        xcb_connection_t* c = x11Connection();
        if (!c) return XCB_NONE;
        xcb_atom_t selection = XCB_ATOM_PRIMARY;
        if (mode_ == QClipboard::Clipboard) {
            xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 9, "CLIPBOARD"), nullptr);
            if (!atom) return XCB_NONE;
            selection = atom->atom;
            std::free(atom);
        }
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
        if (!owner) return XCB_NONE;
        const xcb_window_t window = owner->owner;
        std::free(owner);
        return window;
    }

    QClipboard::Mode mode_;
    xcb_window_t before_ = XCB_NONE;
    QProcess process_;
};

// A text of about `bytes` of UTF-8 in lines that end in CR LF, with no-break
// spaces, letters beyond ASCII and one beyond the BMP.
QString largeText(qsizetype bytes) {
    const QString line = QString::fromUtf16(u"row\u00A0caf\u00E9 \U0001F600 \u2014 0123456789abcdefghij\r\n");
    QString text;
    text.reserve(bytes);
    while (text.size() < bytes) text += line;
    return text;
}

class OtherProgramsPasteX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
        if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
            GTEST_SKIP() << "xclip is missing (Debian package xclip), so no other program can own the clipboard";
    }
};

TEST_F(OtherProgramsPasteX11, TheTextArrivesExactlyInOnePieceAndInMany) {
    struct Case {
        const char* name;
        QString text;
        QClipboard::Mode mode;
        bool incremental;
    };
    const Case cases[] = {
        {"line breaks and spaces", QString::fromUtf16(u"a\r\nb\rc\n\u00A0d\u2028e\t"), QClipboard::Clipboard, false},
        {"a leading byte order mark", QString::fromUtf16(u"\uFEFF{\"k\":\"\uFEFF\"}"), QClipboard::Clipboard, false},
        {"the primary selection", QString::fromUtf16(u"\U0001F600 x\r\n"), QClipboard::Selection, false},
        {"24 MB, in pieces", largeText(24'000'000), QClipboard::Clipboard, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        OutsideOwner owner(each.text, each.mode);
        ASSERT_TRUE(owner.owns());
        const X11Selection::Contents contents = X11Selection::read(
            qgetenv("DISPLAY"),
            each.mode == QClipboard::Selection ? X11Selection::Which::primary : X11Selection::Which::clipboard,
            std::chrono::milliseconds(xclipWaitMs));
        ASSERT_TRUE(contents.text.has_value());
        EXPECT_EQ(contents.text->size(), each.text.size());
        EXPECT_TRUE(*contents.text == each.text);
        EXPECT_EQ(contents.incremental, each.incremental);
        EXPECT_TRUE(contents.formats.contains(QStringLiteral("UTF8_STRING"))) << contents.formats.join(u' ').toStdString();
    }
}

// The view that shows the text, whichever of the two it is.
struct Editor : ShownEditor {
    using ShownEditor::ShownEditor;
    QWidget* view() const {
        return editor->showsLongLineView() ? static_cast<QWidget*>(editor->longLineView())
                                           : static_cast<QWidget*>(editor->textView());
    }
};

// Ctrl+V and a middle click, into both of the editor's views: the key or
// click returns before the text is in, the event loop turns while it comes
// (a timer's ticks are counted), and it lands whole where the caret is.
TEST_F(OtherProgramsPasteX11, APasteArrivesWhileTheEventLoopTurns) {
    const QString pasted = largeText(16'000'000);
    const QString longLine(LongLineTextView::longLineLimit + 100, u'x');
    for (const bool longView : {false, true}) {
        for (const bool middleClick : {false, true}) {
            SCOPED_TRACE(std::string(longView ? "long-line view" : "document view") + (middleClick ? ", middle click" : ", Ctrl+V"));
            const QString start = longView ? longLine : QString();
            Editor shown(start);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
            ASSERT_EQ(shown.editor->showsLongLineView(), longView);
            OutsideOwner owner(pasted, middleClick ? QClipboard::Selection : QClipboard::Clipboard);
            ASSERT_TRUE(owner.owns());
            QWidget* view = shown.view();
            view->setFocus();
            if (longView) shown.editor->longLineView()->setSelection(0, 0);
            int ticks = 0;
            QTimer ticker;
            ticker.setInterval(0);
            QObject::connect(&ticker, &QTimer::timeout, [&] {
                if (Pasteboard::isReading()) ++ticks;
            });
            ticker.start();
            if (middleClick) {
                QWidget* target = longView ? shown.editor->longLineView()->viewport() : shown.editor->textView()->viewport();
                QTest::mouseClick(target, Qt::MiddleButton, Qt::NoModifier, QPoint(EditorTextView::textInset + 1, EditorTextView::textInset + 2));
            } else {
                QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
            }
            EXPECT_TRUE(Pasteboard::isReading());
            EXPECT_EQ(shown.text, start);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !Pasteboard::isReading(); }, arrivalWaitMs));
            EXPECT_GE(ticks, 3);
            const QString expected = pasted + start;
            ASSERT_TRUE(QTest::qWaitFor([&] { return shown.text.size() == expected.size(); }, arrivalWaitMs));
            EXPECT_TRUE(shown.text == expected);
        }
    }
}

// Two pastes before the first arrives, with a letter typed between them:
// the letter stays, and the second paste lands once, after it.
TEST_F(OtherProgramsPasteX11, TheNewestPasteWinsAndAnEditMeanwhileStays) {
    const QString pasted = largeText(2'000'000);
    Editor shown(QString{});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
    OutsideOwner owner(pasted, QClipboard::Clipboard);
    ASSERT_TRUE(owner.owns());
    EditorTextView* view = shown.editor->textView();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Z, Qt::NoModifier);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shown.text, QStringLiteral("z"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Pasteboard::isReading(); }, arrivalWaitMs));
    const QString expected = QStringLiteral("z") + pasted;
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.text.size() >= expected.size(); }, arrivalWaitMs));
    EXPECT_EQ(shown.text.size(), expected.size());
    EXPECT_TRUE(shown.text == expected);
}

// Qt's own text widgets take what their own paste would have taken (a
// field up to its length limit) once the text is in: the field of a spin box
// or of an editable combo box too, which their owner hands the paste key to
// past every event filter.
TEST_F(OtherProgramsPasteX11, QtsTextWidgetsTakeTheTextWhenItArrives) {
    installLineFieldPaste();
    const QString pasted = largeText(4'000'000);
    struct Case {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
        bool refused = false;  // the field's validator refuses the text: it stays as it was
    };
    const auto field = [](QWidget* parent) {
        auto* made = new QLineEdit(parent);
        made->setMaxLength(50'000);
        return made;
    };
    const auto box = [](QWidget* parent) { return new QPlainTextEdit(parent); };
    const auto spin = [](QWidget* parent) { return new QSpinBox(parent); };
    const auto combo = [](QWidget* parent) {
        auto* made = new QComboBox(parent);
        made->setEditable(true);
        return made;
    };
    // Where the text goes: the widget itself, or its owner's field.
    const auto fieldOf = [](QWidget* widget) {
        auto* line = qobject_cast<QLineEdit*>(widget);
        return line ? line : widget->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    };
    const auto textOf = [&](QWidget* widget) {
        if (QLineEdit* line = fieldOf(widget)) return line->text();
        return static_cast<QPlainTextEdit*>(widget)->toPlainText();
    };
    const Case cases[] = {{"a one-line field", field},
                          {"a plain text box", box},
                          {"a spin box", spin, true},
                          {"an editable combo box", combo}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        QWidget window;
        QWidget* target = each.make(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QString before = textOf(target);
        OutsideOwner owner(pasted, QClipboard::Clipboard);
        ASSERT_TRUE(owner.owns());
        target->setFocus();
        // The same insert by hand, into a twin with the caret and the
        // selection where the target has them.
        QWidget reference;
        QWidget* own = each.make(&reference);
        if (QLineEdit* line = fieldOf(own)) {
            const QLineEdit* shown = fieldOf(target);
            if (shown->hasSelectedText()) line->setSelection(shown->selectionStart(), shown->selectionLength());
            else line->setCursorPosition(shown->cursorPosition());
            line->insert(pasted);
        } else {
            static_cast<QPlainTextEdit*>(own)->insertPlainText(pasted);
        }
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(Pasteboard::isReading());
        EXPECT_EQ(textOf(target), before);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Pasteboard::isReading(); }, arrivalWaitMs));
        const QString expected = each.refused ? before : textOf(own);
        EXPECT_EQ(textOf(target).size(), expected.size());
        EXPECT_TRUE(textOf(target) == expected);
    }
}

// The part of a paste a field keeps: what its limit leaves once the
// selection goes, never half of a surrogate pair, the whole (uncopied) when
// it all fits, and all of it under an input mask, which places it its own way.
TEST(LineFieldShare, AFieldKeepsWhatItsLimitLeavesRoomFor) {
    const QString pair = QString::fromUtf16(u"\U0001F600");
    struct Case {
        const char* name;
        int limit;
        QString text;
        int selectFrom, selectLength;  // none when the length is 0
        QString inputMask;
        QString pasted;
        QString kept;
    };
    const Case cases[] = {
        {"all of it fits", 10, QStringLiteral("ab"), 0, 0, {}, QStringLiteral("cdef"), QStringLiteral("cdef")},
        {"cut at the limit", 5, QStringLiteral("ab"), 0, 0, {}, QStringLiteral("cdef"), QStringLiteral("cde")},
        {"a full field takes nothing", 2, QStringLiteral("ab"), 0, 0, {}, QStringLiteral("cd"), QString()},
        {"the selection makes room", 4, QStringLiteral("abc"), 1, 2, {}, QStringLiteral("wxyz"), QStringLiteral("wxy")},
        {"a pair is not halved", 3, QStringLiteral("a"), 0, 0, {}, QStringLiteral("b") + pair, QStringLiteral("b")},
        {"a pair that fits stays", 3, QString(), 0, 0, {}, QStringLiteral("b") + pair, QStringLiteral("b") + pair},
        {"an input mask takes it all", 32767, QString(), 0, 0, QStringLiteral("99-99"), QStringLiteral("123456"),
         QStringLiteral("123456")},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        QLineEdit field;
        field.setMaxLength(each.limit);
        if (!each.inputMask.isEmpty()) field.setInputMask(each.inputMask);
        field.setText(each.text);
        if (each.selectLength > 0) field.setSelection(each.selectFrom, each.selectLength);
        const QString kept = fieldShareOf(field, each.pasted);
        EXPECT_EQ(kept.toStdString(), each.kept.toStdString());
        if (kept.size() == each.pasted.size()) {
            EXPECT_EQ(kept.constData(), each.pasted.constData());
        }
    }
}

// What every paste below must bring exactly: a leading byte order mark,
// lines that end in CR LF, no-break spaces, and an end that the screens'
// trimming keeps.
QString markedText(qsizetype bytes) { return QChar(0xFEFF) + largeText(bytes) + QLatin1Char('z'); }

// Counts the turns of the event loop while a read of another program's
// text is under way.
class ReadTicks {
public:
    ReadTicks() {
        ticker_.setInterval(0);
        QObject::connect(&ticker_, &QTimer::timeout, [this] {
            if (Pasteboard::isReading()) ++count;
        });
        ticker_.start();
    }
    int count = 0;

private:
    QTimer ticker_;
};

// Turns the event loop until the read under way has ended, without the
// naps QTest::qWaitFor takes between its turns, so that the ticks counted
// are the turns the loop could make; false when it has not ended in time.
bool readEnds() {
    QDeadlineTimer deadline(arrivalWaitMs);
    while (Pasteboard::isReading() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return !Pasteboard::isReading();
}

// A tool's screen as the router makes it, over a model of its own, shown.
struct RoutedScreen {
    explicit RoutedScreen(Tool tool) {
        ToolScreenContext context;
        context.states = model.get();
        screen.reset(ToolRouter::makeToolScreen(tool, context));
        screen->resize(1000, 700);
        screen->show();
    }
    ~RoutedScreen() {
        screen.reset();
        LiveComputePool::shared().waitForDone();
    }
    // Whether it is on screen with the parts it builds after its first frame.
    bool ready() const {
        if (!QTest::qWaitForWindowExposed(screen.get())) return false;
        return QTest::qWaitFor(
            [this] {
                for (const FirstFrameEditor* editor : screen->findChildren<FirstFrameEditor*>())
                    if (!editor->isReady()) return false;
                for (const FirstFrameDeferred* part : screen->findChildren<FirstFrameDeferred*>())
                    if (!part->isReady()) return false;
                return true;
            },
            xclipWaitMs);
    }
    QAbstractButton* button(const QString& name) const {
        for (QAbstractButton* each : screen->findChildren<QAbstractButton*>())
            if (each->accessibleName() == name && each->isVisible()) return each;
        return nullptr;
    }

    testing::ModelEnvironment environment;
    std::unique_ptr<AppModel> model = environment.makeModel();
    std::unique_ptr<QWidget> screen;
};

// A screen's own Paste button, outside its code editors: the click returns
// before the text is in, the event loop turns while it comes, and the
// screen's input holds it exactly once it has arrived.
TEST_F(OtherProgramsPasteX11, TheScreensPasteButtonsTakeTheTextWhenItArrives) {
    const QString pasted = markedText(2'000'000);
    using Landed = std::function<QString(RoutedScreen&)>;
    const auto input = [](Tool tool) -> Landed {
        return [tool](RoutedScreen& routed) { return ToolInputRegistry::read(*routed.model, tool).value_or(QString()); };
    };
    struct Case {
        Tool tool;
        QString button;
        Landed landed;
    };
    const Case cases[] = {
        {Tool::timestamp, QStringLiteral("Paste into timestamp input"), input(Tool::timestamp)},
        {Tool::cron, QStringLiteral("Paste cron expression"), input(Tool::cron)},
        {Tool::numberBase, QStringLiteral("Paste number"), input(Tool::numberBase)},
        {Tool::color, QStringLiteral("Paste colour"), input(Tool::color)},
        {Tool::colorShades, QStringLiteral("Paste colour"), input(Tool::colorShades)},
        {Tool::romanNumerals, QStringLiteral("Paste into Roman numeral or number"), input(Tool::romanNumerals)},
        {Tool::regex, QStringLiteral("Paste into test string"),
         [](RoutedScreen& routed) { return stateOf<RegexState>(*routed.model, Tool::regex).subject(); }},
        {Tool::uuid, QStringLiteral("Paste ID to decode"),
         [](RoutedScreen& routed) { return static_cast<IDToolView*>(routed.screen.get())->extras().decodeInput(); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(rawValue(each.tool)) + ": " + each.button.toStdString());
        RoutedScreen routed(each.tool);
        ASSERT_TRUE(routed.ready());
        QAbstractButton* button = routed.button(each.button);
        ASSERT_NE(button, nullptr);
        OutsideOwner owner(pasted, QClipboard::Clipboard);
        ASSERT_TRUE(owner.owns());
        const QString before = each.landed(routed);
        ReadTicks ticks;
        button->click();
        EXPECT_TRUE(Pasteboard::isReading());
        EXPECT_EQ(each.landed(routed), before);
        ASSERT_TRUE(readEnds());
        EXPECT_GE(ticks.count, 3);
        const QString landed = each.landed(routed);
        EXPECT_EQ(landed.size(), pasted.size());
        EXPECT_TRUE(landed == pasted);
    }
}

// Qt's own fields and boxes, and the application's classes built on them
// that leave the paste to Qt (the ASCII Table's and .gitignore's search
// fields), take what Qt's paste would have taken (a field up to its length
// limit), whichever way the paste comes.
TEST_F(OtherProgramsPasteX11, EveryWayIntoQtsTextWidgetsTakesTheTextWhenItArrives) {
    installLineFieldPaste();
    const QString pasted = markedText(4'000'000);
    // The text widget a case pastes into, in a shown window of its own or
    // on a tool's screen.
    struct Target {
        std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
        std::unique_ptr<RoutedScreen> routed;
        QWidget* widget = nullptr;
    };
    using Make = std::function<void(Target&)>;
    const auto field = [](Target& target) {
        auto* made = new QLineEdit(target.window.get());
        made->setMaxLength(50'000);
        target.widget = made;
    };
    const auto box = [](Target& target) { target.widget = new QPlainTextEdit(target.window.get()); };
    const auto screenField = [](Tool tool, auto* kind) -> Make {
        return [tool](Target& target) {
            target.routed = std::make_unique<RoutedScreen>(tool);
            target.widget = target.routed->screen->findChild<std::remove_pointer_t<decltype(kind)>*>();
        };
    };
    const auto searchField = [&](Tool tool) { return screenField(tool, static_cast<QueryField*>(nullptr)); };
    // A field that keeps a large text beside the part it shows, pasting its own way.
    const Make miscField = screenField(Tool::romanNumerals, static_cast<MiscLineEdit*>(nullptr));
    const auto text = [](QWidget* widget) {
        // A Misc field keeps a large text beside the part it shows.
        if (auto* misc = qobject_cast<MiscLineEdit*>(widget)) return misc->fullText();
        if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text();
        return static_cast<QPlainTextEdit*>(widget)->toPlainText();
    };
    // What Qt's own paste leaves in a widget like it.
    const auto expected = [&](QWidget* widget) {
        if (qobject_cast<MiscLineEdit*>(widget)) return pasted;
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            QLineEdit reference;
            reference.setMaxLength(line->maxLength());
            reference.insert(pasted);
            return reference.text();
        }
        QPlainTextEdit reference;
        reference.insertPlainText(pasted);
        return reference.toPlainText();
    };
    const auto key = [](QWidget* widget) { QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier); };
    const auto editMenu = [](QWidget* widget) {
        EditorEditCommands commands(widget->window());
        ASSERT_EQ(commands.target(), widget);
        ASSERT_TRUE(commands.pasteAction()->isEnabled());
        commands.pasteAction()->trigger();
    };
    const auto contextMenu = [](QWidget* widget) {
        QWidget* receiver = widget;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) receiver = area->viewport();
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, receiver->mapToGlobal(at));
        QApplication::sendEvent(receiver, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QLatin1String("&Paste"))) paste = action;
        ASSERT_NE(paste, nullptr);
        ASSERT_TRUE(paste->isEnabled());
        paste->trigger();
        menu->close();
    };
    const auto middleClick = [](QWidget* widget) {
        QWidget* receiver = widget;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) receiver = area->viewport();
        QTest::mouseClick(receiver, Qt::MiddleButton, Qt::NoModifier, QPoint(4, 4));
    };
    struct Case {
        const char* name;
        Make make;
        std::function<void(QWidget*)> paste;
        QClipboard::Mode mode = QClipboard::Clipboard;
    };
    const Case cases[] = {
        {"the ASCII Table's search field, Ctrl+V", searchField(Tool::asciiTable), key},
        {"the .gitignore search field, Ctrl+V", searchField(Tool::gitignore), key},
        {"a field, Edit > Paste", field, editMenu},
        {"a text box, Edit > Paste", box, editMenu},
        {"a field, its context menu", field, contextMenu},
        {"a text box, its context menu", box, contextMenu},
        {"a field, a middle click", field, middleClick, QClipboard::Selection},
        {"a text box, a middle click", box, middleClick, QClipboard::Selection},
        {"a Misc screen's field, Edit > Paste", miscField, editMenu},
        {"a Misc screen's field, its context menu", miscField, contextMenu},
        {"a Misc screen's field, a middle click", miscField, middleClick, QClipboard::Selection},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Target target;
        each.make(target);
        ASSERT_NE(target.widget, nullptr);
        QWidget* shown = target.routed ? target.routed->screen.get() : target.window.get();
        if (target.routed) {
            ASSERT_TRUE(target.routed->ready());
        }
        shown->show();
        shown->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
        target.widget->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == target.widget; }, xclipWaitMs));
        OutsideOwner owner(pasted, each.mode);
        ASSERT_TRUE(owner.owns());
        ReadTicks ticks;
        each.paste(target.widget);
        EXPECT_TRUE(Pasteboard::isReading());
        EXPECT_TRUE(text(target.widget).isEmpty());
        ASSERT_TRUE(readEnds());
        EXPECT_GE(ticks.count, 3);
        const QString want = expected(target.widget);
        EXPECT_EQ(text(target.widget).size(), want.size());
        EXPECT_TRUE(text(target.widget) == want);
    }
}

// A large JSON document in one line.
QString largeJSON(qsizetype bytes) {
    const QString item = QStringLiteral("{\"name\": \"Ada\", \"age\": 36},");
    QString text = QStringLiteral("[");
    text.reserve(bytes + item.size());
    while (text.size() < bytes) text += item;
    text += QStringLiteral("{}]");
    return text;
}

// The clipboard detection, which looks at the clipboard whenever the
// application comes to the front, takes another program's text as a paste
// does: the check returns before the text is in and the event loop turns
// meanwhile; and it never drops a paste under way (the read it would start
// would supersede the paste's), leaving that clipboard to a later check.
TEST_F(OtherProgramsPasteX11, TheClipboardDetectionTakesAnotherProgramsTextWhenItArrivesAndSparesAPaste) {
    // Under the detector's million bytes, and still in many pieces.
    const QString json = largeJSON(990'000);
    const auto detectedJSON = [](const AppModel& model) {
        return !model.detections().empty() && model.detections().front().kind == DetectionKind::json;
    };
    for (const bool pasteUnderWay : {false, true}) {
        SCOPED_TRACE(pasteUnderWay ? "a paste under way" : "no paste under way");
        testing::ModelEnvironment environment;
        std::unique_ptr<AppModel> model = environment.makeModel();
        OutsideOwner owner(json, QClipboard::Clipboard);
        ASSERT_TRUE(owner.owns());
        QObject receiver;
        std::optional<QString> pasted;
        if (pasteUnderWay) {
            Pasteboard::readStringThen(QClipboard::Clipboard, &receiver,
                                       [&](std::optional<QString> text) { pasted = std::move(text); });
            ASSERT_TRUE(Pasteboard::isReading());
        }
        ReadTicks ticks;
        model->detectClipboard(false);
        if (!pasteUnderWay) {
            EXPECT_TRUE(Pasteboard::isReading()) << "the check waited for the text";
        }
        ASSERT_TRUE(readEnds());
        EXPECT_GE(ticks.count, 3) << "the event loop stood still while the text came";
        if (pasteUnderWay) {
            ASSERT_TRUE(pasted.has_value()) << "the check dropped the paste";
            EXPECT_EQ(pasted->size(), json.size());
            EXPECT_NE(model->lastCheckedChangeCount(), Pasteboard::changeCount())
                << "the clipboard counts as examined though the check left it";
            model->detectClipboard(false);
            ASSERT_TRUE(readEnds());
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return detectedJSON(*model); }, arrivalWaitMs));
        LiveComputePool::shared().waitForDone();
    }
}


// The last hold on a large arrived text is let go on the release thread,
// whoever drops it: a receiver that keeps none of it, or one gone before
// the text came; unmapping tens of megabytes held the GUI thread for
// milliseconds once the paste itself was done.
TEST_F(OtherProgramsPasteX11, ALargeArrivedTextIsFreedOffTheGUIThread) {
    if (!testing::heapInUse()) GTEST_SKIP() << testing::heapInUseUnknown;
    const QString text = largeText(4'000'000);
    const std::int64_t bytes = text.size() * qsizetype(sizeof(QChar));
    for (const bool receiverGone : {false, true}) {
        SCOPED_TRACE(receiverGone ? "the receiver gone before the text came" : "the receiver drops the text");
        OutsideOwner owner(text, QClipboard::Clipboard);
        ASSERT_TRUE(owner.owns());
        bool took = false;
        const std::optional<testing::Freed> freed = testing::freedBy([&] {
            auto receiver = std::make_unique<QObject>();
            Pasteboard::readStringThen(QClipboard::Clipboard, receiver.get(), [&](std::optional<QString> arrived) {
                took = arrived && arrived->size() == text.size();
            });
            if (receiverGone) receiver.reset();
            ASSERT_TRUE(readEnds());
            EXPECT_EQ(took, !receiverGone);
        });
        ASSERT_TRUE(freed.has_value());
        EXPECT_GE(freed->later, bytes * 9 / 10) << "the text was freed on the GUI thread";
    }
}

}  // namespace
}  // namespace tinkerdesk
