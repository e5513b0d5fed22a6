#pragma once
// The QR reader screen: a toolbar (the mode tabs when given, Paste Image,
// Open Image…, Capture from Screen…, the working label and Clear), then the
// image pane (the preview, or the hint; it takes drops) beside or above the
// results pane (a header, then the cards, a hint, the permission state or
// the error). Built once; refresh() updates it in place from the reader.
// While the screen has the focus, Ctrl+V pastes an image and Ctrl+O opens one.

#include <QImage>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/QR/QRReaderState.h"

class QFileDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMessageBox;
class QPushButton;
class QScrollArea;
class QShortcut;
class QStackedWidget;
class QVBoxLayout;

namespace tinkerdesk {

class AdaptiveSplit;
class AppModel;
class ChromeButton;
class EmptyHint;
class ErrorLabel;
class PaneHeader;
class ToolBarRow;
class ToolEmptyState;
class WorkingLabel;

// The label of a result's kind with its symbol, on an accent capsule.
class QRKindBadge final : public QWidget {
    Q_OBJECT

public:
    explicit QRKindBadge(const QRPayloadKind& kind, QWidget* parent = nullptr);
    const QString& text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString text_;
    QString symbol_;
};

// One decoded code: its kind and symbology, the text, the kind's details
// and the actions.
class QRResultCard final : public QWidget {
    Q_OBJECT

public:
    static constexpr int padding = 12;
    static constexpr int spacing = 8;
    static constexpr int payloadLines = 8;

    // openInTool: called with the tool and the payload.
    QRResultCard(QRReadResult result, std::function<void(Tool, const QString&)> openInTool, QWidget* parent = nullptr);

    const QRReadResult& result() const { return result_; }
    QRKindBadge* badge() const { return badge_; }
    QLabel* symbologyLabel() const { return symbology_; }
    QLabel* payloadLabel() const { return payload_; }
    const std::vector<std::pair<QLabel*, QLabel*>>& detailRows() const { return details_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* copyPasswordButton() const { return copyPassword_; }
    QPushButton* openLinkButton() const { return openLink_; }
    QPushButton* openInToolButton() const { return openInToolButton_; }

    void copyPayload();
    void copyPassword();
    // Asks first; only "Open" opens the link. The alert deletes itself.
    QMessageBox* confirmOpen(const QUrl& url);
    void openInTool();

    // Where confirmed links go (the desktop's browser; tests replace it).
    static std::function<void(const QUrl&)>& linkOpener();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elideValues();
    void restyle();

    QRReadResult result_;
    std::function<void(Tool, const QString&)> openInTool_;
    QRKindBadge* badge_;
    QLabel* symbology_;
    QLabel* payload_;
    std::vector<std::pair<QLabel*, QLabel*>> details_;
    std::vector<QString> detailValues_;
    QPushButton* copy_;
    QPushButton* copyPassword_ = nullptr;
    QPushButton* openLink_ = nullptr;
    QPushButton* openInToolButton_ = nullptr;
};

// The rounded image well: the preview fitted 12 in, or the hint; the dashed
// accent edge while a drag hovers over it.
class QRImagePane final : public QWidget {
    Q_OBJECT

public:
    static constexpr int inset = 12;
    static constexpr qreal cornerRadius = 6;

    explicit QRImagePane(QWidget* parent = nullptr);
    void setImage(std::shared_ptr<const QImage> image);
    const std::shared_ptr<const QImage>& image() const { return image_; }
    bool dropTargeted() const { return dropTargeted_; }
    EmptyHint* hint() const { return hint_; }
    QRectF pictureRect() const;

    // The image a drop carries: its first local file, else image data.
    static std::optional<QRDecoder::PasteboardImage> droppedImage(const QMimeData& mime);

signals:
    void dropped(const QRDecoder::PasteboardImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::shared_ptr<const QImage> image_;
    EmptyHint* hint_;
    bool dropTargeted_ = false;
};

class QRReaderView final : public QWidget {
    Q_OBJECT

public:
    static constexpr double sideBySideWidth = 540;

    QRReaderView(QRReaderState& state, QWidget* parent = nullptr);
    ~QRReaderView() override;

    QRReaderState& state() const { return state_; }
    // The mode tabs shown first in the toolbar; the view takes ownership.
    void setModeTabs(QWidget* tabs);
    // The model "Open in …" opens tools in (the application's by default).
    void setModel(AppModel* model);

    ChromeButton* pasteButton() const { return paste_; }
    ChromeButton* openButton() const { return open_; }
    ChromeButton* captureButton() const { return capture_; }
    WorkingLabel* workingLabel() const { return working_; }
    QPushButton* clearButton() const { return clear_; }
    QRImagePane* imagePane() const { return imagePane_; }
    PaneHeader* resultsHeader() const { return header_; }
    QStackedWidget* body() const { return body_; }
    QScrollArea* resultScroll() const { return scroll_; }
    EmptyHint* waitingHint() const { return waiting_; }
    EmptyHint* noCodeHint() const { return noCode_; }
    ToolEmptyState* permissionState() const { return permission_; }
    ErrorLabel* errorLabel() const { return error_; }
    QShortcut* pasteShortcut() const { return pasteShortcut_; }
    QShortcut* openShortcut() const { return openShortcut_; }
    AdaptiveSplit* split() const { return split_; }
    // The cards built so far, in order.
    const std::vector<QRResultCard*>& cards() const { return cards_; }

    // The open panel for an image; the file chosen is decoded.
    QFileDialog* openImage();

public slots:
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildPanes();
    QWidget* buildResults();
    void buildShortcuts();

    void rebuildCards();
    void buildVisibleCards();

    QRReaderState& state_;
    WeakAppModel model_;
    QHBoxLayout* tabsSlot_;
    ChromeButton* paste_;
    ChromeButton* open_;
    ChromeButton* capture_;
    WorkingLabel* working_;
    QPushButton* clear_;
    AdaptiveSplit* split_;
    QRImagePane* imagePane_;
    PaneHeader* header_;
    QStackedWidget* body_;
    QScrollArea* scroll_;
    QWidget* list_;
    QVBoxLayout* listLayout_;
    EmptyHint* waiting_;
    EmptyHint* noCode_;
    ToolEmptyState* permission_;
    QWidget* errorPage_;
    ErrorLabel* error_;
    QShortcut* pasteShortcut_;
    QShortcut* openShortcut_;
    std::vector<QRResultCard*> cards_;
    std::vector<QRReadResult> shownResults_;
};

}  // namespace tinkerdesk
