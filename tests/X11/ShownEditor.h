#pragma once
// An input editor shown in a window of its own on the X server, bound to a
// plain string, for the tests that paste into it from outside.

#include <QCoreApplication>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Editor/EditorTextView.h"

namespace tinkerdesk {

struct ShownEditor {
    explicit ShownEditor(const QString& start = {}) : text(start) {
        EditorSettings::resetSharedForTesting();
        auto* layout = new QVBoxLayout(&window);
        editor = new CodeEditor({[this] { return text; }, [this](const QString& value) { text = value; }}, {}, &window);
        layout->addWidget(editor);
        window.resize(500, 300);
        window.show();
        window.activateWindow();
    }
    ~ShownEditor() {
        delete editor;
        CodeEditor::stylingPool().waitForDone();
        QCoreApplication::processEvents();
    }
    ShownEditor(const ShownEditor&) = delete;
    ShownEditor& operator=(const ShownEditor&) = delete;

    EditorTextView* view() const { return editor->textView(); }

    QString text;
    QWidget window;
    CodeEditor* editor = nullptr;
};

}  // namespace tinkerdesk
