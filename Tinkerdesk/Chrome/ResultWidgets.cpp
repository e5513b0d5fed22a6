#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>
#include <cmath>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Foundation/ShownText.h"
#include "Tinkerdesk/Chrome/KeptLabel.h"
#include "VantrellUI/KeptText.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellPixels.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;
using ChromeStyle::themed;

// The primary colour (the text colour) of the widget's context at an opacity.
QColor primary(const QWidget* widget, qreal opacity) {
    QColor color = ChromeStyle::textColor(widget);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

void fillRounded(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, color);
}

}  // namespace

// ---------------------------------------------------------------------------
// Data row

DataRowValue::DataRowValue(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    QPalette clear = palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    setPalette(clear);
    document()->setDocumentMargin(0);
    // Read only: nothing is ever undone, and every format set on the
    // document (a line height, the room above a mark) kept an undo step.
    document()->setUndoRedoEnabled(false);
    setContentsMargins(0, 0, 0, 0);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

namespace {

// The longest stretch of a value without a space to break at.
qsizetype longestUnbrokenRun(const QString& text) {
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// Whether the text holds a combining mark drawn above its letter (the bar
// of a Roman thousand, an accent).
bool hasMarkAbove(const QString& text) {
    constexpr int aboveClass = 230;
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.combiningClass() == aboveClass; });
}

// Whether a line's text is wider than its room, as the document compares
// them: in 64ths of a pixel.
bool overflows(const QTextLine& line, qreal room) {
    return std::lround(line.naturalTextWidth() * 64) > std::lround(room * 64);
}

// The height a plain-text document takes laid out at a width, without
// laying the document itself out there (or a copy of it, which made the same
// lines along with a whole second document): each block's lines laid out
// alone in the document's font and text option, broken as the document
// breaks them and as tall as it makes them, within the block's and the root
// frame's margins.
qreal plainTextHeight(const QTextDocument& document, qreal width) {
    // The document places its frame at whole pixels.
    const QTextFrameFormat frame = document.rootFrame()->frameFormat();
    const qreal edge = std::round(frame.border()) + std::round(frame.padding());
    const qreal frameWidth = width - std::round(frame.leftMargin()) - std::round(frame.rightMargin()) - 2 * edge;
    const QFont font = document.defaultFont();
    qreal height = std::round(frame.topMargin()) + std::round(frame.bottomMargin()) + 2 * edge;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const qreal blockWidth = frameWidth - format.leftMargin() - format.rightMargin() -
                                 format.indent() * document.indentWidth();
        QTextOption option = document.defaultTextOption();
        const bool wordsOrAnywhere = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
        QTextLayout layout(block.text(), font);
        layout.setTextOption(option);
        layout.beginLayout();
        height += format.topMargin() + format.bottomMargin();
        bool first = true;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            const qreal room = blockWidth - (first ? format.textIndent() : 0);
            first = false;
            line.setLineWidth(room);
            // A line wider than its room is broken anywhere, at least as
            // wide as its text; the lines after it then break at words
            // only, falling back to anywhere only when a word overflows.
            if (overflows(line, room)) {
                if (wordsOrAnywhere) {
                    option.setWrapMode(QTextOption::WrapAnywhere);
                    layout.setTextOption(option);
                }
                line.setLineWidth(std::max(line.naturalTextWidth(), room));
                if (wordsOrAnywhere) {
                    option.setWrapMode(QTextOption::WordWrap);
                    layout.setTextOption(option);
                }
            }
            height += format.lineHeightType() == QTextBlockFormat::SingleHeight
                          ? line.height()
                          : format.lineHeight(line.height(), 1);
        }
        layout.endLayout();
    }
    return height;
}

// Heights measured aside, kept for the process: a screen is built anew at
// every switch with the rows it had, and each row is measured at the
// default width and at its own before its first resize; rebuilt, the same
// text in the same font and formats at the same width has the same height.
class MeasuredHeights {
public:
    // Only short documents of one block format are kept: that is every
    // row's value, and longer ones would make the key cost what it saves.
    static constexpr qsizetype longestKept = 4'096;
    static constexpr std::size_t kept = 512;

    qreal height(const QTextDocument& document, qreal width) {
        std::optional<Key> key = keyOf(document, width);
        if (!key) return plainTextHeight(document, width);
        for (const Entry& entry : entries_) {
            if (entry.key == *key) return entry.height;
        }
        const qreal height = plainTextHeight(document, width);
        if (entries_.size() < kept) entries_.push_back({std::move(*key), height});
        else entries_[next_] = {std::move(*key), height};
        next_ = (next_ + 1) % kept;
        return height;
    }

private:
    struct Key {
        QString text;
        QFont font;
        qreal width;
        QTextOption::WrapMode wrap;
        QTextOption::Flags flags;
        qreal tabStop;
        qreal indentWidth;
        QTextFrameFormat frame;
        QTextBlockFormat block;
        bool operator==(const Key& other) const {
            return width == other.width && wrap == other.wrap && flags == other.flags && tabStop == other.tabStop &&
                   indentWidth == other.indentWidth && text == other.text && font == other.font &&
                   frame == other.frame && block == other.block;
        }
    };
    struct Entry {
        Key key;
        qreal height;
    };

    static std::optional<Key> keyOf(const QTextDocument& document, qreal width) {
        if (document.characterCount() > longestKept) return std::nullopt;
        const QTextBlockFormat block = document.begin().blockFormat();
        for (QTextBlock each = document.begin().next(); each.isValid(); each = each.next()) {
            if (each.blockFormat() != block) return std::nullopt;
        }
        const QTextOption option = document.defaultTextOption();
        return Key{document.toPlainText(), document.defaultFont(), width, option.wrapMode(), option.flags(),
                   option.tabStopDistance(), document.indentWidth(), document.rootFrame()->frameFormat(), block};
    }

    std::vector<Entry> entries_;
    std::size_t next_ = 0;
};

}  // namespace

void DataRowValue::setText(const QString& text) {
    if (toPlainText() == text) return;

    // Breaking at words first and anywhere when a word does not fit scans
    // to the word's end again for every line, so a value of thousands of
    // digits without a space lays out in quadratic time; such values break
    // anywhere straight away, which is where they would break anyway.
    constexpr qsizetype longWord = 256;
    setWordWrapMode(longestUnbrokenRun(text) > longWord ? QTextOption::WrapAnywhere
                                                        : QTextOption::WrapAtWordBoundaryOrAnywhere);
    setPlainText(text);
    // A mark over a capital reaches above the font's ascent, where the top
    // of the first line would cut it off ("I\u0305V\u0305" read as IV): a
    // text holding one gets room above its first line (set after the text,
    // which makes the document's frame anew).
    if (hasMarkAbove(text)) {
        QTextFrame* root = document()->rootFrame();
        QTextFrameFormat frame = root->frameFormat();
        frame.setTopMargin(std::ceil(fontMetrics().height() / 4.0));
        root->setFrameFormat(frame);
    }
    // The height is fixed at each resize; a new text at the same width may
    // need another number of lines, and no resize would come to say so.
    // Before the first layout the width is no real one: that resize comes.
    if (isVisible() && testAttribute(Qt::WA_Resized) && width() > 0) {
        const int wanted = heightForWidth(width());
        if (wanted != height()) setFixedHeight(wanted);
    }
    updateGeometry();
}

namespace {

MeasuredHeights& measuredHeights() {
    static MeasuredHeights heights;
    return heights;
}

}  // namespace

int DataRowValue::heightForWidth(int width) const {
    // A layout pass asks several times for the same width; laying out a long
    // value (thousands of binary digits) each time is what a keystroke
    // would wait for, so the answer is kept until the text, font or width
    // changes.
    const int revision = document()->revision();
    for (const std::optional<Measured>& kept : measured_) {
        if (kept && kept->width == width && kept->revision == revision && kept->font == font()) return kept->height;
    }
    // The widget lays its own document out at its own width; asking at
    // that width reads the layout already made. Any other width is measured
    // by laying the lines out alone, as the document would.
    const qreal laidOut = std::abs(document()->textWidth() - std::max(width, 1)) < 0.5
                              ? document()->size().height()
                              : measuredHeights().height(*document(), std::max(width, 1));
    const int height = std::max(static_cast<int>(std::ceil(laidOut)), fontMetrics().height());
    measured_[nextMeasured_] = Measured{width, revision, font(), height};
    nextMeasured_ = (nextMeasured_ + 1) % measured_.size();
    return height;
}

QSize DataRowValue::sizeHint() const {
    const int width = std::max(this->width(), 40);
    return {width, heightForWidth(width)};
}

QSize DataRowValue::minimumSizeHint() const { return {fontMetrics().averageCharWidth() * 4, fontMetrics().height()}; }

void DataRowValue::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    // A new width is a new number of lines: the row takes the new height.
    const int wanted = heightForWidth(width());
    if (wanted != height()) {
        setFixedHeight(wanted);
        updateGeometry();
    }
}

DataRow::DataRow(QString label, QString value, Layout layout, bool code, std::optional<QString> info, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), value_(std::move(value)), layout_(layout), code_(code),
      info_(std::move(info)), labelGroup_(new QWidget(this)), labelView_(new KeptLabel(labelGroup_)),
      valueView_(new DataRowValue(this)), copy_(new CopyButton(value_, true, label_, false, {}, this)),
      copyEffect_(new QGraphicsOpacityEffect(copy_)) {
    auto* group = new QHBoxLayout(labelGroup_);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(labelSpacing);
    labelView_->setTextFormat(Qt::PlainText);
    Type::apply(labelView_, Type::Style::callout);
    labelView_->setAccessibleName(label_);
    // The value is a Tab stop of its own (its text can be selected): a
    // screen reader reaching it says the row's label, then the value.
    valueView_->setAccessibleName(label_);
    if (layout_.isInline) group->addStretch(1);
    group->addWidget(labelView_, 0, Qt::AlignVCenter);
    if (info_) {
        infoView_ = new QLabel(labelGroup_);
        infoView_->setToolTip(*info_);
        infoView_->setAccessibleName(*info_);
        group->addWidget(infoView_, 0, Qt::AlignVCenter);
    }
    if (layout_.isInline) labelGroup_->setFixedWidth(static_cast<int>(layout_.labelWidth));
    else labelGroup_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    if (code_) valueView_->setFont(ChromeStyle::codeFont());
    else Type::apply(valueView_, Type::Style::callout);

    copy_->setLook(ChromeButton::Look::borderless);
    copyEffect_->setOpacity(0);
    copy_->setGraphicsEffect(copyEffect_);
    // Shown while it has the keyboard's focus too, or Tab would land on nothing.
    connect(qApp, &QApplication::focusChanged, this, [this] { copyEffect_->setOpacity(hovering_ || copy_->hasFocus() ? 1 : 0); });

    auto* valueLine = new QHBoxLayout;
    valueLine->setContentsMargins(0, 0, 0, 0);
    valueLine->setSpacing(spacing);
    valueLine->addWidget(valueView_, 1, Qt::AlignTop);
    valueLine->addWidget(copy_, 0, Qt::AlignTop);

    if (layout_.isInline) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(padding, padding, padding, padding);
        row->setSpacing(spacing);
        row->addWidget(labelGroup_, 0, Qt::AlignTop);
        row->addLayout(valueLine, 1);
    } else {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(padding, padding, padding, padding);
        column->setSpacing(labelSpacing);
        column->addWidget(labelGroup_, 0, Qt::AlignLeft);
        column->addLayout(valueLine);
    }
    setAttribute(Qt::WA_Hover);
    refresh();
}

QString DataRow::shownValue(const QString& value) {
    return value.isEmpty() ? emptyValue : ShownText::start(value, shownValueLimit);
}

void DataRow::setValue(const QString& value) {
    if (value_ == value) return;
    value_ = value;
    copy_->setCopyText(value_);
    refresh();
}

void DataRow::setInfo(const QString& info) {
    if (!infoView_ || info_ == info) return;
    info_ = info;
    infoView_->setToolTip(info);
    infoView_->setAccessibleName(info);
}

qreal DataRow::copyOpacity() const { return copyEffect_->opacity(); }

void DataRow::setHovering(bool hovering) {
    if (hovering_ == hovering) return;
    hovering_ = hovering;
    copyEffect_->setOpacity(hovering || copy_->hasFocus() ? 1 : 0);
    update();
}

void DataRow::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    setHovering(true);
}

void DataRow::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setHovering(false);
}

void DataRow::paintEvent(QPaintEvent*) {
    if (!hovering_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    fillRounded(painter, QRectF(rect()), cornerRadius, primary(this, hoverOpacity));
}

void DataRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) refresh();
}

void DataRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitLabel();
}

void DataRow::fitLabel() {
    // One line: a label wider than its column is cut short.
    int room = QWIDGETSIZE_MAX;
    if (layout_.isInline) {
        room = static_cast<int>(layout_.labelWidth);
        if (infoView_) room -= labelSpacing + infoView_->sizeHint().width();
    }
    // Rows are refitted at every resize; a label that fits is not shaped.
    const QString shown = vantrell::KeptText::elided(labelView_->font(), label_, Qt::ElideRight, std::max(room, 0));
    if (labelView_->text() != shown) labelView_->setText(shown);
}

void DataRow::refresh() {
    fitLabel();
    ChromeStyle::setTextColor(labelView_, themed(VantrellThemeToken::textSecondary, this));
    if (infoView_) {
        // The mark says there is more to read, so it is a graphic at 3:1:
        // in the label's secondary colour, as the tertiary one falls short.
        const int side = QFontMetrics(Type::font(Type::Style::footnote)).height();
        infoView_->setPixmap(vantrell::VantrellSymbols::pixmap(infoSymbol, side,
                                                               themed(VantrellThemeToken::textSecondary, this), {},
                                                               devicePixelRatioF()));
    }
    valueView_->setText(shownValue(value_));
    // Beside the value, the label comes down with the value's first line
    // when room is made above it for a mark over a capital.
    if (layout_.isInline) {
        const int above = static_cast<int>(valueView_->document()->rootFrame()->frameFormat().topMargin());
        if (QLayout* group = labelGroup_->layout(); group && group->contentsMargins().top() != above)
            group->setContentsMargins(0, above, 0, 0);
    }
    ChromeStyle::setTextColor(valueView_, value_.isEmpty() ? themed(VantrellThemeToken::textSecondary, this)
                                                           : ChromeStyle::textColor(this));
}

// ---------------------------------------------------------------------------
// Result card

namespace {

// A card's rows keep to its top where the card is taller than they need.
// The layout's own top alignment packs them by its size hint, which for
// rows that wrap is their height at the width they had: where the rows
// need more at the width they get (a card made narrower, a flow of badges
// that breaks into lines), they were squeezed into the hint's height and
// the last ones cut. These are packed by their height for the width.
class TopPackedColumn final : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;

    void setGeometry(const QRect& rect) override {
        const int needed = hasHeightForWidth() ? heightForWidth(rect.width()) : sizeHint().height();
        QVBoxLayout::setGeometry(QRect(rect.topLeft(), QSize(rect.width(), std::min(rect.height(), needed))));
    }
};

}  // namespace

ResultCard::ResultCard(QWidget* parent) : QWidget(parent), layout_(new TopPackedColumn(this)) {
    layout_->setContentsMargins(padding, padding, padding, padding);
    layout_->setSpacing(spacing);
    layout_->setAlignment(Qt::AlignLeft);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ResultCard::addWidget(QWidget* widget) { layout_->addWidget(widget); }

void ResultCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    // Both from kept pieces where the painter allows: the card's outline is
    // a path as large as the card, stroked at every switch.
    const QColor fill = primary(this, fillOpacity);
    if (!vantrell::drawRoundedFromPieces(painter, bounds, cornerRadius, fill))
        fillRounded(painter, bounds, cornerRadius, fill);
    // Stroked inside the edge: the half-width line sits within the bounds.
    const qreal inset = borderWidth / 2;
    const QRectF line = bounds.adjusted(inset, inset, -inset, -inset);
    QPen pen(ChromeStyle::hairline(this), borderWidth);
    if (vantrell::drawRoundedFromPieces(painter, line, cornerRadius - inset, pen)) return;
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(line, cornerRadius - inset, cornerRadius - inset);
}

// ---------------------------------------------------------------------------
// Disclosure section

DisclosureHeader::DisclosureHeader(QString title, std::optional<QString> detail, QWidget* parent)
    : QAbstractButton(parent), header_(new PaneHeader(std::move(title), std::move(detail), this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(chevronSide + 4, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(header_, 1);
    // The whole row is the button: the header's own parts take no clicks.
    header_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DisclosureHeader::setExpanded(bool expanded) {
    if (expanded_ == expanded) return;
    expanded_ = expanded;
    update();
}

QSize DisclosureHeader::sizeHint() const {
    const QSize header = header_->sizeHint();
    return {header.width() + chevronSide + 4, std::max(header.height(), chevronSide)};
}

void DisclosureHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap chevron = vantrell::VantrellSymbols::pixmap(chevronSymbol, chevronSide,
                                                              themed(VantrellThemeToken::textSecondary, this),
                                                              vantrell::VantrellSymbols::Weight::semibold,
                                                              devicePixelRatioF());
    const QPointF centre(chevronSide / 2.0, height() / 2.0);
    painter.translate(centre);
    painter.rotate(chevronRotation());
    painter.drawPixmap(QRectF(-chevronSide / 2.0, -chevronSide / 2.0, chevronSide, chevronSide), chevron,
                       QRectF(chevron.rect()));
    painter.resetTransform();
    if (hasFocus()) ChromeButtonStyle::paintFocusRing(painter, QRectF(rect()), this);
}

DisclosureSection::DisclosureSection(QString title, std::optional<QString> detail, std::function<bool()> isExpanded,
                                     std::function<void(bool)> setExpanded, std::function<QWidget*()> content,
                                     QWidget* parent)
    : QWidget(parent), isExpanded_(std::move(isExpanded)), setExpanded_(std::move(setExpanded)),
      build_(std::move(content)), layout_(new QVBoxLayout(this)),
      header_(new DisclosureHeader(title, std::move(detail), this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(spacing);
    layout_->setAlignment(Qt::AlignTop);
    layout_->addWidget(header_);
    header_->setAccessibleName(title);
    connect(header_, &QAbstractButton::clicked, this, [this] {
        setExpanded_(!isExpanded_());
        refresh();
    });
    refresh();
}

void DisclosureSection::setDetail(std::optional<QString> detail) { header_->paneHeader()->setDetail(std::move(detail)); }

QString DisclosureSection::accessibleValue(bool expanded) {
    return expanded ? QStringLiteral("Expanded") : QStringLiteral("Collapsed");
}

QString DisclosureSection::accessibleHint(bool expanded) {
    return expanded ? QStringLiteral("Hides the section") : QStringLiteral("Shows the section");
}

void DisclosureSection::refresh() {
    const bool expanded = isExpanded_();
    header_->setExpanded(expanded);
    header_->setAccessibleDescription(accessibleValue(expanded) + QStringLiteral(". ") + accessibleHint(expanded));
    if (expanded && !content_ && build_) {
        content_ = build_();
        if (content_) layout_->addWidget(content_);
    }
    if (content_) content_->setVisible(expanded);
}

// ---------------------------------------------------------------------------
// Quiet empty state

QuietEmptyState::QuietEmptyState(QString symbol, QString title, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), symbolView_(new QLabel(this)), titleView_(new KeptLabel(this)),
      actions_(new QHBoxLayout) {
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(symbolView_, 0, Qt::AlignHCenter);
    // Full width, text centred: a wrapping label placed with an alignment keeps
    // its one-line height and cuts off the second line.
    column->addWidget(titleView_);
    actions_->setContentsMargins(0, 0, 0, 0);
    actions_->setSpacing(actionSpacing);
    column->addLayout(actions_);
    column->setAlignment(actions_, Qt::AlignHCenter);
    column->addStretch(1);
    // A short well (a stacked pane at the smallest window) keeps the title
    // and the actions whole before the symbol.
    new ShortRoomCompaction(*this, *column, *symbolView_, {padding, spacing});

    symbolView_->setAlignment(Qt::AlignCenter);
    titleView_->setTextFormat(Qt::PlainText);
    titleView_->setText(title);
    titleView_->setWordWrap(true);
    titleView_->setAlignment(Qt::AlignCenter);
    Type::apply(titleView_, Type::Style::callout);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    refresh();
}

void QuietEmptyState::setSymbol(const QString& symbol) {
    if (symbol_ == symbol) return;
    symbol_ = symbol;
    refresh();
}

QString QuietEmptyState::title() const { return titleView_->text(); }

void QuietEmptyState::setTitle(const QString& title) { titleView_->setText(title); }

void QuietEmptyState::addAction(QWidget* action) {
    action->setFont(Type::font(Type::Style::callout));
    actions_->addWidget(action, 0, Qt::AlignVCenter);
}

void QuietEmptyState::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) refresh();
}

void QuietEmptyState::refresh() {
    // A picture above the words that say it all: decoration.
    LayoutIntent::markDecorative(symbolView_);
    symbolView_->setPixmap(vantrell::VantrellSymbols::pixmap(symbol_, symbolSide,
                                                            themed(VantrellThemeToken::textTertiary, this),
                                                            vantrell::VantrellSymbols::Weight::regular,
                                                            devicePixelRatioF()));
    ChromeStyle::setTextColor(titleView_, themed(VantrellThemeToken::textSecondary, this));
}

// ---------------------------------------------------------------------------
// Sample link

SampleLink::SampleLink(QString title, std::function<void()> action, QWidget* parent) : QAbstractButton(parent) {
    setText(title);
    setToolTip(help);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(Type::font(Type::Style::callout));
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
}

QSize SampleLink::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2, metrics.height()};
}

void SampleLink::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    hovering_ = true;
    update();
}

void SampleLink::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    hovering_ = false;
    update();
}

QColor SampleLink::textColor() const {
    // The accent itself, never its translucent tint (a background wash,
    // which over the window reads as plain grey text): the deep shade on a
    // light window, the light one on a dark window, brought to the contrast
    // body text needs against what the link stands on.
    const vantrell::VantrellAccent accent = vantrell::VantrellAccent::of(this);
    const QColor backdrop = palette().color(QPalette::Window);
    const bool darkBackdrop = ReadableColor::luminance(backdrop) < 0.18;
    QColor link = ReadableColor::against(darkBackdrop ? accent.light : accent.dark, backdrop);
    if (isDown()) link.setAlphaF(0.6f);
    // A link that cannot act now reads as such, as a disabled button does.
    if (!isEnabled()) link.setAlphaF(0.35f);
    return link;
}

void SampleLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont font = this->font();
    font.setUnderline(hovering_);
    painter.setFont(font);
    painter.setPen(textColor());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus()) ChromeButtonStyle::paintFocusRing(painter, QRectF(rect()), this);
}

}  // namespace tinkerdesk

#include "moc_ResultWidgets.cpp"
