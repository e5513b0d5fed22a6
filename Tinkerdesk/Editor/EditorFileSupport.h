#pragma once
// Helpers shared by the file commands' source files and the application's
// file routing; not for other callers.

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include "TinkerdeskKit/Files/FileLoader.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Tinkerdesk/Core/WorkQueues.h"

namespace tinkerdesk::EditorFileCommands::detail {

inline QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// “name”, as every file message quotes it.
inline QString quoted(const QString& name) { return QStringLiteral("\u201C") + name + QStringLiteral("\u201D"); }

// The last path component ("folder/" names the folder).
QString lastComponent(const QString& path);

// A read file as the editors take it: a text is converted off the GUI thread
// too, and its file then keeps neither its bytes nor their UTF-8 decoding,
// so that nothing of its size is converted or freed on the GUI thread. Data
// that is not text keeps its bytes and has no text.
struct EditorFile {
    LoadedFile file;
    std::optional<QString> text;
};
// readFile, for the commands that hand a text to an editor or a tool.
void readEditorFile(const QString& path, std::function<void(std::optional<EditorFile>)> completion);

// Runs work on the file pool and hands its result to done on the GUI
// thread. Never cancelled: the result arrives even when whoever asked is
// gone, so done must hold its receivers weakly.
template <class Work, class Done>
void offGuiThread(Work work, Done done) {
    QPointer<QCoreApplication> app(QCoreApplication::instance());
    auto task = std::make_shared<Work>(std::move(work));
    auto finish = std::make_shared<Done>(std::move(done));
    backgroundPool().start([app, task, finish]() mutable {
        using Result = decltype((*task)());
        auto result = std::make_shared<Result>((*task)());
        task.reset();
        if (!app) return;
        // The receiver's closure is released on the GUI thread only.
        QMetaObject::invokeMethod(
            app.data(), [finish = std::move(finish), result] { (*finish)(std::move(*result)); }, Qt::QueuedConnection);
    });
}

}  // namespace tinkerdesk::EditorFileCommands::detail
