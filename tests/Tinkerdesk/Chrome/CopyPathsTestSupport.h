#pragma once
// The application's copy paths, each as a part of a window and the act that
// copies from it: the copy button (clicked and by Ctrl+Shift+C), the Edit
// menu's Copy of a result, the image pack's copies and the password rows.
// Both the in-process and the X11 tests go through every one.

#include <QAccessible>
#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QKeySequence>
#include <QLayout>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <functional>
#include <vector>

#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Editor/EditorEditCommands.h"
#include "Tinkerdesk/ImagePack/ImagePackControls.h"
#include "Tinkerdesk/ImagePack/ImagePaletteState.h"
#include "Tinkerdesk/ImagePack/ImagePaletteView.h"
#include "Tinkerdesk/Password/GeneratedStringList.h"

namespace tinkerdesk::testing {

inline bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

inline QByteArray pngBytes() {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct CopyPath {
    const char* name;
    // Puts its part in the window (laid out top to bottom) and returns what
    // copies once the window is active.
    std::function<std::function<void()>(QWidget& window)> build;
};

inline const std::vector<CopyPath>& copyPaths() {
    static const std::vector<CopyPath> paths{
        {"copy button, clicked",
         [](QWidget& window) -> std::function<void()> {
             auto* button = new CopyButton(QStringLiteral("out"), false, QStringLiteral("Output"));
             window.layout()->addWidget(button);
             return [button] { button->click(); };
         }},
        {"copy button, Ctrl+Shift+C",
         [](QWidget& window) -> std::function<void()> {
             auto* button = new CopyButton(QStringLiteral("out"), false, QStringLiteral("Output"), true);
             window.layout()->addWidget(button);
             // The key goes where the keyboard is: elsewhere in the window.
             auto* elsewhere = new QWidget;
             elsewhere->setFocusPolicy(Qt::StrongFocus);
             window.layout()->addWidget(elsewhere);
             return [elsewhere, button] {
                 elsewhere->setFocus();
                 QTest::keyClick(elsewhere, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
                 // The shortcut clicks the button as it shows it pressed.
                 QTest::qWaitFor([button] { return button->isCopied(); });
             };
         }},
        {"Edit menu, Copy of a result",
         [](QWidget& window) -> std::function<void()> {
             auto* result = new QPlainTextEdit(QStringLiteral("{\"a\": 1}"));
             result->setReadOnly(true);
             window.layout()->addWidget(result);
             auto* commands = new EditorEditCommands(&window);
             return [result, commands] {
                 result->setFocus();
                 result->selectAll();
                 commands->copyAction()->trigger();
             };
         }},
        {"image copy",
         [](QWidget&) -> std::function<void()> {
             return [] { copyImageToPasteboard(pngBytes(), ImageFileFormat::png); };
         }},
        {"palette value",
         [](QWidget& window) -> std::function<void()> {
             auto* state = new ImagePaletteState;
             auto* view = new ImagePaletteView(*state, state->batch());
             // The view's own parts go before the state it shows.
             state->setParent(view);
             window.layout()->addWidget(view);
             return [view] { view->copyValue(QStringLiteral("#1A2B3C")); };
         }},
        {"password row, Ctrl+C",
         [](QWidget& window) -> std::function<void()> {
             auto* list = new GeneratedStringList;
             list->setStrings({QStringLiteral("s3cret-one"), QStringLiteral("s3cret-two")}, PasswordMode::password);
             window.layout()->addWidget(list);
             return [list] {
                 list->setFocus();
                 QTest::keySequence(list, QKeySequence::Copy);
             };
         }},
        {"password row, Enter",
         [](QWidget& window) -> std::function<void()> {
             auto* list = new GeneratedStringList;
             list->setStrings({QStringLiteral("s3cret-one")}, PasswordMode::password);
             window.layout()->addWidget(list);
             return [list] {
                 list->setFocus();
                 QTest::keyClick(list, Qt::Key_Return);
             };
         }},
        {"password row, its accessible Copy action",
         [](QWidget& window) -> std::function<void()> {
             auto* list = new GeneratedStringList;
             list->setStrings({QStringLiteral("s3cret-one")}, PasswordMode::password);
             window.layout()->addWidget(list);
             return [list] {
                 QAccessible::queryAccessibleInterface(list)->child(0)->actionInterface()->doAction(
                     GeneratedStringList::copyActionName);
             };
         }},
    };
    return paths;
}

}  // namespace tinkerdesk::testing
