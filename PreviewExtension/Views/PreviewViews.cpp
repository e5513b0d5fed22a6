/*
 * Draws a preview as a tree of widgets: the root stacks the header, a one-row gap and one body
 * picked by the type the result holds. The root paints the page, the dots and the hairline, and
 * its children lie over them. Colours used in a paintEvent are resolved at each paint, while those
 * stored in labels and icon pixmaps have to be set again when changeEvent sees a restyle. Qt
 * parents own the widgets, so the pointers kept in members are only for access.
 */
#include "PreviewExtension/Views/PreviewViews.h"

#include <QAccessible>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "PreviewExtension/Views/ApplicationLocator.h"
#include "PreviewExtension/Views/CodeTextView.h"
#include "PreviewExtension/Views/PreviewStyle.h"
#include "PreviewExtension/Views/PreviewText.h"
#include "PreviewExtension/Summary/CertificateSummary.h"
#include "PreviewExtension/Summary/JWTSummary.h"
#include "PreviewExtension/Summary/PreviewPieces.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

namespace {

// The icon belongs to the tool that handles the kind, so kinds sharing a tool share an icon.
QString kindSymbol(QuickLookFileKind kind) {
    const std::string_view name = symbol(tool(kind));
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// Scales the alpha the colour already has: 0.5 with a factor of 0.1 gives 0.05, and an opaque
// colour gets the factor itself.
QColor withAlpha(QColor colour, qreal alpha) {
    colour.setAlphaF(float(colour.alphaF() * alpha));
    return colour;
}

void fillHairline(QPainter& painter, const QWidget* widget, qreal y) {
    painter.fillRect(QRectF(0, y, widget->width(), 1), PreviewStyle::hairlineColor(widget));
}

// A wrapping label at most 420 wide, centred; laid out without an alignment
// so that its height follows its width.
QHBoxLayout* centredColumn(QLabel* label) {
    // The row has no parent yet: the caller's addLayout takes it and gives the label its place in
    // the widget tree.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    label->setMaximumWidth(420);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // With shares of 1, 100 and 1 the label gets nearly the whole of a narrow row; once it reaches
    // 420, the two stretches split the rest and keep it centred.
    row->addWidget(label, 100);
    row->addStretch(1);
    return row;
}

// Shared by the size hints and the painting, which must agree: a gap counted in only one of them
// would cut the text short or leave it loose.
constexpr int chipIcon = 10;
constexpr qreal chipSpacing = 6;
constexpr qreal chipPadX = 8;
constexpr qreal chipPadY = 4;

}  // namespace

// --- The chip

PreviewChip::PreviewChip(QuickLookFileKind kind, const QString& chip, QWidget* parent)
    : QWidget(parent), symbol_(kindSymbol(kind)), chip_(chip) {
    // The painted text may be cut, so the tooltip and the accessible name carry all of it.
    setToolTip(chip_);
    setAccessibleName(PreviewText::chipAccessibilityLabel(chip_));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize PreviewChip::sizeHint() const {
    const QFontMetricsF metrics(PreviewStyle::chipFont());
    const qreal width = chipPadX * 2 + chipIcon + chipSpacing + metrics.horizontalAdvance(chip_);
    const qreal height = chipPadY * 2 + std::max<qreal>(chipIcon, metrics.height());
    // toSize rounds to the nearest whole number, so the extra 1 makes up for a fraction lost: text
    // 50.4 wide needs 82.4, which rounds to 82 and becomes 83.
    return QSizeF(width, height).toSize() + QSize(1, 1);
}

QSize PreviewChip::minimumSizeHint() const {
    // The chip gives way to the header's other items, its text cut in the middle.
    const QSize hint = sizeHint();
    // Padding 16, icon 10, gap 6 and 40 for text make 72 at most; a chip whose full hint is
    // smaller keeps that, so the minimum never exceeds the hint.
    return {std::min(hint.width(), int(chipPadX * 2 + chipIcon + chipSpacing + 40)), hint.height()};
}

void PreviewChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = PreviewStyle::previewAccent();
    // The pen is 0.5 wide and centred on the path, so an inset of 0.25 puts its outer edge on the
    // widget's edge and nothing is clipped.
    const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    // Half the height as radius makes the ends full half circles.
    const qreal radius = box.height() / 2;
    painter.setPen(QPen(withAlpha(accent, 0.35), 0.5));
    painter.setBrush(withAlpha(accent, 0.1));
    painter.drawRoundedRect(box, radius, radius);
    const qreal iconY = (height() - chipIcon) / 2.0;
    painter.drawPixmap(QPointF(chipPadX, iconY),
                       vantrell::VantrellSymbols::pixmap(symbol_, chipIcon, accent, vantrell::VantrellSymbols::Weight::semibold,
                                                         devicePixelRatioF()));
    painter.setFont(PreviewStyle::chipFont());
    painter.setPen(ChromeStyle::textColor(this));
    const qreal textX = chipPadX + chipIcon + chipSpacing;
    // Starts at 24 and leaves 8 on the right, so the text has the width less 32: a chip squeezed
    // to 72 shows 40 of text.
    const QRectF textBox(textX, 0, width() - textX - chipPadX, height());
    const QString shown = QFontMetricsF(painter.font()).elidedText(chip_, Qt::ElideMiddle, textBox.width());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
}

// --- The header

PreviewHeader::PreviewHeader(const QuickLookPreviewResult& result, const QString& filePath, Locator locator,
                             QWidget* parent)
    : QWidget(parent) {
    // The root paints its hairline at this same height, so the bar must not grow or shrink with
    // its contents.
    setFixedHeight(barHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    chip_ = new PreviewChip(result.kind, QString::fromStdString(result.chip), this);
    row->addWidget(chip_, 0, Qt::AlignVCenter);
    row->addSpacing(8);
    row->addStretch(1);
    // For a complete preview neither widget is made and both pointers stay null, so callers of the
    // accessors must check them.
    if (result.isTruncated) {
        truncated_ = new QLabel(QCoreApplication::translate("Preview", "Truncated preview"), this);
        truncated_->setFont(PreviewStyle::smallMonoFont());
        row->addWidget(truncated_, 0, Qt::AlignVCenter);
        open_ = new QPushButton(QCoreApplication::translate("Preview", "Open in Tinkerdesk"), this);
        open_->setToolTip(QCoreApplication::translate("Preview", "Open the whole file in Tinkerdesk"));
        open_->setAttribute(Qt::WA_MacSmallSize);
        open_->setFont(PreviewStyle::smallMonoFont());
        // An empty locator falls back to the real lookup; calling it without the test would throw.
        // The answer is taken once, so the button's state holds for the life of this header.
        const std::optional<QString> application = locator ? locator() : ApplicationLocator::applicationURL();
        open_->setEnabled(application.has_value());
        // The path is captured by value because the click comes long after the constructor's
        // reference may have ended.
        connect(open_, &QPushButton::clicked, this, [filePath] { ApplicationLocator::openInApplication(filePath); });
        row->addWidget(open_, 0, Qt::AlignVCenter);
    }
    recolour();
}

void PreviewHeader::recolour() {
    // The note exists only for a truncated preview, and recolour also runs for complete ones.
    if (truncated_) ChromeStyle::setTextColor(truncated_, PreviewStyle::secondaryText(this));
}

void PreviewHeader::paintEvent(QPaintEvent*) {
    // The bar's material: the window's own surface.
    QPainter painter(this);
    // At 0.9 of the surface's alpha, a little of the page and dots painted by the parent shows
    // through.
    painter.fillRect(rect(), withAlpha(vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::surface, this), 0.9));
}

void PreviewHeader::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) recolour();
}

// --- The error strip

ParseErrorStrip::ParseErrorStrip(const QString& message, QWidget* parent) : QWidget(parent), text_(message) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 16, 6);
    row->setSpacing(6);
    icon_ = new QLabel(this);
    // The icon is a square as tall as one line of the message, cut to whole units.
    const int side = int(QFontMetricsF(PreviewStyle::smallMonoFont()).height());
    icon_->setFixedSize(side, side);
    message_ = new QLabel(this);
    message_->setFont(PreviewStyle::smallMonoFont());
    message_->setToolTip(message);
    message_->setMinimumWidth(0);
    // Ignored keeps the message's length out of the layout's width: a long message is cut instead
    // of widening the window, and the cut text does not change the room it was measured for.
    message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(icon_);
    row->addWidget(message_, 1);
    setAccessibleName(PreviewText::errorStripAccessibilityLabel(message));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Runs after the font is set, since the cut is measured with the label's own font.
    elide();
    recolour();
}

void ParseErrorStrip::recolour() {
    // The red is baked into the pixmap, so a change between light and dark needs a new one.
    icon_->setPixmap(vantrell::VantrellSymbols::pixmap(QStringLiteral("exclamationmark.triangle.fill"), icon_->width(),
                                                       ChromeStyle::systemRed(vantrell::VantrellEnvironment::isDark(this)),
                                                       vantrell::VantrellSymbols::Weight::regular, devicePixelRatioF()));
}

void ParseErrorStrip::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) recolour();
}

void ParseErrorStrip::elide() {
    const int room = std::max(0, message_->width());
    // Cuts text_ afresh instead of the label's current text, so a wider strip gets its words back.
    // With no width yet, 10000 stands in, or the message would shrink to a bare ellipsis.
    message_->setText(QFontMetricsF(message_->font()).elidedText(text_, Qt::ElideRight, room > 0 ? room : 10000));
}

void ParseErrorStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The room for the message changes with the strip's width, so the cut is made again.
    elide();
}

void ParseErrorStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A faint red wash over the root's page, then a hairline on the strip's last row to part it
    // from the code below.
    painter.fillRect(rect(), withAlpha(ChromeStyle::systemRed(vantrell::VantrellEnvironment::isDark(this)), 0.08));
    fillHairline(painter, this, height() - 1);
}

// --- The centred message

EmptyPreview::EmptyPreview(QuickLookFileKind kind, const QString& message, QWidget* parent)
    : QWidget(parent), kind_(kind) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    // This stretch and the equal one at the end share the spare height, which centres the icon and
    // message vertically.
    column->addStretch(1);
    icon_ = new QLabel(this);
    icon_->setAlignment(Qt::AlignCenter);
    message_ = new QLabel(message, this);
    message_->setFont(PreviewStyle::bodyMonoFont());
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setMaximumWidth(420);
    column->addWidget(icon_, 0, Qt::AlignHCenter);
    column->addLayout(centredColumn(message_));
    column->addStretch(1);
    setAccessibleName(message);
    recolour();
}

void EmptyPreview::recolour() {
    // The accent is the same in light and dark, but the pixmap is still made for the widget's
    // pixel ratio; the message colour below does depend on the appearance.
    icon_->setPixmap(vantrell::VantrellSymbols::pixmap(kindSymbol(kind_), 28, withAlpha(PreviewStyle::previewAccent(), 0.7),
                                                       vantrell::VantrellSymbols::Weight::regular, devicePixelRatioF()));
    ChromeStyle::setTextColor(message_, PreviewStyle::secondaryText(this));
}

void EmptyPreview::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) recolour();
}

// --- The host's fallback

PreviewFailureView::PreviewFailureView(const QString& fileName, const QString& sentence, QWidget* parent)
    : QWidget(parent) {
    // Same centred stack as EmptyPreview, with a name in place of the icon; both labels wrap, so a
    // long file name grows downwards.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    column->addStretch(1);
    name_ = new QLabel(fileName, this);
    name_->setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::headline));
    name_->setAlignment(Qt::AlignCenter);
    name_->setWordWrap(true);
    sentence_ = new QLabel(sentence, this);
    sentence_->setFont(PreviewStyle::bodyMonoFont());
    sentence_->setAlignment(Qt::AlignCenter);
    sentence_->setWordWrap(true);
    sentence_->setMaximumWidth(420);
    column->addLayout(centredColumn(name_));
    column->addLayout(centredColumn(sentence_));
    column->addStretch(1);
    ChromeStyle::setTextColor(sentence_, PreviewStyle::secondaryText(this));
}

void PreviewFailureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // This view stands in place of the root view, so it paints the page itself; the page goes
    // first or it would cover the dots.
    painter.fillRect(rect(), PreviewStyle::pageBackground(this));
    // Behind the whole stack; the code view's own page covers it.
    preview::DotGrid::paint(painter, this, 14, 1.1);
}

void PreviewFailureView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) {
        // Labels keep the colour they were given, so both are resolved again here.
        ChromeStyle::setTextColor(name_, ChromeStyle::textColor(this));
        ChromeStyle::setTextColor(sentence_, PreviewStyle::secondaryText(this));
    }
}

// --- The root view

namespace {

QScrollArea* scrolling(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so its text can wrap and only the height scrolls;
    // that is why the horizontal bar can stay off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    // The scroll area takes ownership of the content, which is why the callers build it with a
    // null parent.
    scroll->setWidget(content);
    return scroll;
}

}  // namespace

QuickLookRootView::QuickLookRootView(LoadedPreview preview, const QString& filePath, PreviewHeader::Locator locator,
                                     QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The header reads the result and keeps no reference to it, so the preview may be taken apart
    // below.
    header_ = new PreviewHeader(preview.result, filePath, std::move(locator), this);
    column->addWidget(header_);
    // The hairline under the header is painted (paintEvent); it takes its row here.
    column->addSpacing(1);

    const QuickLookPreviewResult& result = preview.result;
    // One branch runs, by the type the body holds. Only the members of that branch are set; the
    // accessors for the others give null.
    if (const auto* code = std::get_if<QuickLookCode>(&result.body)) {
        auto* body = new QWidget(this);
        auto* stack = new QVBoxLayout(body);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        // Text that did not parse is still shown, with the strip above it.
        if (code->error) {
            strip_ = new ParseErrorStrip(QString::fromStdString(*code->error), body);
            stack->addWidget(strip_);
        }
        const QString label = PreviewText::codeAccessibilityLabel(result.kind);
        // Moving the highlighted text out leaves result intact, as they are separate members. A
        // preview that has no highlighted text falls back to the builder's own text without colour
        // runs.
        code_ = preview.code ? new CodeTextView(std::move(*preview.code), label, body)
                             : new CodeTextView(HighlightedCode{QString::fromStdString(code->text), {}}, label, body);
        stack->addWidget(code_, 1);
        content_ = body;
    } else if (const auto* certificates = std::get_if<QuickLookPreviewResult::Certificates>(&result.body)) {
        // Built without a parent because the scroll area adopts it.
        content_ = scrolling(makeCertificatesPreview(*certificates, nullptr), this);
    } else if (const auto* token = std::get_if<QuickLookPreviewResult::Token>(&result.body)) {
        content_ = scrolling(makeTokenPreview(*token, preview, nullptr), this);
    } else if (const auto* failure = std::get_if<QuickLookPreviewResult::Failure>(&result.body)) {
        empty_ = new EmptyPreview(result.kind, QString::fromStdString(failure->text), this);
        content_ = empty_;
    }
    // The header has a fixed height, so a stretch of 1 gives the body all the remaining height.
    column->addWidget(content_, 1);
}

void QuickLookRootView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), PreviewStyle::pageBackground(this));
    // Behind the whole stack; the code view's own page covers it.
    preview::DotGrid::paint(painter, this, 14, 1.1);
    // The header covers rows 0 to 39, so the line at 40 falls in the row left free by the layout.
    fillHairline(painter, this, PreviewHeader::barHeight);
}

// --- The summaries

namespace {

// The line before every certificate but the first, in the theme's
// hairline colour at paint.
class CertificateRule final : public QWidget {
public:
    explicit CertificateRule(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), PreviewStyle::hairlineColor(this));
    }
};

// No runs, so the text carries no syntax colours.
HighlightedCode plainCode(const std::string& text) { return HighlightedCode{QString::fromStdString(text), {}}; }

}  // namespace

QWidget* makeCertificatesPreview(const QuickLookPreviewResult::Certificates& certificates, QWidget* parent) {
    auto* list = new QWidget(parent);
    auto* stack = new QVBoxLayout(list);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(24);
    // Read once, so all the certificates in the list are judged against the same instant.
    const auto now = std::chrono::system_clock::now();
    bool first = true;
    for (const CertificateInfo& certificate : certificates.list) {
        // Placed before each certificate after the first: three certificates get two rules, a
        // single one gets none.
        if (!first) stack->addWidget(new CertificateRule(list));
        first = false;
        stack->addWidget(new preview::CertificateSummary(certificate, now, list));
    }
    // Takes up spare height at the bottom, so a short list stays at the top at its natural size.
    stack->addStretch(1);
    return list;
}

QWidget* makeTokenPreview(const QuickLookPreviewResult::Token& token, const LoadedPreview& preview, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* stack = new QVBoxLayout(holder);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(0);
    // The preview is const here, so the highlighted text is copied, not moved. Each part falls
    // back on its own to the token's JSON without colours.
    const HighlightedCode header = preview.jwtHeader ? *preview.jwtHeader : plainCode(token.token.headerJSON);
    const HighlightedCode payload = preview.jwtPayload ? *preview.jwtPayload : plainCode(token.token.payloadJSON);
    // The name before :: is looked up among namespaces and types only, so the parameter called
    // preview does not hide the namespace.
    stack->addWidget(new preview::JWTSummary(token.token, header, payload, JWTInstant(std::chrono::system_clock::now()), holder));
    stack->addStretch(1);
    return holder;
}

}  // namespace tinkerdesk

#include "moc_PreviewViews.cpp"
