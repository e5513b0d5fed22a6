#include "Tinkerdesk/ImagePack/ImagePackControls.h"

#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/Checkerboard.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ColorWell.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/ImagePack/ImagePackText.h"
#include "Tinkerdesk/Chrome/CopyAnnouncer.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "TinkerdeskKit/Color/ColorTool.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

using vantrell::VantrellThemeToken;
namespace VantrellType = vantrell::VantrellType;

// --- Quality slider

ImageQualitySlider::ImageQualitySlider(QString label, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), valueLabel_(new QLabel(this)), slider_(new QSlider(Qt::Horizontal, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    VantrellType::apply(valueLabel_, VantrellType::Style::body, true);
    HintForeground::apply(valueLabel_);
    // A fixed width keeps the slider from shifting sideways as the number gains or loses a digit.
    valueLabel_->setFixedWidth(labelWidth);
    valueLabel_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // The slider counts whole percents, so its 5 to 100 stand for qualities 0.05 to 1.0.
    slider_->setRange(5, 100);
    slider_->setSingleStep(1);
    slider_->setPageStep(10);
    slider_->setFixedWidth(sliderWidth);
    slider_->setAccessibleName(label_);
    row->addWidget(valueLabel_, 0, Qt::AlignVCenter);
    row->addWidget(slider_, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        const double quality = value / 100.0;
        // Compared as percentages, not as fractions: a move that lands on the percentage already
        // held leaves the stored fraction as it was and emits nothing.
        if (ImagePackText::qualityPercent(quality) == ImagePackText::qualityPercent(quality_)) return;
        quality_ = quality;
        showQuality();
        emit qualityChanged(quality_);
    });
    showQuality();
}

// NaN and infinities become the minimum, but a finite value is stored even when it lies outside
// the slider's range: 0.02 stays 0.02 while the handle stops at 5.
void ImageQualitySlider::setQuality(double quality) {
    quality_ = std::isfinite(quality) ? quality : minimum;
    showQuality();
}

void ImageQualitySlider::showQuality() {
    const int percent = ImagePackText::qualityPercent(quality_);
    // Without the blocker, setValue would run the valueChanged handler, which would overwrite the
    // stored quality with the slider's clamped value and emit qualityChanged for a change no user
    // made. With 0.02 stored, the handler would see 5 and turn it into 0.05.
    const QSignalBlocker blocker(slider_);
    slider_->setValue(std::clamp(percent, 5, 100));
    valueLabel_->setText(ImagePackText::qualityLabel(label_, quality_));
    // Qt has no accessible value apart from the slider's number, so the
    // percentage rides on the description.
    slider_->setAccessibleDescription(ImagePackText::qualityAccessibleValue(quality_));
}

// --- Format picker

ImageFormatPicker::ImageFormatPicker(bool allowsOriginal, std::vector<ImageFileFormat> formats, QWidget* parent)
    : QWidget(parent),
      allowsOriginal_(allowsOriginal),
      formats_(std::move(formats)),
      button_(new ChromeMenuButton(this)),
      menu_(new QMenu(this)),
      group_(new QActionGroup(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* title = new QLabel(ImagePackText::formatTitle, this);
    VantrellType::apply(title, VantrellType::Style::subheadline);
    HintForeground::apply(title);
    title->setBuddy(button_);
    row->addWidget(title, 0, Qt::AlignVCenter);
    row->addWidget(button_, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    group_->setExclusive(true);
    // Rows must be added with the original choice first and the formats after it in list order,
    // because showFormat works out a row's index from that order.
    auto addRow = [this](const QString& text, std::optional<ImageFileFormat> format) {
        QAction* action = menu_->addAction(text);
        action->setCheckable(true);
        group_->addAction(action);
        // The triggered signal comes from a user's choice and not from setChecked, so showFormat
        // can tick rows without coming back here.
        connect(action, &QAction::triggered, this, [this, format] {
            if (format_ == format) return;
            format_ = format;
            showFormat();
            emit formatChosen(format_);
        });
    };
    if (allowsOriginal_) addRow(ImagePackText::sameAsOriginal, std::nullopt);
    for (ImageFileFormat format : formats_) addRow(ImagePackText::formatName(format), format);
    // Without the original row an empty choice has no row to stand for it, so the first format is
    // taken, with no signal. If the format list is empty too, the choice stays empty.
    if (!allowsOriginal_ && !formats_.empty()) format_ = formats_.front();

    button_->setMenu(menu_);
    button_->setPopupMode(QToolButton::InstantPopup);
    button_->setAccessibleName(ImagePackText::formatTitle);
    // The help is built from what this computer can write, not from the rows offered above. If
    // nothing has sampled those formats yet, the sampling happens during this call, on the GUI
    // thread.
    const QString help = ImagePackText::formatHelp(ImagePackCodec::writableFormats());
    button_->setToolTip(help);
    setToolTip(help);
    showFormat();
}

void ImageFormatPicker::setFormat(std::optional<ImageFileFormat> format) {
    format_ = format;
    showFormat();
}

// Finds the row for the current choice. With formats PNG and JPEG, JPEG is row 2 when the original
// row comes first and row 1 when it doesn't. The index stays -1 when no row fits, for example for
// a format that isn't offered.
void ImageFormatPicker::showFormat() {
    const QList<QAction*> actions = group_->actions();
    int index = -1;
    if (!format_) {
        if (allowsOriginal_) index = 0;
    } else if (auto found = std::find(formats_.begin(), formats_.end(), *format_); found != formats_.end()) {
        index = static_cast<int>(found - formats_.begin()) + (allowsOriginal_ ? 1 : 0);
    }
    // The loop unticks rows itself because an exclusive group clears the old tick only when
    // another row gets one, which doesn't happen at index -1.
    for (int i = 0; i < actions.size(); ++i) actions[i]->setChecked(i == index);
    // Without a matching row the button still names the format that is set, so a value that isn't
    // offered remains visible.
    const QString text = index >= 0 ? actions[index]->text()
                         : format_ ? ImagePackText::formatName(*format_)
                                   : ImagePackText::sameAsOriginal;
    button_->setText(text);
    button_->updateGeometry();
}

// --- Naming button

ImageNamingPopover::ImageNamingPopover(QWidget* parent)
    : QFrame(parent, Qt::Popup),
      field_(new QLineEdit(this)),
      example_(new QLabel(this)),
      reset_(new QPushButton(ImagePackText::namingReset, this)) {
    setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto* title = new QLabel(ImagePackText::namingPatternTitle, this);
    VantrellType::apply(title, VantrellType::Style::headline);
    column->addWidget(title);
    field_->setFont(VantrellType::font(VantrellType::Style::mono));
    field_->setFixedWidth(contentWidth);
    field_->setAccessibleName(ImagePackText::namingPatternTitle);
    column->addWidget(field_);
    auto* help = new QLabel(ImagePackText::namingTokensHelp, this);
    VantrellType::apply(help, VantrellType::Style::footnote);
    HintForeground::apply(help);
    help->setWordWrap(true);
    help->setFixedWidth(contentWidth);
    column->addWidget(help);
    auto* exampleRow = new QWidget(this);
    exampleRow->setFixedWidth(contentWidth);
    auto* row = new QHBoxLayout(exampleRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    example_->setFont(VantrellType::font(VantrellType::Style::monoSmall));
    HintForeground::apply(example_);
    example_->setMinimumWidth(1);
    // The ignored policy and the tiny minimum keep a long example from widening the row. They also
    // mean that new text can't change the label's width, so eliding inside the resize filter
    // doesn't set off another resize.
    example_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(example_, 1);
    row->addWidget(reset_);
    column->addWidget(exampleRow);
    // The label's real width is known only after layout, so the text is cut again at each resize
    // or font change.
    example_->installEventFilter(this);
}

// Runs however the popup closes, by Return, by the button or by a click outside. The naming button
// relies on this signal to clear its shown flag; with a stale flag, its next click would close an
// already hidden popup instead of opening it.
void ImageNamingPopover::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    emit hidden();
}

bool ImageNamingPopover::eventFilter(QObject* watched, QEvent* event) {
    if (watched == example_ && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        elideExample();
    return QFrame::eventFilter(watched, event);
}

void ImageNamingPopover::setExample(const QString& example) {
    // The full text is kept because each cut must start from it: cutting the shortened label text
    // again could never bring letters back when there is more room.
    exampleText_ = example;
    example_->setToolTip(example);
    example_->setAccessibleName(example);
    elideExample();
}

void ImageNamingPopover::elideExample() {
    // Until the row is first laid out the label has no width of its own;
    // the row's fixed width less Reset and the gap stands in for it.
    const int room = example_->testAttribute(Qt::WA_Resized) || example_->isVisible()
                         ? example_->contentsRect().width()
                         : contentWidth - reset_->sizeHint().width() - 4;
    const QFontMetrics metrics(example_->font());
    // The fallback room can fall below zero if Reset is very wide, hence the floor at 0 for the
    // elided width.
    example_->setText(metrics.horizontalAdvance(exampleText_) <= room
                          ? exampleText_
                          : metrics.elidedText(exampleText_, Qt::ElideMiddle, std::max(0, room)));
}

ImageNamingButton::ImageNamingButton(QString defaultPattern, QWidget* parent)
    : QWidget(parent),
      defaultPattern_(std::move(defaultPattern)),
      pattern_(defaultPattern_),
      button_(new ChromeButton(QStringLiteral("textformat"), this)),
      popover_(new ImageNamingPopover(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(button_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button_->setShowsTitle(true);
    button_->setToolTip(ImagePackText::namingHelp);
    popover_->field()->setPlaceholderText(defaultPattern_);
    connect(button_, &QAbstractButton::clicked, this, [this] { setShown(!shown_); });
    // The textEdited signal reports typing and not setText, so the field update in showPattern
    // doesn't loop back into edit.
    connect(popover_->field(), &QLineEdit::textEdited, this, [this](const QString& text) { edit(text); });
    connect(popover_->field(), &QLineEdit::returnPressed, this, [this] { setShown(false); });
    // Reset takes the same path as typing, so it emits patternEdited as well.
    connect(popover_->resetButton(), &QPushButton::clicked, this, [this] { edit(defaultPattern_); });
    // A click outside closes the popup by itself.
    connect(popover_, &ImageNamingPopover::hidden, this, [this] { shown_ = false; });
    showPattern();
}

void ImageNamingButton::setPattern(const QString& pattern) {
    pattern_ = pattern;
    showPattern();
}

// The current pattern is left alone even if it equalled the old default. With pattern "a" and the
// default going from "a" to "b", the pattern stays "a" and Reset becomes enabled.
void ImageNamingButton::setDefaultPattern(const QString& defaultPattern) {
    if (defaultPattern == defaultPattern_) return;
    defaultPattern_ = defaultPattern;
    popover_->field()->setPlaceholderText(defaultPattern_);
    showPattern();
}

// Positions the popup below the button, or above it when the screen has no room. The early return
// makes repeated calls harmless, and the flag is set before hiding, so the hidden signal that
// follows merely clears it again.
void ImageNamingButton::setShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    if (!shown) {
        popover_->hide();
        return;
    }
    // The size must be settled first, since the placement below uses the popup's width and height.
    popover_->adjustSize();
    const QPoint below = button_->mapToGlobal(QPoint(0, button_->height() + 4));
    QPoint at = below;
    if (const QScreen* screen = button_->screen()) {
        const QRect area = screen->availableGeometry();
        // On a screen spanning 0 to 1919, a popup 300 wide starts at 1619 at the latest. The inner
        // max covers a popup wider than the screen: std::clamp needs its upper bound to be no less
        // than its lower one.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - popover_->width())));
        // With the screen's bottom at 1079, a popup 150 high placed at 1000 would end at 1150, so
        // it goes above the button with the same 4 px gap.
        if (at.y() + popover_->height() > area.bottom())
            at.setY(button_->mapToGlobal(QPoint(0, 0)).y() - popover_->height() - 4);
    }
    popover_->move(at);
    popover_->show();
    popover_->field()->setFocus(Qt::PopupFocusReason);
}

// The one place where a user's change enters, shared by typing and Reset. An unchanged pattern
// stops here, so listeners hear of real changes only.
void ImageNamingButton::edit(const QString& pattern) {
    if (pattern == pattern_) return;
    pattern_ = pattern;
    showPattern();
    emit patternEdited(pattern_);
}

void ImageNamingButton::showPattern() {
    const QString label = ImagePackText::namingLabel(pattern_, defaultPattern_);
    button_->setTitle(label);
    button_->setAccessibleName(label);
    // Calling setText moves the cursor to the end and clears the undo history. While the user
    // types, the field already holds the pattern, so this check leaves the cursor where it is.
    if (popover_->field()->text() != pattern_) popover_->field()->setText(pattern_);
    popover_->resetButton()->setEnabled(pattern_ != defaultPattern_);
    popover_->setExample(ImagePackText::namingExample(pattern_));
    button_->updateGeometry();
}

// --- Checkerboard and thumbnail

void ImageCheckerboard::paint(QPainter& painter, const QRectF& rect, qreal cell, const QWidget* context) {
    painter.save();
    painter.fillRect(rect, ChromeStyle::textBackground(context));
    if (cell > 0) {
        // Moving the origin starts the pattern at the rectangle's corner wherever that lies. The
        // clip is then given in the moved coordinates and intersected, which preserves the rounded
        // clip that the thumbnail and the canvas set before calling.
        painter.translate(rect.topLeft());
        painter.setClipRect(QRectF(QPointF(0, 0), rect.size()), Qt::IntersectClip);
        Checkerboard::paint(painter, rect.size(), cell, ChromeStyle::themed(VantrellThemeToken::text, context, 0.07));
    }
    painter.restore();
}

// Fits the picture inside the rectangle and centres it, enlarging small pictures too: 96 × 48 in a
// 32 × 32 square becomes 32 × 16, starting 8 down.
QRectF ImageThumb::imageRect(const QRectF& rect, QSize pixels) {
    if (pixels.isEmpty()) return {};
    QSizeF fitted = QSizeF(pixels).scaled(rect.size(), Qt::KeepAspectRatio);
    return QRectF(rect.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
}

void ImageThumb::paint(QPainter& painter, const QRectF& rect, const QImage* image, const QWidget* context) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath shape;
    shape.addRoundedRect(rect, radius, radius);
    painter.setClipPath(shape, Qt::IntersectClip);
    ImageCheckerboard::paint(painter, rect, cell, context);
    if (image && !image->isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(imageRect(rect, image->size()), *image);
    } else {
        // The symbol is 16 wide at most and otherwise 60% of the width: a 20 px thumbnail gets 12,
        // a 40 px one gets 16.
        const qreal side = std::min<qreal>(16, rect.width() * 0.6);
        // The symbol is rendered at the device's pixel ratio to stay sharp on dense screens, and
        // the whole pixmap is then mapped onto the logical square.
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QPixmap symbol = vantrell::VantrellSymbols::pixmap(
            QStringLiteral("photo"), static_cast<int>(side), ChromeStyle::themed(VantrellThemeToken::textTertiary, context),
            vantrell::VantrellSymbols::Weight::regular, ratio);
        painter.drawPixmap(QRectF(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side)), symbol,
                           QRectF(QPointF(0, 0), symbol.size()));
    }
    // The outline is drawn without the clip, which would cut into its outer edge. The final
    // restore brings back any clip the caller had.
    painter.setClipping(false);
    painter.setPen(QPen(ChromeStyle::hairline(context), 0.5));
    painter.setBrush(Qt::NoBrush);
    // The inset is half the pen's width, so the 0.5 px line stays within the rectangle instead of
    // straddling its edge.
    painter.drawRoundedRect(rect.adjusted(0.25, 0.25, -0.25, -0.25), radius, radius);
    painter.restore();
}

// --- Preview canvas

ImagePreviewCanvas::ImagePreviewCanvas(QString placeholder, QWidget* parent)
    : QWidget(parent), placeholder_(std::move(placeholder)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(placeholder_);
}

void ImagePreviewCanvas::setImage(std::optional<ImagePackCGImage> image) {
    image_ = std::move(image);
    update();
}

void ImagePreviewCanvas::setPlaceholder(const QString& placeholder) {
    if (placeholder == placeholder_) return;
    placeholder_ = placeholder;
    // While a picture is held, the accessible name stays as it was and just the stored text
    // changes.
    if (!image_) setAccessibleName(placeholder_);
    update();
}

// Fits the picture inside the padding but enlarges it to twice its size at most. A 50 × 40 picture
// in a 300 × 300 inner area is drawn at 100 × 80, while a 1000 × 500 one shrinks to 300 × 150. An
// empty picture, or a widget no larger than its padding, gives an empty rectangle.
QRectF ImagePreviewCanvas::imageRect(const QRectF& bounds, QSize pixels) {
    if (pixels.isEmpty()) return {};
    const QRectF inner = bounds.adjusted(padding, padding, -padding, -padding);
    if (inner.width() <= 0 || inner.height() <= 0) return {};
    const QSizeF limit(std::min(inner.width(), 2.0 * pixels.width()), std::min(inner.height(), 2.0 * pixels.height()));
    const QSizeF fitted = QSizeF(pixels).scaled(limit, Qt::KeepAspectRatio);
    return QRectF(inner.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
}

QSize ImagePreviewCanvas::sizeHint() const { return {320, 240}; }
QSize ImagePreviewCanvas::minimumSizeHint() const { return {120, 90}; }

void ImagePreviewCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF bounds = rect();
    QPainterPath shape;
    shape.addRoundedRect(bounds, radius, radius);
    painter.save();
    painter.setClipPath(shape);
    ImageCheckerboard::paint(painter, bounds, cell, this);
    // A held picture whose image is null counts as no picture, so the placeholder is drawn.
    if (image_ && !image_->image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(imageRect(bounds, image_->image.size()), image_->image);
    } else if (!placeholder_.isEmpty()) {
        painter.setFont(VantrellType::font(VantrellType::Style::callout));
        painter.setPen(HintForeground::color(this));
        painter.drawText(bounds.adjusted(padding, padding, -padding, -padding), Qt::AlignCenter | Qt::TextWordWrap,
                         placeholder_);
    }
    painter.restore();
    painter.setPen(QPen(ChromeStyle::hairline(this), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// --- Hex colours

QColor HexColor::color(const QString& text) {
    const auto parsed = ColorTool::parse(text.trimmed().toStdString());
    // Text that doesn't parse, such as a half-typed value, shows as grey instead of failing.
    if (!parsed) return QColor(Qt::gray);
    return QColor::fromRgbF(static_cast<float>(parsed->red), static_cast<float>(parsed->green),
                            static_cast<float>(parsed->blue), static_cast<float>(parsed->alpha));
}

QString HexColor::hex(const QColor& color) {
    // A colour that can't be converted is written as opaque white.
    const RGBAColor rgba = rgbaColor(color).value_or(RGBAColor(1, 1, 1, 1));
    return QString::fromStdString(ColorTool::format(rgba, ColorFormat::hex, true));
}

// Links a colour well to text stored elsewhere: a picked colour goes out through write as hex, and
// refresh brings the stored text back into the well. Nothing here watches that text, so whoever
// changes it has to call refresh. Being a child of the well, the binding ends with it.
HexColorBinding::HexColorBinding(ColorWell& well, std::function<QString()> read,
                                 std::function<void(const QString&)> write)
    : QObject(&well), well_(&well), read_(std::move(read)), write_(std::move(write)) {
    connect(&well, &ColorWell::colorPicked, this, [this](const QColor& color) {
        if (write_) write_(HexColor::hex(color));
    });
    refresh();
}

void HexColorBinding::refresh() {
    if (well_ && read_) well_->setColor(HexColor::color(read_()));
}

// The well owns the returned object, so the caller may keep the pointer for refresh but must not
// delete it.
HexColorBinding* hexColorBinding(ColorWell& well, std::function<QString()> read,
                                 std::function<void(const QString&)> write) {
    return new HexColorBinding(well, std::move(read), std::move(write));
}

// --- Copying images

bool copyImageToPasteboard(const QByteArray& bytes, ImageFileFormat format) {
    QClipboard* board = QGuiApplication::clipboard();
    // Returns before anything is written, so the clipboard keeps what it had.
    if (!board || bytes.isEmpty()) return false;
    auto* data = new QMimeData;
    const QString type = QString::fromUtf8(ImageFileFormats::mimeType(format));
    // The encoded bytes go in unchanged under their own MIME type, so a program that reads that
    // type gets the exact file, metadata included.
    data->setData(type, bytes);
    // Programs that paste only pictures get the decoded image too; the
    // tools copy small outputs (placeholders, rasters), so this is quick.
    const ByteView view(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    // Failing to open or decode isn't an error here: the clipboard then carries the encoded bytes
    // alone.
    if (auto source = ImagePackCodec::openImageSource(view, "The copied image")) {
        if (auto decoded = ImagePackCodec::decodeOrientedImage(*source)) data->setImageData(*decoded);
    }
    // The clipboard takes ownership of the data object, so it must not be touched or deleted after
    // this call.
    board->setMimeData(data, QClipboard::Clipboard);
    Pasteboard::noteOwnWrite();
    announceCopied();
    // Success is judged by reading the clipboard back, since setMimeData reports nothing: the
    // result is true only if the same bytes are found there.
    const QMimeData* now = board->mimeData(QClipboard::Clipboard);
    return now && now->data(type) == bytes;
}

void announceCopied(QWidget* from) { CopyAnnouncer::announceCopied(from); }

}  // namespace tinkerdesk

#include "moc_ImagePackControls.cpp"
