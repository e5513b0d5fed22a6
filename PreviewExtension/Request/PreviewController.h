#pragma once
// The road of one preview request: the kind from the file's name alone (the
// viewer never reads the file), the sandboxed builder started with it, its
// record checked and highlighted off the GUI thread, then the root view put
// in place of whatever the view showed. The completion is called exactly
// once, on the GUI thread, after the view is in place or with the failure's
// sentence; a failing request leaves the view as it was.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "PreviewExtension/Request/LoadedPreview.h"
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
    // Makes the root view for a loaded preview of the file.
    using ViewFactory = std::function<QWidget*(const LoadedPreview& preview, const QString& filePath)>;

    static constexpr std::chrono::milliseconds defaultTimeLimit{10'000};
    static constexpr int viewWidth = 760;
    static constexpr int viewHeight = 560;

    explicit PreviewController(ViewFactory factory, QObject* parent = nullptr);
    ~PreviewController() override;

    // A plain widget, 760 × 560 to begin with, holding the current preview.
    QWidget* view() const { return view_; }

    void setBuilderProgram(std::filesystem::path program) { builder_ = std::move(program); }
    void setTimeLimit(std::chrono::milliseconds limit) { timeLimit_ = limit; }

    // Returns at once; the completion comes later.
    void preparePreview(const QString& filePath, Completion completion);
    // The same with the builder already started for the file (the program
    // starts it before Qt is up, so the two overlap).
    void preparePreview(PreviewBuildProcess started, Completion completion);

    // Puts the root view of the preview in place of whatever the view holds.
    void showPreview(const LoadedPreview& preview, const QString& filePath);

private:
    ViewFactory factory_;
    QPointer<QWidget> view_;
    std::filesystem::path builder_;
    std::chrono::milliseconds timeLimit_ = defaultTimeLimit;
};

}  // namespace tinkerdesk
