/*
 * Turns drags and drops into images added to a batch, and draws the empty pane that invites them.
 * Drag events reach the target's event filter, which tests what is offered, answers the drag and
 * records whether to highlight; a drop then hands its data to the batch. The pane keeps no hover
 * flag of its own: the filter calls back on a change, and the symbol and border are redrawn from
 * the filter's state. Text flows the other way, from the batch's change signal into the message
 * label. Batch pointers are guarded, so the pane may outlive its batch.
 */
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/ImagePack/ImagePackDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "Tinkerdesk/ImagePack/ImagePackText.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

using vantrell::VantrellThemeToken;
namespace VantrellType = vantrell::VantrellType;

namespace {

// Web addresses are dropped here, so a browser drag carrying only an http link and image data
// yields an empty list and falls through to the image bytes. Folders pass, being local paths too.
QStringList localFiles(const QMimeData& data) {
    QStringList files;
    if (!data.hasUrls()) return files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) files << url.toLocalFile();
    return files;
}

QString firstImageType(const QMimeData& data) {
    for (const QString& type : data.formats())
        if (type.startsWith(QLatin1String("image/"))) return type;
    return {};
}

}  // namespace

// Looks only at paths and type names, since it runs again on each drag move. The bytes are first
// read on the drop, so a drag accepted here can still be refused there if its data turns out
// empty.
bool ImageDrop::offersImages(const QMimeData& data) {
    return !localFiles(data).isEmpty() || !firstImageType(data).isEmpty();
}

bool ImageDrop::deliver(ImageBatchState& batch, const QMimeData& data) {
    const QStringList files = localFiles(data);
    // Files win over image data: a drag offering both a file and image/png adds the file alone,
    // not the same picture twice.
    if (!files.isEmpty()) {
        // One add per file, as the files arrive: a single-image batch keeps
        // the last, and each folder is expanded on its own.
        for (const QString& file : files) batch.add(QStringList{file});
        return true;
    }
    const QString type = firstImageType(data);
    if (type.isEmpty()) return false;
    const QByteArray bytes = data.data(type);
    if (bytes.isEmpty()) return false;
    batch.add(bytes, ImagePackText::droppedName);
    return true;
}

ImageDropTarget::ImageDropTarget(QWidget& target, ImageBatchState& batch, std::function<void(bool)> onTargeted)
    : QObject(&target), batch_(&batch), onTargeted_(std::move(onTargeted)) {
    // Without this Qt sends the widget no drag events, and the filter would have nothing to see.
    target.setAcceptDrops(true);
    target.installEventFilter(this);
}

bool ImageDropTarget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // A drag enter event derives from the drag move event, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const bool offers = drag->mimeData() && ImageDrop::offersImages(*drag->mimeData());
        if (offers) drag->acceptProposedAction();
        else drag->ignore();
        setTargeted(offers);
        return true;
    }
    case QEvent::DragLeave: setTargeted(false); return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // Qt sends no drag leave after a drop, so the highlight has to be cleared here, whether or
        // not the drop is taken.
        setTargeted(false);
        if (batch_ && drop->mimeData() && ImageDrop::deliver(*batch_, *drop->mimeData())) drop->acceptProposedAction();
        else drop->ignore();
        return true;
    }
    default: return QObject::eventFilter(watched, event);
    }
}

void ImageDropTarget::setTargeted(bool targeted) {
    // Moves arrive in a stream, but the callback hears only changes: an accepted enter, fifty
    // moves and a drop make two calls, true then false. The field is set before the call because
    // the callback may read it back through isTargeted().
    if (targeted == targeted_) return;
    targeted_ = targeted;
    if (onTargeted_) onTargeted_(targeted_);
}

// The drag callback uses the symbol label, which is created after the target. That holds because
// the callback first runs on a drag event, once construction is over.
ImageDropZone::ImageDropZone(ImageBatchState& batch, QString symbol, QString title, QString hint, QWidget* parent)
    : QWidget(parent),
      batch_(&batch),
      symbolName_(std::move(symbol)),
      target_(new ImageDropTarget(*this, batch, [this](bool) {
          showSymbol();
          update();
      })),
      symbol_(new QLabel(this)),
      title_(new QLabel(title, this)),
      hint_(new QLabel(hint, this)),
      open_(new QPushButton(ImagePackText::openButton, this)),
      paste_(new QPushButton(ImagePackText::pasteButton, this)),
      message_(new QLabel(this)) {
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    symbol_->setAlignment(Qt::AlignCenter);
    symbol_->setFixedHeight(symbolSide);
    ChromeAccessibility::hide(symbol_);
    column->addWidget(symbol_);

    QFont titleFont = VantrellType::font(VantrellType::Style::callout);
    titleFont.setWeight(QFont::Medium);
    title_->setFont(titleFont);
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    HintForeground::apply(title_);
    column->addWidget(title_);

    VantrellType::apply(hint_, VantrellType::Style::footnote);
    HintForeground::apply(hint_);
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setWordWrap(true);
    column->addWidget(hint_);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 4, 0, 0);
    buttons->setSpacing(8);
    buttons->addStretch(1);
    if (batch.allowsMultiple()) folder_ = new QPushButton(ImagePackText::chooseFolderButton, this);
    // The list sets the order on screen, with the folder button in the middle; it stays null for a
    // single-image batch and is skipped.
    for (QPushButton* button : {open_, folder_, paste_}) {
        if (!button) continue;
        button->setFont(VantrellType::font(VantrellType::Style::subheadline));
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);

    VantrellType::apply(message_, VantrellType::Style::footnote);
    HintForeground::apply(message_);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    column->addWidget(message_);
    column->addStretch(1);
    // A stacked list pane at the smallest window is shorter than the whole
    // zone: the texts and buttons keep their height, the symbol goes.
    new ShortRoomCompaction(*this, *column, *symbol_, {16, 8});

    setAccessibleName(ImagePackText::dropZoneAccessibleName(title, hint));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    const QPointer<ImageBatchState> weak(&batch);
    connect(open_, &QPushButton::clicked, this, [weak] {
        if (weak) weak->chooseFiles();
    });
    connect(paste_, &QPushButton::clicked, this, [weak] {
        if (weak) weak->pasteFromClipboard();
    });
    if (folder_)
        connect(folder_, &QPushButton::clicked, this, [weak] {
            if (weak) weak->chooseFolder();
        });
    connect(&batch, &ImageBatchState::changed, this, &ImageDropZone::refresh);
    showSymbol();
    // The signal reports later changes only, so a message the batch already holds is shown here.
    refresh();
}

bool ImageDropZone::isTargeted() const { return target_->isTargeted(); }

void ImageDropZone::refresh() {
    const std::optional<QString> message = batch_ ? batch_->message() : std::nullopt;
    message_->setText(message.value_or(QString()));
    // A hidden label takes no room in the column, so an absent or empty message leaves no gap.
    message_->setVisible(message.has_value() && !message->isEmpty());
}

void ImageDropZone::showSymbol() {
    // A picture above the words that say it all: decoration.
    LayoutIntent::markDecorative(symbol_);
    const QColor color = isTargeted() ? ChromeStyle::themed(VantrellThemeToken::accent, this)
                                      : ChromeStyle::themed(VantrellThemeToken::textTertiary, this);
    symbol_->setPixmap(vantrell::VantrellSymbols::pixmap(symbolName_, symbolSide, color,
                                                         vantrell::VantrellSymbols::Weight::regular,
                                                         devicePixelRatioF()));
}

void ImageDropZone::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The symbol's colour is baked into its pixmap, so a theme change needs a new one; the border
    // and fill look up their colours at each paint.
    if (ChromeStyle::isRestyle(event)) showSymbol();
}

void ImageDropZone::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const bool targeted = isTargeted();
    // A pen 1 wide straddles its path, so the half-unit inset keeps the stroke inside: at width
    // 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(targeted ? ChromeStyle::themed(VantrellThemeToken::accent, this, 0.08)
                              : ChromeStyle::themed(VantrellThemeToken::text, this, 0.025));
    painter.drawRoundedRect(bounds, radius, radius);
    QPen border(targeted ? ChromeStyle::themed(VantrellThemeToken::accent, this) : ChromeStyle::hairline(this), 1);
    border.setDashPattern({5, 4});
    // Dashes are measured in pen widths, here 5 drawn and 4 open. Qt's default square cap would
    // lengthen each dash by half a width at both ends, giving 6 and 3.
    border.setCapStyle(Qt::FlatCap);
    border.setJoinStyle(Qt::MiterJoin);
    border.setMiterLimit(10);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(bounds, radius, radius);
}

}  // namespace tinkerdesk

#include "moc_ImagePackDrop.cpp"
