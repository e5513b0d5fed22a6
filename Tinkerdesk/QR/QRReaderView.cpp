/*
 * Draws the QR reader screen and passes what the user does on to a QRReaderState held by
 * reference. Buttons, shortcuts and drops call the state; its changed signal leads back to
 * refresh(), which brings the toolbar, image pane and results page in line with it. Result cards
 * are built lazily from shownResults_, a copy of the results last seen, as scrolling or resizing
 * makes room. Each card acts on its own copy of a result, and the badge, card and image pane paint
 * themselves from theme colours. The state must outlive the view.
 */
#include "Tinkerdesk/QR/QRReaderView.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/QR/QRReaderText.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = QRText;
using vantrell::VantrellThemeToken;
using vantrell::VantrellType::Style;

namespace {

// The length is passed along because a string_view need not end in a null character.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QPushButton* smallButton(const QString& title) {
    auto* button = new QPushButton(title);
    vantrell::VantrellType::apply(button, Style::callout);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Keeps Enter from pressing one of these buttons as the default when the view sits inside a
    // dialog.
    button->setAutoDefault(false);
    return button;
}

QLabel* styledLabel(const QString& text, Style style, QWidget* parent = nullptr) {
    auto* label = new QLabel(text, parent);
    vantrell::VantrellType::apply(label, style);
    // Decoded text is shown literally, so a payload such as "<b>x</b>" appears with its tags.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Copies the bytes out, so the result does not depend on the QByteArray, which may be a temporary.
Bytes bytesOf(const QByteArray& data) {
    const auto* begin = reinterpret_cast<const Byte*>(data.constData());
    return Bytes(begin, begin + data.size());
}

}  // namespace

// --- Badge

QRKindBadge::QRKindBadge(const QRPayloadKind& kind, QWidget* parent)
    : QWidget(parent), text_(qt(kind.label())), symbol_(qt(kind.symbol())) {
    QFont font = vantrell::VantrellType::font(Style::subheadline);
    font.setWeight(QFont::Medium);
    setFont(font);
    setAccessibleName(Text::badgeAccessibleName(kind));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Room for 8 of padding, the icon, a gap of 4, the text and 8 of padding. With a font height of 16
// and a text 50 wide the icon is 14 and the badge 84 by 24. paintEvent() places things by the same
// numbers, so change both together.
QSize QRKindBadge::sizeHint() const {
    const QFontMetrics metrics(font());
    const int icon = metrics.height() - 2;
    return {8 + icon + 4 + metrics.horizontalAdvance(text_) + 8, metrics.height() + 8};
}

void QRKindBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    QColor fill = ChromeStyle::accentColor(dark);
    fill.setAlphaF(0.12);
    // Its text and symbol in the accent, taken on to 4.5:1 against the tint
    // over the window and over the card, as the accent alone stood near 2:1
    // in dark.
    QColor accent = ChromeStyle::accentColor(dark);
    for (const QColor& under : {ChromeStyle::windowBackground(dark), ChromeStyle::textBackground(dark)}) {
        // The tint as it will look once blended: 12% accent over 88% background. These factors
        // must follow the alpha given to fill above, or the contrast is worked out against a
        // colour that is not on screen.
        const QColor tinted = QColor::fromRgbF(fill.redF() * 0.12f + under.redF() * 0.88f,
                                               fill.greenF() * 0.12f + under.greenF() * 0.88f,
                                               fill.blueF() * 0.12f + under.blueF() * 0.88f);
        // The second pass starts from the first pass's result, so the adjustment for the window
        // carries over into the one for the card.
        accent = ReadableColor::against(accent, tinted);
    }
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // A radius of half the height makes the ends full half circles.
    painter.drawRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);
    const QFontMetrics metrics(font());
    const int icon = metrics.height() - 2;
    const QPixmap symbol =
        vantrell::VantrellSymbols::pixmap(symbol_, icon, accent, vantrell::VantrellSymbols::Weight::medium, devicePixelRatioF());
    painter.drawPixmap(QRect(8, (height() - icon) / 2, icon, icon), symbol);
    painter.setPen(accent);
    painter.drawText(QRect(8 + icon + 4, 0, width() - (8 + icon + 4), height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
}

void QRKindBadge::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // paintEvent() looks up its colours afresh each time, so a repaint is enough to follow a theme
    // change.
    if (ChromeStyle::isRestyle(event)) update();
}

// --- Card

std::function<void(const QUrl&)>& QRResultCard::linkOpener() {
    // One opener shared by every card and handed out by reference: assigning to it changes where
    // all confirmed links go. It is looked up at the moment of the click, so a replacement also
    // counts for a question already open.
    static std::function<void(const QUrl&)> opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return opener;
}

// Builds the card once for one result, which never changes afterwards. Buttons that do not apply
// are not created and their pointers stay null, so callers of those accessors must check. The
// parameters have been moved from by the time the body runs; only result_ and openInTool_ may be
// used here.
QRResultCard::QRResultCard(QRReadResult result, std::function<void(Tool, const QString&)> openInTool, QWidget* parent)
    : QWidget(parent), result_(std::move(result)), openInTool_(std::move(openInTool)) {
    setAccessibleName(qt(result_.kind.label()) + QStringLiteral(", ") + qt(result_.code.payload));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    badge_ = new QRKindBadge(result_.kind);
    header->addWidget(badge_, 0, Qt::AlignVCenter);
    symbology_ = styledLabel(qt(result_.code.symbology), Style::subheadline);
    header->addWidget(symbology_, 0, Qt::AlignVCenter);
    header->addStretch(1);
    column->addLayout(header);

    const QString payload = qt(result_.code.payload);
    payload_ = styledLabel(payload, Style::mono);
    payload_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    payload_->setToolTip(payload);
    payload_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Ignoring the text's width lets a long payload be cut to the card instead of widening it,
    // while the fixed height follows the number of lines.
    payload_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The width is not known yet, so the lines go in uncut and elideValues() fits them at the
    // first resize. The line count is already final, which makes the card's size hint usable for
    // its height before layout.
    payload_->setText(QRText::payloadLines(payload, payloadLines, [](const QString& line) { return line; }));
    column->addWidget(payload_);

    if (!result_.details.empty()) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(4);
        int row = 0;
        for (const QuickDetail& detail : result_.details) {
            QLabel* label = styledLabel(qt(detail.label), Style::callout);
            QLabel* value = styledLabel(qt(detail.value), Style::monoSmall);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            value->setToolTip(qt(detail.value));
            // As with the payload, a long value must not push the card wider.
            value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            grid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
            grid->addWidget(value, row, 1);
            details_.emplace_back(label, value);
            // The label's text gets shortened later, so the full value is kept here. details_ and
            // detailValues_ are filled together and share their indexes.
            detailValues_.push_back(qt(detail.value));
            ++row;
        }
        grid->setColumnStretch(1, 1);
        column->addLayout(grid);
    }

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    copy_ = smallButton(Text::copyPayloadTitle);
    connect(copy_, &QPushButton::clicked, this, &QRResultCard::copyPayload);
    actions->addWidget(copy_);
    // The same function decides on the button and supplies the password in copyPassword(), so the
    // button exists only where there is something to copy.
    if (Text::wifiPassword(result_.kind)) {
        copyPassword_ = smallButton(Text::copyPasswordTitle);
        connect(copyPassword_, &QPushButton::clicked, this, &QRResultCard::copyPassword);
        actions->addWidget(copyPassword_);
    }
    if (const auto address = Text::link(result_.kind)) {
        openLink_ = smallButton(Text::openLinkTitle);
        const QUrl url(*address);
        // The address is captured by value, so the question shows the link this button was made
        // for.
        connect(openLink_, &QPushButton::clicked, this, [this, url] { confirmOpen(url); });
        actions->addWidget(openLink_);
    }
    actions->addStretch(1);
    if (const auto title = Text::openInToolTitle(result_.tool)) {
        openInToolButton_ = smallButton(*title);
        connect(openInToolButton_, &QPushButton::clicked, this, &QRResultCard::openInTool);
        actions->addWidget(openInToolButton_);
    }
    column->addLayout(actions);
    // Comes last because it colours symbology_ and the detail labels, which must exist by now.
    restyle();
}

// Gives the secondary colour to the symbology and the detail names. Label colours are set on the
// widgets, so unlike the painted background they have to be applied again when the theme changes.
void QRResultCard::restyle() {
    const QColor secondary = ChromeStyle::themed(VantrellThemeToken::textSecondary, this);
    ChromeStyle::setTextColor(symbology_, secondary);
    for (const auto& [label, value] : details_) ChromeStyle::setTextColor(label, secondary);
}

void QRResultCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) {
        restyle();
        // The background and border are looked up in paintEvent(), so they need a repaint besides
        // the new label colours.
        update();
    }
}

void QRResultCard::copyPayload() {
    // Copies the whole payload from the result, not the label's text, which may be cut to eight
    // lines and elided.
    Pasteboard::copy(qt(result_.code.payload), Text::concealsPayload(result_), false);
}

void QRResultCard::copyPassword() {
    // A Wi-Fi password is always copied as concealed, whereas copyPayload() decides by the
    // content. Without a password nothing is copied.
    if (const auto password = Text::wifiPassword(result_.kind)) Pasteboard::copy(*password, true, false);
}

// Returns at once with the question still open; the answer arrives through buttonClicked. The box
// belongs to the window, the connection hangs on the box and the address is a copy, so the
// question still works if rebuildCards() removes this card meanwhile. The returned pointer is good
// only until the box closes, as it then deletes itself.
QMessageBox* QRResultCard::confirmOpen(const QUrl& url) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, QString(), Text::openLinkQuestion, QMessageBox::NoButton, window());
    box->setObjectName(QStringLiteral("openLinkAlert"));
    box->setInformativeText(url.toString());
    QPushButton* open = box->addButton(Text::openButton, QMessageBox::AcceptRole);
    box->addButton(Text::cancelButton, QMessageBox::RejectRole);
    box->setDefaultButton(open);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    connect(box, &QMessageBox::buttonClicked, box, [box, open, url](QAbstractButton* clicked) {
        if (clicked == open && box) linkOpener()(url);
    });
    box->open();
    return box;
}

void QRResultCard::openInTool() {
    // Both are checked: a result may have no tool, and calling an empty std::function would throw.
    if (result_.tool && openInTool_) openInTool_(*result_.tool, qt(result_.code.payload));
}

void QRResultCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half of the 0.5 wide border falls outside its path, so moving the path in by 0.25 keeps the
    // whole line within the widget.
    const QRectF bounds = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    painter.setBrush(ChromeStyle::themed(VantrellThemeToken::surface, this, 0.6));
    painter.setPen(QPen(ChromeStyle::hairline(this), 0.5));
    painter.drawRoundedRect(bounds, 6, 6);
}

void QRResultCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The labels' widths follow the card's, so their text is fitted again after every resize.
    elideValues();
}

void QRResultCard::elideValues() {
    // Each line ends in an ellipsis where it does not fit: a fixed number of
    // lines keeps every card's height known before it is laid out.
    const QFontMetrics metrics(payload_->font());
    const int width = std::max(24, payload_->width());
    // Starts from the full payload each time, so text cut in a narrow card comes back when the
    // card widens. Each line is cut by itself, after payloadLines() has limited their number.
    payload_->setText(QRText::payloadLines(qt(result_.code.payload), payloadLines, [&](const QString& line) {
        return metrics.elidedText(line, Qt::ElideRight, width);
    }));
    for (std::size_t i = 0; i < details_.size(); ++i) {
        QLabel* value = details_[i].second;
        // Changing the text does not change this width, since the label ignores its text's width;
        // eliding therefore cannot set off another round of resizing. The floor of 24 covers
        // labels that have next to no width yet.
        const int room = std::max(24, value->width());
        // Cut in the middle, so both the start and the end of a long value stay readable.
        value->setText(QFontMetrics(value->font()).elidedText(detailValues_[i], Qt::ElideMiddle, room));
    }
}

// --- Image pane

QRImagePane::QRImagePane(QWidget* parent) : QWidget(parent) {
    // Without this Qt would not send the pane the drag and drop events handled below.
    setAcceptDrops(true);
    setAccessibleName(Text::dropAreaName);
    setMinimumHeight(220);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(inset, inset, inset, inset);
    hint_ = new EmptyHint(Text::imageHint, Text::imageHintSymbol);
    layout->addWidget(hint_);
}

void QRImagePane::setImage(std::shared_ptr<const QImage> image) {
    // Compares pointers, not pixels. refresh() passes the image on every state change, and this
    // spares a repaint when it is still the same one.
    if (image_ == image) return;
    image_ = std::move(image);
    // The parameter has been moved from, so the checks from here on use image_.
    hint_->setVisible(!image_);
    setAccessibleDescription(image_ ? Text::imageAccessibleName : QString());
    update();
}

// Where the picture is drawn: scaled to fit inside the inset with its proportions kept, and
// centred. In a pane of 424 by 224 the room is 400 by 200; an image of 800 by 200 gets scale
// min(0.5, 1) and is drawn 400 by 100 at (12, 62). Small images are scaled up as well. Empty
// without an image or without room.
QRectF QRImagePane::pictureRect() const {
    // A null image has no width or height, and the scale below divides by both.
    if (!image_ || image_->isNull()) return {};
    const QRectF room = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (room.isEmpty()) return {};
    const qreal scale = std::min(room.width() / image_->width(), room.height() / image_->height());
    const QSizeF size(image_->width() * scale, image_->height() * scale);
    return QRectF(QPointF(room.center().x() - size.width() / 2, room.center().y() - size.height() / 2), size);
}

// Tries the sources in order: the first URL if it is a local file, then the first image format
// other than SVG, then Qt's own image data. Later URLs are not looked at, and a web address in
// first place falls through to the image data. It runs when a drag enters as well as on the drop.
std::optional<QRDecoder::PasteboardImage> QRImagePane::droppedImage(const QMimeData& mime) {
    const QList<QUrl> urls = mime.urls();
    if (!urls.isEmpty()) {
        if (urls.first().isLocalFile() && !urls.first().toLocalFile().isEmpty())
            return QRDecoder::PasteboardImage::fromFile(urls.first().toLocalFile().toStdString());
    }
    for (const QString& format : mime.formats()) {
        // The bytes are handed on still encoded, just as the source offered them.
        if (format.startsWith(QLatin1String("image/")) && !format.contains(QLatin1String("svg")))
            return QRDecoder::PasteboardImage::fromData(bytesOf(mime.data(format)));
    }
    // Reached when no usable image format was listed. The picture is already decoded here, so it
    // is written out as PNG in memory to be passed on as bytes like the others.
    if (mime.hasImage()) {
        const QImage image = qvariant_cast<QImage>(mime.imageData());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.isNull() && image.save(&buffer, "PNG")) return QRDecoder::PasteboardImage::fromData(bytesOf(png));
    }
    return std::nullopt;
}

void QRImagePane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    QColor fill = ChromeStyle::themed(VantrellThemeToken::text, this, 0.035);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(bounds, cornerRadius, cornerRadius);
    if (image_ && !image_->isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scales at paint time, so the shared image itself is never altered.
        painter.drawImage(pictureRect(), *image_);
    }
    if (dropTargeted_) {
        QPen pen(ChromeStyle::accent(), 2, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setDashPattern({3, 3});  // 6 on, 6 off at width 2
        pen.setMiterLimit(10);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Moved in by half the pen's width of 2, so the dashes are not clipped at the pane's edge.
        painter.drawRoundedRect(bounds.adjusted(1, 1, -1, -1), cornerRadius, cornerRadius);
    }
}

void QRImagePane::dragEnterEvent(QDragEnterEvent* event) {
    // Returning without accepting leaves the drag refused: Qt then sends this pane no drop, and
    // the dashed edge stays off.
    if (!event->mimeData() || !droppedImage(*event->mimeData())) return;
    event->acceptProposedAction();
    dropTargeted_ = true;
    update();
}

void QRImagePane::dragLeaveEvent(QDragLeaveEvent*) {
    dropTargeted_ = false;
    update();
}

void QRImagePane::dropEvent(QDropEvent* event) {
    // A drop is not followed by a leave event, so the dashed edge is cleared here, before the
    // returns below for drops that carry no image.
    dropTargeted_ = false;
    update();
    if (!event->mimeData()) return;
    auto image = droppedImage(*event->mimeData());
    if (!image) return;
    event->acceptProposedAction();
    // buildPanes() connects this to the state's decode(); the pane changes its picture only when
    // refresh() hands it one.
    emit dropped(*image);
}

// --- Screen

void QRReaderView::setModel(AppModel* model) { model_ = model; }

// Builds the toolbar, panes and shortcuts once, then fills them. refresh() touches widgets from
// both the toolbar and the panes, so it may only run after all of them exist.
QRReaderView::QRReaderView(QRReaderState& state, QWidget* parent) : QWidget(parent), state_(state) {
    // Lets showEvent() give the view itself the focus, on which its shortcuts depend.
    setFocusPolicy(Qt::StrongFocus);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(this);
    outer->addWidget(screen);

    screen->addContent(buildToolbar());
    screen->addContent(buildPanes(), 1);
    buildShortcuts();

    connect(&state_, &QRReaderState::changed, this, &QRReaderView::refresh);
    refresh();
}

ToolBarRow* QRReaderView::buildToolbar() {
    auto* toolbar = new ToolBarRow;
    auto* tabsHolder = new QWidget;
    tabsSlot_ = new QHBoxLayout(tabsHolder);
    tabsSlot_->setContentsMargins(0, 0, 0, 0);
    // An empty holder would still take up space in the toolbar; setModeTabs() shows it once there
    // are tabs.
    tabsHolder->hide();
    toolbar->addLeading(tabsHolder);
    paste_ = makeTitledChromeButton(Text::pasteSymbol, Text::pasteTitle, Text::pasteHelp);
    connect(paste_, &QAbstractButton::clicked, this, [this] { state_.paste(); });
    toolbar->addLeading(paste_);
    open_ = makeTitledChromeButton(Text::openSymbol, Text::openTitle, QString());
    connect(open_, &QAbstractButton::clicked, this, [this] { openImage(); });
    toolbar->addLeading(open_);
    capture_ = makeTitledChromeButton(Text::captureSymbol, Text::captureTitle, Text::captureHelp);
    connect(capture_, &QAbstractButton::clicked, this, [this] { state_.captureFromScreen(); });
    toolbar->addLeading(capture_);
    working_ = new WorkingLabel;
    toolbar->addTrailing(working_);
    clear_ = new QPushButton(Text::clearTitle);
    clear_->setFlat(true);
    clear_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(clear_, &QPushButton::clicked, this, [this] { state_.clear(); });
    toolbar->addTrailing(clear_);
    return toolbar;
}

// Puts the image pane first and the results last. A dropped image goes straight to the state's
// decode(), and what comes of it returns through refresh().
AdaptiveSplit* QRReaderView::buildPanes() {
    split_ = new AdaptiveSplit(sideBySideWidth);
    imagePane_ = new QRImagePane;
    connect(imagePane_, &QRImagePane::dropped, this,
            [this](const QRDecoder::PasteboardImage& image) { state_.decode(image); });
    split_->addPane(imagePane_, AdaptivePanePosition::first, 240, 220);
    split_->addPane(buildResults(), AdaptivePanePosition::last, 280, 160);
    return split_;
}

// Stacks five pages under one header: the cards, the waiting and no-code hints, the permission
// state and the error. refresh() picks a page by its widget, so the order in which they are added
// does not matter.
QWidget* QRReaderView::buildResults() {
    auto* results = new QWidget;
    auto* column = new QVBoxLayout(results);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    header_ = new PaneHeader(Text::resultsTitle);
    column->addWidget(header_);
    body_ = new QStackedWidget;
    scroll_ = makeVerticalScroll();
    scroll_->setAccessibleName(Text::resultsTitle);
    list_ = new QWidget;
    listLayout_ = new QVBoxLayout(list_);
    listLayout_->setContentsMargins(0, 0, 0, 0);
    listLayout_->setSpacing(8);
    // Takes up the space below the cards, so a short list stays at the top. Cards are always
    // inserted before it.
    listLayout_->addStretch(1);
    scroll_->setWidget(list_);
    // Scrolling and a change of the viewport's size can both uncover room for more cards; the
    // filter catches the second, the connection below the first.
    scroll_->viewport()->installEventFilter(this);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &QRReaderView::buildVisibleCards);
    body_->addWidget(scroll_);
    waiting_ = new EmptyHint(Text::waitingHint, Text::waitingSymbol);
    body_->addWidget(waiting_);
    noCode_ = new EmptyHint(Text::noCodeHint, Text::noCodeSymbol);
    body_->addWidget(noCode_);
    permission_ = new ToolEmptyState(Text::permissionSymbol, Text::permissionTitle, Text::permissionHint, nullptr);
    body_->addWidget(permission_);
    errorPage_ = new QWidget;
    auto* errorRow = new QHBoxLayout(errorPage_);
    errorRow->setContentsMargins(0, 0, 0, 0);
    error_ = new ErrorLabel;
    // The whole pane's width: a wrapping message beside a stretch gets only
    // its size hint and wraps into a narrow column.
    errorRow->addWidget(error_, 1, Qt::AlignTop);
    body_->addWidget(errorPage_);
    column->addWidget(body_, 1);
    return results;
}

// The focused reader's own Paste and Open: the Edit menu's Paste acts on
// text widgets only and the File menu leaves Ctrl+O to this tool in read
// mode, so neither key is ambiguous.
void QRReaderView::buildShortcuts() {
    pasteShortcut_ = new QShortcut(QKeySequence::Paste, this);
    // Active only while the focus is on the view or one of its children, rather than anywhere in
    // the window.
    pasteShortcut_->setContext(Qt::WidgetWithChildrenShortcut);
    connect(pasteShortcut_, &QShortcut::activated, this, [this] { state_.paste(); });
    openShortcut_ = new QShortcut(QKeySequence::Open, this);
    openShortcut_->setContext(Qt::WidgetWithChildrenShortcut);
    connect(openShortcut_, &QShortcut::activated, this, [this] { openImage(); });
}

QRReaderView::~QRReaderView() = default;

// Replaces whatever tabs were there. The old ones are deleted before the new ones are added, so
// tabs must be a different widget from the one already shown. Null just removes the tabs and hides
// their holder.
void QRReaderView::setModeTabs(QWidget* tabs) {
    while (QLayoutItem* item = tabsSlot_->takeAt(0)) {
        // Deleting a layout item does not delete its widget, so both are deleted.
        delete item->widget();
        delete item;
    }
    if (tabs) tabsSlot_->addWidget(tabs);
    tabsSlot_->parentWidget()->setVisible(tabs != nullptr);
}

// Brings every part in line with the state. It runs on each changed signal, whatever has changed,
// so calling it again with nothing new must do no harm: the image and the cards are replaced only
// when they differ.
void QRReaderView::refresh() {
    const QRReaderState::Status& status = state_.status();
    const bool capturable = state_.canCaptureFromScreen();
    capture_->setEnabled(capturable);
    capture_->setToolTip(capturable ? Text::captureHelp : Text::captureUnavailableHelp);
    working_->setVisible(status.kind == QRReaderState::Status::Kind::working);
    clear_->setEnabled(state_.image() != nullptr);
    imagePane_->setImage(state_.image());
    header_->setDetail(Text::resultsDetail(state_.results().size()));
    // Cards and scroll position survive changes that leave the results alone, such as the status
    // turning to working. This comes before the page is chosen and before cards are built, as both
    // rely on the new results.
    if (state_.results() != shownResults_) rebuildCards();
    switch (Text::body(status, !state_.results().empty())) {
        case Text::Body::results: body_->setCurrentWidget(scroll_); break;
        case Text::Body::waiting: body_->setCurrentWidget(waiting_); break;
        case Text::Body::noCode: body_->setCurrentWidget(noCode_); break;
        case Text::Body::permission: body_->setCurrentWidget(permission_); break;
        case Text::Body::error:
            // The message is set only on the way to the error page; the other pages never show it.
            error_->setMessage(status.message);
            body_->setCurrentWidget(errorPage_);
            break;
    }
    // New results start with no cards, and a scroll bar already at 0 sends no signal, so the first
    // cards are built from here.
    buildVisibleCards();
}

// Drops all cards and takes over the new results without building any card itself. deleteLater()
// keeps each card alive until control is back in the event loop, so it is taken out of the layout
// first.
void QRReaderView::rebuildCards() {
    for (QRResultCard* card : cards_) {
        listLayout_->removeWidget(card);
        card->deleteLater();
    }
    cards_.clear();
    shownResults_ = state_.results();
    // Must stay last: if the value changes, the scroll bar calls buildVisibleCards() at once, and
    // that needs the emptied cards_ and the new shownResults_ to match.
    scroll_->verticalScrollBar()->setValue(0);
}

void QRReaderView::buildVisibleCards() {
    // Cards are made as the list scrolls to them: an image of hundreds of
    // codes costs only the cards on screen.
    if (cards_.size() >= shownResults_.size()) return;
    // Builds to two viewport heights below the scroll position, one screen ahead. At position 300
    // with a viewport of 400 the limit is 1100; cards taking 150 each, spacing included, stop
    // after the eighth, at 1200. The floor of 200 gives a sensible first batch before the viewport
    // has its real size.
    const int bottom = scroll_->verticalScrollBar()->value() + std::max(scroll_->viewport()->height(), 200) * 2;
    int height = 0;
    // Uses size hints because cards just added have not been laid out yet.
    for (QRResultCard* card : cards_) height += card->sizeHint().height() + listLayout_->spacing();
    // Copied into each card's callback, so a card keeps the model that was set when it was built;
    // setModel() affects only cards made later.
    const WeakAppModel model = model_;
    const auto open = [model](Tool tool, const QString& payload) {
        // Decided at the click: without a model of its own the view falls back to the
        // application's shared one.
        AppModel& target = model ? *model : sharedAppModel();
        navigatorOf(target).open(tool, payload, true);
    };
    while (cards_.size() < shownResults_.size() && height <= bottom) {
        auto* card = new QRResultCard(shownResults_[cards_.size()], open);
        // The index equals the number of cards so far, which puts the card after the others and
        // before the stretch.
        listLayout_->insertWidget(static_cast<int>(cards_.size()), card);
        cards_.push_back(card);
        height += card->sizeHint().height() + listLayout_->spacing();
    }
}

// Offers the formats Qt can read here, except SVG, which droppedImage() leaves out as well. With
// png and jpg supported the filter reads "Images (*.png *.jpg *.heic *.heif)".
QFileDialog* QRReaderView::openImage() {
    QStringList patterns;
    for (const QByteArray& suffix : QImageReader::supportedImageFormats())
        if (suffix != "svg" && suffix != "svgz") patterns << QStringLiteral("*.") + QString::fromLatin1(suffix);
    // Added whether or not Qt lists them; where it does, removeDuplicates() drops the repeats.
    patterns << QStringLiteral("*.heic") << QStringLiteral("*.heif");
    patterns.removeDuplicates();
    // The callback captures the state rather than the view, so handling the chosen file does not
    // touch the view.
    QRReaderState& state = state_;
    return EditorFileCommands::openOneFile(
        window(), Text::openTitle, {QStringLiteral("Images (%1)").arg(patterns.join(QLatin1Char(' ')))}, &state_,
        [&state](const QString& path) { state.decode(QRDecoder::PasteboardImage::fromFile(path.toStdString())); });
}

void QRReaderView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The paste and open shortcuts need the focus inside the view, so it takes it when shown,
    // unless the view or one of its children already has it. With nothing focused isAncestorOf()
    // gets null and answers false, so the view takes the focus then too.
    if (!hasFocus() && !isAncestorOf(QApplication::focusWidget())) setFocus(Qt::OtherFocusReason);
}

bool QRReaderView::eventFilter(QObject* watched, QEvent* event) {
    // A taller viewport shows more of the list without any scrolling, so the missing cards are
    // built here. The event is only observed and still reaches the viewport.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) buildVisibleCards();
    return QWidget::eventFilter(watched, event);
}

}  // namespace tinkerdesk

#include "moc_QRReaderView.cpp"
