#pragma once
// The HTML preview screen: an HTML editor beside the sandboxed web view,
// over the model's HTMLPreviewState. There is no computation and no status
// line: the web view is the output. The web engine starts after the
// screen's first frame has been drawn; the hint stands in the preview's
// place until there is HTML to show.

#include <QUrl>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>

#include "Tinkerdesk/HTMLPreview/HTMLPreviewState.h"

class QAction;
class QStackedLayout;

namespace tinkerdesk {

class ChromeButton;
class ChromeMenuButton;
class EditorBox;
class EmptyHint;
class InputPane;
class PaneHeader;
class SandboxedWebView;

class HTMLPreviewToolView final : public QWidget {
    Q_OBJECT

public:
    // Where "Open in Browser" writes its copy and how it opens it; tests give
    // their own folder and opener.
    struct CopyTarget {
        std::function<std::optional<std::filesystem::path>()> folder;
        std::function<bool(const QUrl& file)> open;
        // The private preview folder, and the desktop's handler for the file.
        static CopyTarget standard();
    };

    explicit HTMLPreviewToolView(HTMLPreviewState& state, QWidget* parent = nullptr);
    ~HTMLPreviewToolView() override;

    HTMLPreviewState& state() const { return state_; }
    InputPane* inputPane() const { return input_; }
    PaneHeader* previewHeader() const { return header_; }
    ChromeMenuButton* permissionsButton() const { return permissions_; }
    QAction* allowJavaScriptAction() const { return allowJavaScript_; }
    QAction* allowNetworkAction() const { return allowNetwork_; }
    ChromeButton* openInBrowserButton() const { return openInBrowser_; }
    EditorBox* previewBox() const { return box_; }
    EmptyHint* emptyHint() const { return hint_; }
    // The web view once the engine started; replaced when the JavaScript
    // switch changes.
    SandboxedWebView* webView() const { return webView_; }
    // The web view made ahead while the screen shows no text (after its
    // first frame, after a clear, after a change of the JavaScript switch),
    // for the next text to take; its page has loaded nothing.
    SandboxedWebView* standbyView() const { return standby_; }
    bool firstFrameDrawn() const { return firstFrameDrawn_; }
    // The engine was opened and readied while this screen showed no text.
    bool engineReadied() const { return engineReadied_; }

    void setCopyTarget(CopyTarget target) { copyTarget_ = std::move(target); }
    // Writes the HTML to a new copy and opens it; the beep and nothing when
    // the folder or the file cannot be made, the beep when nothing opens the
    // copy. The copy's path when written.
    std::optional<std::filesystem::path> openInBrowser();

public slots:
    void refresh();

signals:
    // A new web view was made (the first, or one for a changed switch).
    void webViewMade(SandboxedWebView* webView);

private:
    void frameDrawn();
    void readyEngine();
    void standbyWhenIdle();
    void makeStandbyView();
    // Deletes a view made ahead for the other JavaScript switch; whether
    // there was one.
    bool dropStaleStandby();
    SandboxedWebView* takeWebView();
    void updateWebView();

    HTMLPreviewState& state_;
    InputPane* input_;
    PaneHeader* header_;
    ChromeMenuButton* permissions_;
    QAction* allowJavaScript_;
    QAction* allowNetwork_;
    ChromeButton* openInBrowser_;
    EditorBox* box_;
    QStackedLayout* stack_;
    EmptyHint* hint_;
    // Stands blank in the view's place until the view's first load is sent.
    QWidget* loading_;
    SandboxedWebView* webView_ = nullptr;
    SandboxedWebView* standby_ = nullptr;
    bool firstFrameDrawn_ = false;
    bool engineReadied_ = false;
    CopyTarget copyTarget_ = CopyTarget::standard();
};

}  // namespace tinkerdesk
