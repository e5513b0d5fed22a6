#pragma once
// The road of one preview request: the kind from the file's name alone (the
// viewer never reads the file), the sandboxed builder started with it, its
// record checked and highlighted off the GUI thread, then the preview handed
// to the window, which puts it in place of what it showed. The completion is
// called exactly once, on the GUI thread, after the preview is in place or
// with the failure's sentence; a failing request shows nothing.

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "PreviewExtension/Views/LoadedPreview.h"
#include "PreviewExtension/Request/PreviewBuildProcess.h"

namespace tinkerdesk {

// The kind of the file named: its MIME type by name only (the extension's
// glob, never the content), then detectQuickLookKind.
std::optional<QuickLookFileKind> previewKind(const QString& filePath);

class PreviewController final : public QObject {
    Q_OBJECT

public:
    // The sentence of a failed request, or nothing on success.
    using Completion = std::function<void(const std::optional<QString>& failure)>;
    // Puts a loaded preview of the file in place of what was shown; the
    // preview is handed over, so its texts need not be copied.
    using ShowPreview = std::function<void(LoadedPreview preview, const QString& filePath)>;

    static constexpr std::chrono::milliseconds defaultTimeLimit{10'000};

    explicit PreviewController(ShowPreview show, QObject* parent = nullptr);

    void setBuilderProgram(std::filesystem::path program) { builder_ = std::move(program); }
    void setTimeLimit(std::chrono::milliseconds limit) { timeLimit_ = limit; }

    // Returns at once; the completion comes later.
    void preparePreview(const QString& filePath, Completion completion);
    // The same with the builder already started for the file (the program
    // starts it before Qt is up, so the two overlap).
    void preparePreview(PreviewBuildProcess started, Completion completion);

private:
    // A request is shown unless a later one was shown before it finished:
    // requests may run at once, and a slow one must not cover a newer one.
    void finish(std::uint64_t generation, const QString& filePath, LoadedPreview preview);

    ShowPreview show_;
    std::uint64_t issued_ = 0;
    std::uint64_t shown_ = 0;
    std::filesystem::path builder_;
    std::chrono::milliseconds timeLimit_ = defaultTimeLimit;
};

}  // namespace tinkerdesk
