#pragma once
// The value preview popover: what a single value (a table cell, a match, a
// field) is, shown in its most useful form — a date with its relative time,
// a colour swatch, a decoded image, a token's header and payload, or the
// text itself — with detail rows, a copy button and a button that opens the
// value in the tool made for it.
//
// The preview is computed on the tool computation pool, so a slow one never
// holds up the window; until it arrives the popover reads "Reading value…".
// A result that arrives after the popover closed, or after it was given
// another value, is dropped. Escape, and Space or Ctrl+Y (the keys that
// opened it: the popup holds the keyboard), ask its owner to close it;
// Return opens the tool. GUI thread only.

#include <QFrame>
#include <QImage>
#include <QSize>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Preview/ValuePreviewer.h"

class QLabel;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

namespace tinkerdesk {

class AppModel;
class CopyButton;
class LiveComputeTask;

// The popover's words, without widgets.
namespace ValuePreviewText {

inline const QString reading = QStringLiteral("Reading value…");
inline const QString menuTitle = QStringLiteral("Preview");
inline const QString closeLabel = QStringLiteral("close");
inline const QString copyName = QStringLiteral("value");
inline const QString headerLabel = QStringLiteral("Header");
inline const QString payloadLabel = QStringLiteral("Payload");
inline const QString fallbackSymbol = QStringLiteral("eye");

enum class BodyKind { date, color, image, json, jwt, text, plain };
BodyKind kind(const ValuePreview& preview);

// The header's symbol: the preview's tool's, else "eye".
QString symbol(const ValuePreview& preview);
// "Open in " and the tool's title; nothing for a preview without a tool.
std::optional<QString> openTitle(const ValuePreview& preview);
// What the copy button copies: a date's ISO 8601 UTC form, a colour's hex
// text, a token's payload, the text of JSON and texts, and for an image the
// previewed value itself.
QString copyText(const ValuePreview& preview, const QString& value);
// "… 4 KB more", the size as the byte-count formatter writes it.
QString moreLine(std::int64_t hiddenBytes);
// "PNG image".
QString imageLabel(const ImageInfo& info);
// "This PNG can't be displayed."
QString cannotDisplay(const ImageInfo& info);
// "Colour swatch #FF0000".
QString swatchLabel(const std::string& hex);

}  // namespace ValuePreviewText

// Where a popover's preview is read against and where "Open in" goes. Tests
// give their own; the application leaves every field empty.
struct ValuePreviewEnvironment {
    AppModel* model = nullptr;                   // nullptr: AppModel::shared()
    std::optional<ValuePreviewer::Instant> now;  // nullopt: the clock when the preview starts
    std::optional<TimeZone> zone;                // nullopt: this computer's zone
};

// A computed preview and, for an image body, the picture decoded from it
// (null when the data does not decode). Made off the GUI thread.
struct ValuePreviewResult {
    ValuePreview preview;
    std::shared_ptr<const QImage> image;
};

// The previewer's card of the value and, for an image, its decoded picture,
// fitted to imageDecodeSize; none when the image layer refuses it.
ValuePreviewResult computeValuePreview(std::string_view value, ValuePreviewer::Instant now, const TimeZone& zone);

class ValuePreviewPopover final : public QFrame {
    Q_OBJECT

public:
    static constexpr int width = 380;
    static constexpr int padding = 12;
    static constexpr int spacing = 8;
    static constexpr int readingHeight = 80;
    static constexpr qreal cornerRadius = 10;
    // The text blocks: what they show at most, and their heights.
    static constexpr std::int64_t shownBytes = 16000;
    static constexpr std::int64_t shownLines = 300;
    static constexpr std::int64_t naturalHeightBytes = 600;
    static constexpr int blockPadding = 8;
    static constexpr int textHeight = 220;
    static constexpr int jwtHeaderHeight = 80;
    static constexpr int jwtPayloadHeight = 160;
    static constexpr int imageHeight = 220;
    static constexpr int swatchSide = 56;
    // The image is decoded to fit this, the most the popover shows.
    static constexpr QSize imageDecodeSize{width, imageHeight};
    static constexpr int anchorGap = 4;

    // close is called on Escape and before "Open in"; the popover does not
    // close itself for them.
    ValuePreviewPopover(QString value, std::function<void()> close, ValuePreviewEnvironment environment = {},
                        QWidget* parent = nullptr);
    ~ValuePreviewPopover() override;

    const QString& value() const { return value_; }
    // Shows another value: the preview starts again, and the one still
    // being computed for the old value is dropped.
    void setValue(const QString& value);

    // Nothing while the preview is being read.
    const std::optional<ValuePreview>& preview() const { return preview_; }
    bool isReading() const { return !preview_.has_value(); }
    const std::shared_ptr<const QImage>& image() const { return image_; }

    QLabel* titleLabel() const { return title_; }
    CopyButton* copyButton() const { return copy_; }
    // Null for a preview without a tool.
    QPushButton* openButton() const { return open_; }
    QWidget* body() const { return body_; }

    // "Open in": closes, then asks the model to open the preview's tool
    // with its input, detecting the tool's options from it.
    void openInTool();

    // Shows the popover beside anchor (global coordinates): after its right
    // edge when there is room on the anchor's screen, else before its left
    // edge, centred on it vertically and kept on the screen.
    void showBeside(const QRect& anchor);
    static QPoint placement(const QRect& anchor, const QSize& size, const QRect& screen);

signals:
    // The preview arrived and is laid out.
    void previewShown();
    void hidden();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start();
    void apply(ValuePreviewResult result);
    QWidget* makeReading();
    QWidget* makeContent(const ValuePreview& preview);
    QWidget* makeBody(const ValuePreview& preview);
    QWidget* makeTextBlock(const std::string& text, int maximumHeight);
    QWidget* makeDetails(const ValuePreview& preview);
    QWidget* makeFooter(const ValuePreview& preview);
    // Keys that close or open, from the popover or a text block in it.
    bool handleKey(QKeyEvent* event);

    QString value_;
    std::function<void()> close_;
    ValuePreviewEnvironment environment_;
    LiveComputeTask* task_;
    std::optional<ValuePreview> preview_;
    std::shared_ptr<const QImage> image_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    QLabel* title_ = nullptr;
    QWidget* body_ = nullptr;
    CopyButton* copy_ = nullptr;
    QPushButton* open_ = nullptr;
};

}  // namespace tinkerdesk
