#pragma once
// The response area of the "Open URL or cURL" sheet once a response has
// arrived: the status row (a coloured dot, the status line, timing and size,
// the headers toggle and a copy button for the whole body), the response
// headers on demand, a notice with "Follow" when the response redirects, and
// the body as a read-only preview, highlighted as JSON when it is JSON, or a
// placeholder for an empty or binary body.
//
// The view shows one received value at a time and never changes it; the
// sheet owns whether the headers are listed and what "Follow" does, so the
// view only asks for those through its signals.

#include <QLabel>
#include <QString>
#include <QWidget>

#include <memory>

class QScrollArea;
class QStackedWidget;

namespace tinkerdesk {

class ChromeButton;
class CodeEditor;
class CopyButton;
struct JSONFetchReceived;

// One line of text that never wraps and shortens itself to its width with
// an ellipsis (in the middle for URLs and hosts); the full text stays the
// label's fullText(), and the shown one its text().
class JSONFetchElidedLabel final : public QLabel {
    Q_OBJECT

public:
    explicit JSONFetchElidedLabel(Qt::TextElideMode mode, QWidget* parent = nullptr);

    const QString& fullText() const { return full_; }
    void setFullText(const QString& text);
    Qt::TextElideMode elideMode() const { return mode_; }
    void setElideMode(Qt::TextElideMode mode);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();

    Qt::TextElideMode mode_;
    QString full_;
};

class JSONFetchResponseView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 4;
    static constexpr int rowSpacing = 8;
    static constexpr int dotSide = 8;
    static constexpr int headersMaximumHeight = 112;
    static constexpr int headersInset = 8;
    static constexpr int headerRowSpacing = 2;
    static constexpr qreal headersCornerRadius = 6;
    static constexpr qreal headersFillOpacity = 0.04;

    explicit JSONFetchResponseView(QWidget* parent = nullptr);
    ~JSONFetchResponseView() override;

    // The response shown; null shows nothing.
    const std::shared_ptr<const JSONFetchReceived>& received() const { return received_; }
    void setReceived(std::shared_ptr<const JSONFetchReceived> received);
    bool showsHeaders() const { return showHeaders_; }
    void setShowHeaders(bool shown);

    // The pieces, for the sheet's tests and assistive checks.
    QWidget* statusDot() const { return dot_; }
    QLabel* statusLabel() const { return statusLabel_; }
    QLabel* timingLabel() const { return timingLabel_; }
    ChromeButton* headersButton() const { return headersButton_; }
    CopyButton* copyButton() const { return copyButton_; }
    QScrollArea* headersBox() const { return headersBox_; }
    QLabel* headersText() const { return headersText_; }
    QWidget* redirectRow() const { return redirectRow_; }
    JSONFetchElidedLabel* redirectLabel() const { return redirectLabel_; }
    ChromeButton* followButton() const { return followButton_; }
    // The read-only body editor, or the placeholder in its place.
    CodeEditor* bodyEditor() const { return editor_; }
    QWidget* bodyPlaceholder() const;
    bool showsBodyEditor() const;
    // The colour the status dot is filled with now.
    QColor dotColor() const;

public slots:
    void refresh();

signals:
    // The headers button was pressed.
    void toggleHeadersRequested();
    // "Follow" was pressed on a redirect.
    void followRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuildHeaders();
    void replacePlaceholder(const QString& message);

    std::shared_ptr<const JSONFetchReceived> received_;
    bool showHeaders_ = false;
    // The editor's text, converted once per response.
    QString preview_;

    QWidget* dot_;
    QLabel* statusLabel_;
    QLabel* timingLabel_;
    ChromeButton* headersButton_;
    CopyButton* copyButton_;
    QScrollArea* headersBox_;
    QLabel* headersText_;
    QWidget* redirectRow_;
    QLabel* redirectSymbol_;
    JSONFetchElidedLabel* redirectLabel_;
    ChromeButton* followButton_;
    QStackedWidget* body_;
    CodeEditor* editor_;
    QWidget* placeholderHolder_;
    QWidget* placeholder_ = nullptr;
    QString placeholderMessage_;
};

}  // namespace tinkerdesk
