/*
 * Turns one string into a card and shows it in a popup. The constructor and setValue() both go
 * through start(), which puts up a spinner row and hands the value to task_; computeValuePreview()
 * then runs away from the GUI thread, and apply() swaps the spinner for widgets built from its
 * result. title_, body_, copy_ and open_ point into the content now in place, so start() clears
 * them before that content goes. Key presses, whether they reach the popover or one of its text
 * blocks, end in handleKey(), which leaves closing to the owner's close_ callback.
 */
#include "Tinkerdesk/Chrome/ValuePreviewPopover.h"

#include <QBuffer>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

#include "Tinkerdesk/Core/AppServices.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ThemedPixmap.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Platform/ByteCount.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"
#include "TinkerdeskKit/Text/OutputPreview.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTitles.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellFontWeight;
using vantrell::VantrellThemeToken;

// Passes the length along, so the view needs no terminating zero and a zero byte inside the text
// does not cut it short.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Through the image layer and its limits: a header claiming more pixels
// than the layer decodes (30,000 × 30,000 in a few bytes) is refused before
// anything is allocated. The picture is made no larger than the popover
// shows it, so a large one never travels whole.
std::shared_ptr<const QImage> decodeImage(const Bytes& data, QSize room) {
    const auto source = ImageCodec::openBytes(ByteView(data.data(), data.size()), "The value");
    if (!source) return nullptr;
    // Takes a single limit, the longer side of the room: 380 for a room of 380 × 220.
    std::optional<QImage> image = ImageCodec::makeThumbnail(source.value(), std::max(room.width(), room.height()));
    // A null result is an ordinary outcome: makeBody() then shows a sentence in place of the
    // picture.
    if (!image || image->isNull()) return nullptr;
    // The limit above bounds only the longer side, so a square picture may come back as 380 × 380;
    // this brings it down to 220 × 220.
    if (image->width() > room.width() || image->height() > room.height())
        *image = image->scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Shared and const, so the popover and its PictureView use the same pixels and neither can
    // change them under the other.
    return std::make_shared<const QImage>(std::move(*image));
}

// Whether the text holds more than a few lines' worth of characters without
// white space between them.
bool hasLongUnbrokenRun(std::string_view text) {
    // Counted in UTF-8 bytes, not characters: 200 bytes in a row are still short and 201 are long,
    // so 67 three-byte characters without a space already qualify.
    constexpr std::size_t longRun = 200;
    std::size_t run = 0;
    for (const char byte : text) {
        // Only these four ASCII characters end a run; any other byte, punctuation included, makes
        // it longer.
        run = (byte == ' ' || byte == '\n' || byte == '\t' || byte == '\r') ? 0 : run + 1;
        if (run > longRun) return true;
    }
    return false;
}

// The rounded frame a body part lies on: a fill and, when given, a border.
class RoundedFrame final : public QFrame {
public:
    enum class Kind { textBlock, imageWell };
    RoundedFrame(Kind kind, QWidget* parent) : QFrame(parent), kind_(kind) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        constexpr qreal radius = 6;
        if (kind_ == Kind::textBlock) {
            QColor fill = ChromeStyle::textBackground(this);
            // Partly transparent, so the popover's own colour shows through. The editor on top
            // paints no background and relies on this fill.
            fill.setAlphaF(0.6f);
            painter.setPen(QPen(ChromeStyle::hairline(this), 0.5));
            painter.setBrush(fill);
            // Inset by half the 0.5 pen, since a stroke is centred on its outline; without it the
            // outer half would be clipped at the widget's edge.
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), radius, radius);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ChromeStyle::themed(VantrellThemeToken::textSecondary, this, 0.08));
            painter.drawRoundedRect(QRectF(rect()), radius, radius);
        }
    }

private:
    Kind kind_;
};

// The colour swatch: the colour with its alpha over a hairline border.
class Swatch final : public QWidget {
public:
    Swatch(const RGBAColor& color, QWidget* parent) : QWidget(parent) {
        // QColor::fromRgbF() reads fractions, where 1 is full strength, so the colour must come in
        // that scale and not as 0 to 255.
        color_ = QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green),
                                  static_cast<float>(color.blue), static_cast<float>(color.alpha));
        setFixedSize(ValuePreviewPopover::swatchSide, ValuePreviewPopover::swatchSide);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half of the 1-wide pen: in a 56 × 56 swatch the outline is 55 × 55 and its stroke
        // reaches exactly to the edges.
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(ChromeStyle::hairline(this), 1));
        painter.setBrush(color_);
        painter.drawRoundedRect(shape, 6, 6);
    }

private:
    QColor color_;
};

// A decoded picture fitted to its room, pixels kept sharp when enlarged.
class PictureView final : public QWidget {
public:
    PictureView(std::shared_ptr<const QImage> image, int maximumWidth, int maximumHeight, QWidget* parent)
        : QWidget(parent), image_(std::move(image)) {
        // Reads image_, as the parameter has been moved from; the image must not be null. With a
        // room of 340 × 220, a 16 × 16 icon grows to 220 × 220 and a 380 × 220 picture becomes 340
        // × 196. A 380 × 1 line would come out with height 0, which is why the size is raised to
        // at least 1 × 1 below.
        const QSize fitted = image_->size().scaled(maximumWidth, maximumHeight, Qt::KeepAspectRatio);
        // Small pictures are enlarged to the room too, as the fitted frame is.
        setFixedSize(fitted.expandedTo(QSize(1, 1)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Enlarged pixels stay sharp; a picture drawn smaller is averaged,
        // as dropping pixels would break its lines.
        const bool shrinking = width() < image_->width() || height() < image_->height();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, shrinking);
        painter.drawImage(QRect(QPoint(0, 0), size()), *image_);
    }

private:
    // Holds its own share, so the picture stays valid when start() resets the popover's pointer
    // while this view still waits to be deleted.
    std::shared_ptr<const QImage> image_;
};

// A detail value on one line, cut in the middle to its room; its tooltip
// holds the whole value.
class MiddleElidedLabel final : public QLabel {
public:
    MiddleElidedLabel(QString text, QWidget* parent) : QLabel(parent), full_(std::move(text)) {
        setToolTip(full_);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Ignored means the layout does not consult the text's width, so a long value cannot push
        // the grid wider than the popover. The width comes from the column stretch set in
        // makeDetails().
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setAccessibleName(full_);
        // The full text stands only until the first resize, when the room is known and
        // resizeEvent() cuts it.
        setText(full_);
    }
    // A label would otherwise demand the width of its text, and the row could not become narrower
    // than the value. Only the height is kept.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // Always cut from full_, not from the text on show, so a label that grows again gets its
        // missing middle back.
        const QString shown = fontMetrics().elidedText(full_, Qt::ElideMiddle, std::max(0, contentsRect().width()));
        // Setting a text asks for a new layout, so an unchanged one is left alone.
        if (shown != text()) setText(shown);
    }

private:
    QString full_;
};

QLabel* makeLabel(const QString& text, Type::Style style, QWidget* parent, bool secondary = false) {
    auto* label = new QLabel(text, parent);
    // Values and titles can hold anything; as plain text, HTML tags in them appear as typed
    // instead of being rendered.
    label->setTextFormat(Qt::PlainText);
    Type::apply(label, style);
    if (secondary) HintForeground::apply(label);
    return label;
}

}  // namespace

// --- Words

namespace ValuePreviewText {

BodyKind kind(const ValuePreview& preview) {
    // The cast below takes the variant's index as a BodyKind, so the enumerators must stand in the
    // same order as the alternatives of Body. This check notices an alternative added or removed,
    // but not two that changed places.
    static_assert(std::variant_size_v<ValuePreview::Body> == 7);
    return static_cast<BodyKind>(preview.body.index());
}

QString symbol(const ValuePreview& preview) {
    if (!preview.tool) return fallbackSymbol;
    // Qualified because the bare name finds this function first, which takes a ValuePreview and
    // not a tool.
    return qs(tinkerdesk::symbol(*preview.tool));
}

std::optional<QString> openTitle(const ValuePreview& preview) {
    // The empty result is what keeps makeFooter() from making a button, and with no button Return
    // does nothing.
    if (!preview.tool) return std::nullopt;
    return QStringLiteral("Open in ") + qs(title(*preview.tool));
}

QString copyText(const ValuePreview& preview, const QString& value) {
    return std::visit(
        [&](const auto& body) -> QString {
            using Body = std::decay_t<decltype(body)>;
            // The branches are picked at compile time. The last one serves the alternatives with a
            // text member, so a new alternative without one stops the build until it is given a
            // branch of its own.
            if constexpr (std::is_same_v<Body, ValuePreview::Date>) return qs(body.result.iso8601UTC);
            else if constexpr (std::is_same_v<Body, ValuePreview::Color>) return qs(body.hex);
            // The value itself: a plain body holds it unchanged, and a value of
            // many megabytes is not converted again on the GUI thread.
            else if constexpr (std::is_same_v<Body, ValuePreview::Image> || std::is_same_v<Body, ValuePreview::Plain>)
                return value;
            else if constexpr (std::is_same_v<Body, ValuePreview::JWT>) return qs(body.payload);
            else return qs(body.text);
        },
        preview.body);
}

QString moreLine(std::int64_t hiddenBytes) {
    return QStringLiteral("… ") + qs(ByteCount::format(hiddenBytes)) + QStringLiteral(" more");
}

QString imageLabel(const ImageInfo& info) { return qs(info.formatName()) + QStringLiteral(" image"); }

QString cannotDisplay(const ImageInfo& info) {
    return QStringLiteral("This ") + qs(info.formatName()) + QStringLiteral(" can't be displayed.");
}

QString swatchLabel(const std::string& hex) { return QStringLiteral("Colour swatch ") + qs(hex); }

}  // namespace ValuePreviewText

ValuePreviewResult computeValuePreview(std::string_view value, ValuePreviewer::Instant now, const TimeZone& zone) {
    // Works from its arguments alone and touches no widget, as it runs on a pool thread. The
    // picture stays null for every body but an image.
    ValuePreviewResult result{ValuePreviewer::preview(value, now, zone), nullptr};
    if (const auto* image = std::get_if<ValuePreview::Image>(&result.preview.body))
        result.image = decodeImage(image->data, ValuePreviewPopover::imageDecodeSize);
    return result;
}

// --- Popover

ValuePreviewPopover::ValuePreviewPopover(QString value, std::function<void()> close,
                                         ValuePreviewEnvironment environment, QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      value_(std::move(value)),
      close_(std::move(close)),
      environment_(std::move(environment)),
      task_(new LiveComputeTask(this)),
      column_(new QVBoxLayout(this)) {
    // Leaves the corners outside the rounded shape drawn in paintEvent() see-through; an opaque
    // window would show them as square.
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(QStringLiteral("Value preview"));
    // Here width is the class constant, 380, which hides QWidget::width() throughout this class.
    setFixedWidth(width);
    column_->setContentsMargins(padding, padding, padding, padding);
    column_->setSpacing(0);
    // The layout holds the popover at its size hint, so it grows and shrinks with the content. The
    // content is fixed at 356, and two paddings of 12 make up the 380.
    column_->setSizeConstraint(QLayout::SetFixedSize);
    // The reading starts before the popover is shown. Should the result come first, apply() skips
    // the move, and showBeside() places the popover at its final size.
    start();
}

ValuePreviewPopover::~ValuePreviewPopover() = default;

void ValuePreviewPopover::setValue(const QString& value) {
    value_ = value;
    // An equal value is read again too, and the clock with it, so a relative time is renewed.
    start();
}

void ValuePreviewPopover::start() {
    preview_.reset();
    image_.reset();
    // These point into the content about to be deleted, and open_ also decides whether Return does
    // anything, so none may outlast it.
    title_ = nullptr;
    body_ = nullptr;
    copy_ = nullptr;
    open_ = nullptr;
    // Null on the first run. Later the old content stays in column_ for a moment, but a hidden
    // widget takes no room there. Deferred deletion also lets a call that came from one of its own
    // widgets return before that widget is destroyed.
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    content_ = makeReading();
    column_->addWidget(content_);
    content_->show();
    // Before the first showing there is nothing to adjust, as showBeside() does it.
    if (isVisible()) adjustSize();

    // The time and zone are fixed here, so waiting for a free pool thread does not shift what the
    // relative time is measured from.
    const ValuePreviewer::Instant now = environment_.now.value_or(std::chrono::system_clock::now());
    TimeZone zone = environment_.zone.value_or(TimeZone::current());
    // The value was captured once and does not change while typing, so the
    // run starts at once whatever its size: no quiet period to wait out.
    // The text is encoded on the pool: a value of many megabytes would
    // hold up the window before "Reading value…" is drawn.
    task_->run(
        0, [text = value_, now, zone = std::move(zone)] { return computeValuePreview(text.toStdString(), now, zone); },
        [this](ValuePreviewResult result) { apply(std::move(result)); });
}

void ValuePreviewPopover::apply(ValuePreviewResult result) {
    // Both results are stored before makeContent() runs, because makeBody() looks at image_ to
    // choose between the picture and the sentence that replaces it.
    preview_ = std::move(result.preview);
    image_ = std::move(result.image);
    QWidget* reading = content_;
    content_ = makeContent(*preview_);
    // The layout hands back the old widget's item, which is ours to delete.
    delete column_->replaceWidget(reading, content_);
    // Replacing took the row out of the layout only; it is still a child of the popover and would
    // stay visible over the new content.
    reading->hide();
    reading->deleteLater();
    // A child made after its parent was shown starts out hidden and would count for nothing in
    // adjustSize(), so it is shown first.
    content_->show();
    adjustSize();
    if (isVisible()) {
        // Grown by its content: kept beside its anchor, on the screen.
        if (QScreen* screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            QPoint origin = pos();
            // Only y can need a change, as the width is the same for both contents.
            // QRect::bottom() is the last row inside, hence the + 1: with rows 0 to 1079 and a
            // height of 400, a y of 900 becomes 680. For a popover taller than the screen the
            // upper bound would fall below the lower one, which std::clamp does not allow;
            // std::max then pins it to the top.
            origin.setY(std::clamp(origin.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
            move(origin);
        }
    }
    emit previewShown();
}

QWidget* ValuePreviewPopover::makeReading() {
    auto* row = new QWidget(this);
    // The same 356 as the finished content, so the popover keeps its width when the two are
    // swapped.
    row->setFixedWidth(width - 2 * padding);
    row->setMinimumHeight(readingHeight);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addStretch(1);
    layout->addWidget(new ActivitySpinner(row), 0, Qt::AlignVCenter);
    layout->addWidget(makeLabel(ValuePreviewText::reading, Type::Style::callout, row, true), 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return row;
}

QWidget* ValuePreviewPopover::makeContent(const ValuePreview& preview) {
    // The parts below are made as children of the popover, and adding them to this layout moves
    // them under content. Deleting content therefore removes them all.
    auto* content = new QWidget(this);
    content->setFixedWidth(width - 2 * padding);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);

    // Header: the tool's symbol (or an eye) and the title, read as one heading.
    auto* header = new QWidget(content);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(spacing);
    auto* icon = new QLabel(header);
    // Follows the headline font, rounded up before the 2 is added: a size of 13.5 would give 16.
    const int iconSide = static_cast<int>(std::ceil(Type::spec(Type::Style::headline).size)) + 2;
    // The lambda keeps its own copies of the symbol and the side, so it needs nothing that ends
    // with this call.
    ThemedPixmap::keep(icon, [symbol = ValuePreviewText::symbol(preview), iconSide](const QLabel* label) {
        return vantrell::VantrellSymbols::pixmap(symbol, iconSide,
                                                 vantrell::VantrellStyle::symbolColor(ChromeStyle::accent(), label),
                                                 vantrell::VantrellSymbols::Weight::regular, label->devicePixelRatioF());
    });
    icon->setFixedSize(iconSide, iconSide);
    ChromeAccessibility::hide(icon);
    title_ = makeLabel(qs(preview.title), Type::Style::headline, header);
    headerLayout->addWidget(icon);
    headerLayout->addWidget(title_, 1);
    header->setAccessibleName(qs(preview.title));
    ChromeAccessibility::present(header, ChromeAccessibility::Presentation::heading);
    layout->addWidget(header);

    body_ = makeBody(preview);
    layout->addWidget(body_);
    // An empty grid would still cost one spacing of 8 between the body and the footer.
    if (!preview.details.empty()) layout->addWidget(makeDetails(preview));
    layout->addWidget(makeFooter(preview));
    return content;
}

QWidget* ValuePreviewPopover::makeBody(const ValuePreview& preview) {
    // 380 less two paddings of 12, so 356.
    const int room = width - 2 * padding;
    // The return type is spelled out because the branches return different widget classes, while
    // std::visit needs one type for all.
    return std::visit(
        [&](const auto& body) -> QWidget* {
            using Body = std::decay_t<decltype(body)>;
            if constexpr (std::is_same_v<Body, ValuePreview::Date>) {
                auto* stack = new QWidget(this);
                auto* layout = new QVBoxLayout(stack);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->setSpacing(2);
                auto* local = new QLabel(qs(body.result.local), stack);
                local->setTextFormat(Qt::PlainText);
                local->setWordWrap(true);
                Type::apply(local, Type::spec(Type::Style::title3).withWeight(VantrellFontWeight::medium).tabular(true));
                local->setTextInteractionFlags(Qt::TextSelectableByMouse);
                layout->addWidget(local);
                auto* relative = makeLabel(qs(body.result.relative), Type::Style::callout, stack, true);
                relative->setWordWrap(true);
                layout->addWidget(relative);
                return stack;
            } else if constexpr (std::is_same_v<Body, ValuePreview::Color>) {
                auto* row = new QWidget(this);
                auto* layout = new QHBoxLayout(row);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->setSpacing(12);
                auto* swatch = new Swatch(body.color, row);
                swatch->setAccessibleName(ValuePreviewText::swatchLabel(body.hex));
                layout->addWidget(swatch, 0, Qt::AlignVCenter);
                auto* hex = new QLabel(qs(body.hex), row);
                hex->setTextFormat(Qt::PlainText);
                vantrell::VantrellTypeSpec spec;
                spec.size = 15;
                spec.weight = VantrellFontWeight::medium;
                spec.design = vantrell::VantrellFontDesign::monospaced;
                spec.lineHeight = 20;
                Type::apply(hex, spec);
                hex->setTextInteractionFlags(Qt::TextSelectableByMouse);
                layout->addWidget(hex, 1, Qt::AlignVCenter);
                return row;
            } else if constexpr (std::is_same_v<Body, ValuePreview::Image>) {
                auto* well = new RoundedFrame(RoundedFrame::Kind::imageWell, this);
                auto* layout = new QHBoxLayout(well);
                layout->setContentsMargins(8, 8, 8, 8);
                // Null when decodeImage() refused the data. The format's name comes from body.info
                // and can be given even then.
                if (image_) {
                    // The 16 is the well's two margins of 8, which leaves the picture 340.
                    auto* picture = new PictureView(image_, room - 16, imageHeight, well);
                    picture->setAccessibleName(ValuePreviewText::imageLabel(body.info));
                    layout->addWidget(picture, 0, Qt::AlignCenter);
                } else {
                    auto* text = makeLabel(ValuePreviewText::cannotDisplay(body.info), Type::Style::callout, well, true);
                    text->setWordWrap(true);
                    layout->addWidget(text, 1);
                }
                return well;
            } else if constexpr (std::is_same_v<Body, ValuePreview::JWT>) {
                auto* stack = new QWidget(this);
                auto* layout = new QVBoxLayout(stack);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->setSpacing(8);
                const auto captionSpec = Type::spec(Type::Style::caption).withWeight(VantrellFontWeight::semibold);
                auto* header = makeLabel(ValuePreviewText::headerLabel, Type::Style::caption, stack, true);
                // Comes after makeLabel(), which has already applied the plain caption style, so
                // that this weight is the one that lasts.
                Type::apply(header, captionSpec);
                layout->addWidget(header);
                layout->addWidget(makeTextBlock(body.header, jwtHeaderHeight));
                auto* payload = makeLabel(ValuePreviewText::payloadLabel, Type::Style::caption, stack, true);
                Type::apply(payload, captionSpec);
                layout->addWidget(payload);
                layout->addWidget(makeTextBlock(body.payload, jwtPayloadHeight));
                return stack;
            } else {
                // JSON, text and plain bodies all end here, through their text member.
                return makeTextBlock(body.text, textHeight);
            }
        },
        preview.body);
}

QWidget* ValuePreviewPopover::makeTextBlock(const std::string& text, int maximumHeight) {
    // Limits only what is laid out on screen; copyText() still hands over the whole text.
    const OutputPreview cut = OutputPreview::make(text, shownBytes, shownLines);
    auto* frame = new RoundedFrame(RoundedFrame::Kind::textBlock, this);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QTextEdit(frame);
    edit->setReadOnly(true);
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setFrameShape(QFrame::NoFrame);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
    // Text with a long run without a break point (a token, a blob of
    // Base64) wraps anywhere: looking for word boundaries in 16,000 bytes of
    // one run held the window up for tens of milliseconds, and such a run
    // breaks mid-word either way.
    edit->setWordWrapMode(hasLongUnbrokenRun(cut.text) ? QTextOption::WrapAnywhere
                                                       : QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setAutoFillBackground(false);
    edit->viewport()->setAutoFillBackground(false);
    {
        // With the background filling turned off above, a transparent base lets the frame's
        // rounded fill show through. An opaque one would cover it, corners included.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        edit->setPalette(palette);
    }
    edit->setAccessibleName(QStringLiteral("Value"));
    QTextDocument* document = edit->document();
    // The padding belongs to the document rather than to the frame's layout, so it scrolls with
    // the text and is part of the height measured below.
    document->setDocumentMargin(blockPadding);
    // The widget's font too: the editor hands its own font to the document
    // whenever it is polished, and the height below is measured in it.
    edit->setFont(ChromeStyle::smallCodeFont());
    document->setDefaultFont(ChromeStyle::smallCodeFont());
    QTextCursor cursor(document);
    // An empty text still shows one blank line.
    cursor.insertText(cut.text.empty() ? QStringLiteral(" ") : qs(cut.text));
    // The note is a paragraph of the document itself, so it scrolls with the text and is met at
    // its end.
    if (cut.hiddenBytes > 0) {
        QTextBlockFormat spaced;
        spaced.setTopMargin(4);
        QTextCharFormat more;
        more.setFont(Type::spec(Type::Style::subheadline).tabular(true).font());
        more.setForeground(HintForeground::color(this));
        cursor.insertBlock(spaced, more);
        cursor.insertText(ValuePreviewText::moreLine(cut.hiddenBytes), more);
    }
    // Inserting at the start carried the editor's own cursor along to the end; taking it back
    // makes the block open at its first line.
    edit->moveCursor(QTextCursor::Start);
    // A text block with the focus gets the keys before the popover does, so eventFilter() has to
    // see them first or Space and Escape would not close it from there.
    edit->installEventFilter(this);
    layout->addWidget(edit);

    // At most the given height; a short text that is shown whole takes only
    // its natural height.
    const bool natural = cut.hiddenBytes == 0 && static_cast<std::int64_t>(cut.text.size()) < naturalHeightBytes;
    // With nothing hidden, 599 bytes are measured while 600 take the whole maximum height, even if
    // fewer lines would do. This keeps the second layout to short texts.
    if (natural) {
        // Measured apart: the editor lays its own document out at its
        // viewport's width, which it does not have before it is shown.
        const std::unique_ptr<QTextDocument> measure(document->clone());
        measure->setTextWidth(width - 2 * padding);
        // Rounded up with one pixel to spare, so that a fraction lost does not bring up a scroll
        // bar: 31.2 gives 33.
        const int height = static_cast<int>(std::ceil(measure->size().height())) + 1;
        // A short text can still be tall, such as one of many line breaks; it stops at the maximum
        // and scrolls.
        frame->setFixedHeight(std::min(height, maximumHeight));
    } else {
        frame->setFixedHeight(maximumHeight);
    }
    return frame;
}

QWidget* ValuePreviewPopover::makeDetails(const ValuePreview& preview) {
    auto* grid = new QWidget(this);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(3);
    int row = 0;
    for (const QuickDetail& detail : preview.details) {
        auto* label = makeLabel(qs(detail.label), Type::Style::callout, grid, true);
        layout->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        auto* value = new MiddleElidedLabel(qs(detail.value), grid);
        value->setFont(ChromeStyle::smallCodeFont());
        layout->addWidget(value, row, 1);
        ++row;
    }
    // The values ask for no width of their own, so without this stretch their column would not be
    // sure of the room left by the labels.
    layout->setColumnStretch(1, 1);
    return grid;
}

QWidget* ValuePreviewPopover::makeFooter(const ValuePreview& preview) {
    auto* footer = new QWidget(this);
    auto* layout = new QHBoxLayout(footer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // The key named as the desktop names it: the fonts have no glyph for
    // the escape symbol.
    layout->addWidget(new KeyHint(QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText),
                                  ValuePreviewText::closeLabel, footer));
    layout->addStretch(1);
    // The text is settled when the footer is built. A new value gets a new footer, and while it is
    // being read there is no button, so an earlier value cannot be copied by mistake.
    copy_ = new CopyButton(ValuePreviewText::copyText(preview, value_), false, ValuePreviewText::copyName, false, {},
                           footer);
    layout->addWidget(copy_);
    if (const auto title = ValuePreviewText::openTitle(preview)) {
        open_ = new QPushButton(vantrell::literalTitle(*title), footer);
        // Return on a default button is the work of QDialog, which this is not; here handleKey()
        // does it.
        open_->setDefault(true);
        open_->setAccessibleName(*title);
        connect(open_, &QPushButton::clicked, this, &ValuePreviewPopover::openInTool);
        layout->addWidget(open_);
    }
    return footer;
}

void ValuePreviewPopover::openInTool() {
    // Can be called at any time, so a preview still being read, or one without a tool, ends here
    // without closing anything.
    if (!preview_ || !preview_->tool) return;
    // The tool, its input and the navigator are all fetched before close_() runs, because the
    // owner may dispose of the popover there. After that call only these locals are used.
    const Tool tool = *preview_->tool;
    const QString input = qs(preview_->toolInput);
    ToolNavigator& navigator = environment_.model ? navigatorOf(*environment_.model) : appService<ToolNavigator>();
    if (close_) close_();
    navigator.open(tool, input, true);
}

bool ValuePreviewPopover::handleKey(QKeyEvent* event) {
    // Enter on the number pad arrives with KeypadModifier set; left in, it would fail the
    // comparisons with NoModifier below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Escape, and the keys that opened it: the popup holds the keyboard
    // while it is open, so the value cannot see them.
    const bool toggleKey = (event->key() == Qt::Key_Space && modifiers == Qt::NoModifier) ||
                           (event->key() == Qt::Key_Y && modifiers == Qt::ControlModifier);
    if ((event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) || toggleKey) {
        // Returns straight after the callback without touching a member, since the popover may be
        // on its way out.
        if (close_) close_();
        return true;
    }
    // open_ is null during reading and for a preview without a tool; Return is then left to the
    // base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier && open_) {
        openInTool();
        return true;
    }
    return false;
}

void ValuePreviewPopover::keyPressEvent(QKeyEvent* event) {
    if (handleKey(event)) {
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

bool ValuePreviewPopover::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the key from the editor. Keys that handleKey() declines, such as the
    // arrows or Ctrl+C, go on to it, so scrolling and copying a selection still work.
    if (event->type() == QEvent::KeyPress && qobject_cast<QTextEdit*>(watched) &&
        handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QFrame::eventFilter(watched, event);
}

void ValuePreviewPopover::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // A popup also goes away by itself on a click outside it, without close_ being called, so this
    // signal is what covers every way of closing.
    emit hidden();
}

QPoint ValuePreviewPopover::placement(const QRect& anchor, const QSize& size, const QRect& screen) {
    // QRect::right() is the last column inside, hence the + 1. An anchor from 100 to 149 gives x =
    // 154. On a screen 1920 wide, an anchor from 1700 to 1799 gives 1804, and 1804 + 380 passes
    // the edge, so x becomes 1700 - 4 - 380 = 1316.
    int x = anchor.right() + 1 + anchorGap;
    if (x + size.width() > screen.right() + 1) x = anchor.left() - anchorGap - size.width();
    // When neither side has room the popover is pushed back onto the screen and may cover its
    // anchor. One wider than the screen keeps its left edge visible.
    x = std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
    int y = anchor.center().y() - size.height() / 2;
    y = std::clamp(y, screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
    return {x, y};
}

void ValuePreviewPopover::showBeside(const QRect& anchor) {
    // The placement depends on the size, so the layout has to settle first.
    adjustSize();
    QScreen* screen = QGuiApplication::screenAt(anchor.center());
    // screenAt() finds nothing when the anchor's centre lies off every screen.
    if (!screen) screen = QGuiApplication::primaryScreen();
    // With no screen at all, a rectangle of the popover's own size leaves placement() a single
    // possible position, the anchor's top left corner.
    const QRect available = screen ? screen->availableGeometry() : QRect(anchor.topLeft(), size());
    move(placement(anchor, size(), available));
    QFrame::show();
}

void ValuePreviewPopover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(ChromeStyle::hairline(this), 1));
    // Looked up at each painting and not stored, so a change of theme needs no more than a
    // repaint.
    painter.setBrush(vantrell::VantrellThemeColor::resolve(VantrellThemeToken::elevated, this));
    painter.drawRoundedRect(shape, cornerRadius, cornerRadius);
}

}  // namespace tinkerdesk

#include "moc_ValuePreviewPopover.cpp"
