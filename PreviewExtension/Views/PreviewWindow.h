#pragma once
// The previewer's window: titled with the file's name, 760 × 560, closed by
// Escape or Ctrl+W. It shows the root view of the last successful request;
// a request that fails leaves what is shown, and before any preview shows
// the file name over the error's sentence. A file dropped on it is a new
// request.

#include <QString>
#include <QWidget>

#include "PreviewExtension/Views/LoadedPreview.h"
#include "PreviewExtension/Views/PreviewViews.h"

class QMimeData;

namespace tinkerdesk {

class PreviewWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize defaultSize = previewSize;

    explicit PreviewWindow(PreviewHeader::Locator locator = nullptr, QWidget* parent = nullptr);

    // Replaces whatever is shown by the preview of the file.
    void showPreview(LoadedPreview preview, const QString& filePath);
    // A failed request: the line goes to standard error, and the window shows
    // it only while it has no preview.
    void showFailure(const QString& filePath, const QString& sentence);

    // The file a drop brings: one local file, else none.
    static std::optional<QString> droppedFile(const QMimeData* data);

    QuickLookRootView* rootView() const { return root_; }
    PreviewFailureView* failureView() const { return failure_; }

signals:
    void fileDropped(const QString& filePath);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void replace(QWidget* view);

    PreviewHeader::Locator locator_;
    QuickLookRootView* root_ = nullptr;
    PreviewFailureView* failure_ = nullptr;
};

}  // namespace tinkerdesk
