/*
 * Renders an otpauth link to a QR picture away from the widgets, shows it on a white square and
 * copies it on request. setUri() starts the rendering, and its completion hands the picture to the
 * square, enables the copy button and emits imageChanged(). The square holds the only reference
 * this view keeps to the picture, so "is there a picture" is asked of it throughout. reset()
 * returns everything to the state before the first link.
 */
#include "Tinkerdesk/SecurityPack/SecurityTOTPQR.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/SecurityPack/SecurityTOTPText.h"
#include "TinkerdeskKit/Platform/ImageLayer/QRCodeImage.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Text = SecurityPackText;
namespace Type = vantrell::VantrellType;

}  // namespace

// --- Square

SecurityTOTPQRSquare::SecurityTOTPQRSquare(QWidget* parent) : QWidget(parent) {
    setFixedSize(side, side);
}

void SecurityTOTPQRSquare::setImage(const QImage& image) {
    image_ = image;
    // Without a picture the name is emptied, so a screen reader does not announce a code that is
    // not there.
    setAccessibleName(image_.isNull() ? QString() : Text::qrImageAccessibleLabel);
    update();
}

QRect SecurityTOTPQRSquare::imageRect() const {
    if (image_.isNull()) return {};
    const int room = side - 2 * margin;
    // The room is 168 - 2 * 8 = 152. A 512 x 512 picture becomes 152 x 152 at (8, 8); a shape that
    // is not square is centred along its shorter side. Smaller pictures are scaled up as well.
    QSize fitted = image_.size().scaled(room, room, Qt::KeepAspectRatio);
    return QRect(QPoint(margin + (room - fitted.width()) / 2, margin + (room - fitted.height()) / 2), fitted);
}

void SecurityTOTPQRSquare::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius, radius);
    // White whatever the theme is, and painted before the null check, so the square keeps its look
    // while a picture is awaited. It also gives the code a light border.
    painter.fillPath(path, Qt::white);
    if (image_.isNull()) return;
    // Hard module edges at any scale.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(imageRect(), image_);
}

// --- View

SecurityTOTPQR::SecurityTOTPQR(QWidget* parent) : QWidget(parent), task_(new LiveComputeTask(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    square_ = new SecurityTOTPQRSquare;
    row->addWidget(square_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    warning_ = new QLabel(Text::qrWarning);
    warning_->setWordWrap(true);
    Type::apply(warning_, Type::Style::callout);
    column->addWidget(warning_);
    copy_ = new ChromeButton(Text::qrCopySymbol);
    copy_->setTitle(Text::qrCopyTitle);
    copy_->setShowsTitle(true);
    copy_->setAccessibleName(Text::qrCopyTitle);
    copy_->setToolTip(Text::qrCopyTitle);
    // There is nothing to copy yet; the completion in setUri() enables the button.
    copy_->setEnabled(false);
    copy_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(copy_, &QAbstractButton::clicked, this, &SecurityTOTPQR::copyImage);
    column->addWidget(copy_, 0, Qt::AlignLeft);
    column->addStretch(1);
    row->addLayout(column, 1);
    restyle();
}

SecurityTOTPQR::~SecurityTOTPQR() = default;

QImage SecurityTOTPQR::render(const QByteArray& message) {
    // Only a view of the message's bytes, so the message must outlive the call to the renderer, as
    // the reference parameter does here. The function is static and touches no widget, which lets
    // setUri() run it off the GUI thread.
    const ByteView bytes = bytesOf(std::string_view(message.constData(), static_cast<std::size_t>(message.size())));
    return QRCodeImage::render(bytes, QRCorrectionLevel::medium,
                               targetPixels, QColor(Qt::black), QColor(Qt::white));
}

void SecurityTOTPQR::setUri(const QString& uri) {
    // Refreshes pass the same link again and again. It is skipped while its rendering is pending
    // or its picture is shown; a link whose rendering came back null is tried again.
    if (uri == uri_ && (task_->isPending() || !square_->image().isNull())) return;
    uri_ = uri;
    // The job captures its own UTF-8 copy of the link and not this object; only the completion
    // touches the widgets.
    task_->run(0, [message = uri.toUtf8()] { return render(message); }, [this](QImage image) {
        square_->setImage(image);
        copy_->setEnabled(!image.isNull());
        emit imageChanged();
    });
}

void SecurityTOTPQR::reset() {
    // The rendering is called off first, so that it does not fill the square again after it was
    // emptied. Forgetting the link lets setUri() accept the same one anew.
    task_->cancel();
    uri_.clear();
    square_->setImage(QImage());
    copy_->setEnabled(false);
}

void SecurityTOTPQR::copyImage() {
    const QImage& image = square_->image();
    if (image.isNull()) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    auto* data = new QMimeData;
    data->setImageData(image);
    // The picture is the secret: clipboard managers must not keep it.
    data->setData(Pasteboard::concealedType, QByteArray());
    data->setData(Pasteboard::passwordManagerHintType, QByteArrayLiteral("secret"));
    // The clipboard takes ownership of the data here, so every format must be set before this
    // call.
    clipboard->setMimeData(data, QClipboard::Clipboard);
    Pasteboard::noteOwnWrite();
}

void SecurityTOTPQR::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) restyle();
}

void SecurityTOTPQR::restyle() {
    // The label is given a resolved colour, not a reference to the theme, so this must run again
    // on each restyling event.
    ChromeStyle::setTextColor(warning_, ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this));
}

}  // namespace tinkerdesk

#include "moc_SecurityTOTPQR.cpp"
