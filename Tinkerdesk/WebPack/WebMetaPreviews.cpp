/*
 * Draws the search result card and the social link card, each through one layoutAndPaint routine
 * that both measures and paints. Without a painter it returns the height, which heightForWidth and
 * the size hints give to the layout; from paintEvent it draws with the same fonts and gaps. The
 * two passes must stay in step, or text is cut at the bottom. The words come from WebMetaTagsText,
 * and a changed model refreshes the accessible name, the geometry and the pixels together.
 */
#include "Tinkerdesk/WebPack/WebMetaPreviews.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/WebPack/WebMetaTagsText.h"
#include "VantrellUI/SoftGlassTokens.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Text = WebMetaTagsText;
using vantrell::VantrellFontWeight;
using vantrell::VantrellThemeToken;
namespace ThemeColor = vantrell::VantrellThemeColor;

QFont sized(qreal size, VantrellFontWeight weight = VantrellFontWeight::regular) {
    return vantrell::SoftGlass::font(size, weight);
}

// Text wrapped within width on at most maxLines lines, the last one cut
// with an ellipsis when more remains; drawn when a painter is given.
// Returns the height used.
qreal textBlock(QPainter* painter, const QString& text, const QFont& font, const QColor& color, QPointF at,
                qreal width, int maxLines) {
    // Metrics come from the font alone, so measuring without a painter gives the same height as
    // painting. A width of zero or less takes no room: a search card 30 wide, less 16 of padding
    // on both sides, leaves −2.
    const QFontMetricsF metrics(font);
    if (width <= 0) return 0;
    if (painter) {
        painter->setFont(font);
        painter->setPen(color);
    }
    if (maxLines == 1) {
        if (painter)
            painter->drawText(QPointF(at.x(), at.y() + metrics.ascent()), metrics.elidedText(text, Qt::ElideRight, width));
        return metrics.height();
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    int lines = 0;
    while (lines < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        ++lines;
        // Text remains behind the last permitted line. With maxLines 2 and 100 characters, a
        // second line covering 40 to 79 ends at 80, below 100, so the text from 40 onward is
        // elided into that line.
        const bool last = lines == maxLines && line.textStart() + line.textLength() < text.size();
        if (painter) {
            if (last) {
                // The rest runs on to the end of the text, so the ellipsis falls where the width
                // ends and not at the word wrap; simplified() turns line breaks into spaces.
                const QString rest = text.mid(line.textStart()).simplified();
                painter->drawText(QPointF(at.x(), at.y() + y + metrics.ascent()),
                                  metrics.elidedText(rest, Qt::ElideRight, width));
            } else {
                painter->drawText(QPointF(at.x(), at.y() + y + metrics.ascent()),
                                  text.mid(line.textStart(), line.textLength()).trimmed());
            }
        }
        y += metrics.height();
    }
    layout.endLayout();
    return std::max<qreal>(y, lines == 0 ? metrics.height() : y);
}

void drawSymbol(QPainter& painter, const QString& symbol, const QRectF& box, const QColor& color,
                vantrell::VantrellSymbols::Weight weight = vantrell::VantrellSymbols::Weight::regular) {
    // A square fitted to the shorter side and centred in the box; the globe's box of 26 − 7 − 7
    // gives 12. The pixmap is drawn from its full pixel rectangle into that logical square, so a
    // dense screen does not make the symbol larger.
    const int size = static_cast<int>(std::round(std::min(box.width(), box.height())));
    const QPixmap pixmap = vantrell::VantrellSymbols::pixmap(symbol, size, color, weight, painter.device()->devicePixelRatioF());
    painter.drawPixmap(QRectF(box.center().x() - size / 2.0, box.center().y() - size / 2.0, size, size), pixmap,
                       QRectF(pixmap.rect()));
}

QColor withAlpha(QColor color, qreal alpha) {
    // Scales the alpha the colour already has: 0.5 with a factor of 0.08 gives 0.04.
    color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
    return color;
}

}  // namespace

QString plainToolTip(const QString& text) {
    // Empty text is passed through, because an empty string shows no tooltip, while an empty pair
    // of tags is no longer empty. The outer tag makes Qt read the rest as rich text, which turns
    // the escapes back into the characters as typed.
    if (text.isEmpty()) return text;
    return QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}

// --- Search result

WebSearchResultMock::WebSearchResultMock(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMaximumWidth(maxWidth);
    setAccessibleName(Text::searchAccessibleLabel(model_));
}

void WebSearchResultMock::setModel(const MetaTagsModel& model) {
    // An unchanged model ends here, so the screen can pass the model on at each refresh without a
    // new layout or repaint.
    if (model == model_) return;
    model_ = model;
    setAccessibleName(Text::searchAccessibleLabel(model_));
    updateGeometry();
    update();
}

int WebSearchResultMock::heightForWidth(int width) const {
    // Rounded up, since 120.3 cut to 120 would clip the lower edge. Widths above maxWidth are
    // measured at maxWidth, as paintEvent draws them.
    return static_cast<int>(std::ceil(layoutAndPaint(nullptr, std::min(width, maxWidth))));
}
QSize WebSearchResultMock::sizeHint() const { return {maxWidth, heightForWidth(maxWidth)}; }
QSize WebSearchResultMock::minimumSizeHint() const { return {200, heightForWidth(200)}; }

void WebSearchResultMock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    layoutAndPaint(&painter, std::min(width(), maxWidth));
}

qreal WebSearchResultMock::layoutAndPaint(QPainter* painter, qreal width) const {
    constexpr qreal padding = 16;
    const qreal inner = width - 2 * padding;
    // The card imitates a search page, which stays light in a dark window.
    const QColor primary = ThemeColor::color(VantrellThemeToken::text, false);
    const QColor secondary = ThemeColor::color(VantrellThemeToken::textSecondary, false);
    const QColor link = QColor::fromRgbF(0.1f, 0.05f, 0.67f);
    const QColor grey = QColor::fromRgbF(0.3f, 0.3f, 0.3f);

    const QFont siteFont = sized(13);
    const QFont addressFont = sized(11);
    const qreal siteBlock = QFontMetricsF(siteFont).height() + QFontMetricsF(addressFont).height();
    const qreal rowHeight = std::max<qreal>(26, siteBlock);
    const QFont titleFont = sized(19);
    const QFont descriptionFont = sized(13);
    const qreal titleHeight = QFontMetricsF(titleFont).height();
    const qreal descriptionHeight =
        textBlock(nullptr, Text::searchDescription(model_), descriptionFont, grey, {}, inner, 2);
    // The steps of y further down repeat this sum, so a change to a gap here needs the same change
    // there.
    const qreal height = padding + rowHeight + 4 + titleHeight + 4 + descriptionHeight + padding;
    if (!painter) return height;

    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    painter->drawRoundedRect(QRectF(0, 0, width, height), 6, 6);

    qreal y = padding;
    const QRectF circle(padding, y + (rowHeight - 26) / 2, 26, 26);
    painter->setBrush(withAlpha(primary, 0.08));
    painter->drawEllipse(circle);
    drawSymbol(*painter, QStringLiteral("globe"), circle.adjusted(7, 7, -7, -7), secondary);
    const qreal textX = padding + 26 + 8;
    const qreal textWidth = inner - 26 - 8;
    const qreal siteY = y + (rowHeight - siteBlock) / 2;
    textBlock(painter, Text::searchSiteLine(model_), siteFont, primary, {textX, siteY}, textWidth, 1);
    textBlock(painter, Text::searchAddressLine(model_), addressFont, secondary,
              {textX, siteY + QFontMetricsF(siteFont).height()}, textWidth, 1);
    y += rowHeight + 4;
    textBlock(painter, Text::searchTitle(model_), titleFont, link, {padding, y}, inner, 1);
    y += titleHeight + 4;
    textBlock(painter, Text::searchDescription(model_), descriptionFont, grey, {padding, y}, inner, 2);
    return height;
}

// --- Social card

WebSocialCardMock::WebSocialCardMock(bool twitter, QWidget* parent) : QWidget(parent), twitter_(twitter) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMaximumWidth(maxWidth);
    refreshAccessibility();
}

void WebSocialCardMock::setModel(const MetaTagsModel& model) {
    if (model == model_) return;
    model_ = model;
    refreshAccessibility();
    updateGeometry();
    update();
}

void WebSocialCardMock::setTwitter(bool twitter) {
    if (twitter == twitter_) return;
    twitter_ = twitter;
    refreshAccessibility();
    // The kind decides the layout and which texts appear, so the height can change as well as the
    // look.
    updateGeometry();
    update();
}

void WebSocialCardMock::refreshAccessibility() {
    setAccessibleName(Text::socialAccessibleLabel(model_, twitter_));
}

QRectF WebSocialCardMock::imageArea(qreal width) const {
    // The summary image is a fixed square that ignores the width; the large one keeps a 1.91 to 1
    // shape, so 480 wide gives about 251 high.
    if (Text::usesSummaryLayout(model_, twitter_)) return {0, 0, 110, 110};
    return {0, 0, width, width / 1.91};
}

int WebSocialCardMock::heightForWidth(int width) const {
    return static_cast<int>(std::ceil(layoutAndPaint(nullptr, std::min(width, maxWidth))));
}
QSize WebSocialCardMock::sizeHint() const { return {maxWidth, heightForWidth(maxWidth)}; }
QSize WebSocialCardMock::minimumSizeHint() const { return {220, heightForWidth(220)}; }

bool WebSocialCardMock::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The card is drawn from the widget's top left corner, so the mouse position and the image
        // area share one origin. The width is capped as in paintEvent, to test the area that was
        // drawn.
        if (imageArea(std::min(width(), maxWidth)).contains(help->pos()))
            QToolTip::showText(help->globalPos(), plainToolTip(Text::imageTooltip(model_)), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void WebSocialCardMock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    layoutAndPaint(&painter, std::min(width(), maxWidth));
}

qreal WebSocialCardMock::layoutAndPaint(QPainter* painter, qreal width) const {
    constexpr qreal padding = 12;
    const bool summary = Text::usesSummaryLayout(model_, twitter_);
    const QColor primary = ChromeStyle::themed(VantrellThemeToken::text, this);
    const QColor secondary = ChromeStyle::themed(VantrellThemeToken::textSecondary, this);
    const QColor tertiary = ChromeStyle::themed(VantrellThemeToken::textTertiary, this);
    const QRectF image = imageArea(width);

    // The list of blocks is built once and walked twice, for measuring and for painting, so both
    // walks see the same texts, fonts and line limits.
    struct Block {
        QString text;
        QFont font;
        QColor color;
        int lines;
    };
    std::vector<Block> blocks;
    if (summary) {
        blocks.push_back({Text::host(model_), sized(12), secondary, 1});
        blocks.push_back({Text::socialTitle(model_), sized(14, VantrellFontWeight::semibold), primary, 2});
        blocks.push_back({QString::fromStdString(model_.description), sized(13), secondary, 2});
    } else {
        if (!twitter_) blocks.push_back({Text::host(model_).toUpper(), sized(11), secondary, 1});
        blocks.push_back({Text::socialTitle(model_), sized(15, VantrellFontWeight::semibold), primary, 2});
        if (!twitter_ && !model_.description.empty())
            blocks.push_back({QString::fromStdString(model_.description), sized(13), secondary, 1});
        if (twitter_) blocks.push_back({Text::fromLine(model_), sized(12), secondary, 1});
    }
    // The summary puts the text right of the image: at 480 wide it starts at 110 + 12 = 122 and
    // has 480 − 110 − 24 = 346 left. The large card puts it below, 456 wide.
    const qreal textX = summary ? image.width() + padding : padding;
    const qreal textWidth = summary ? width - image.width() - 2 * padding : width - 2 * padding;
    qreal textHeight = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Gaps lie between blocks, not after the last: heights 15, 36 and 17 add up to 72.
        if (i > 0) textHeight += 2;
        textHeight += textBlock(nullptr, blocks[i].text, blocks[i].font, blocks[i].color, {}, textWidth, blocks[i].lines);
    }
    // In the summary, image and text share the height and the taller wins: text of 70 leaves 110,
    // text of 100 makes 124. In the large card they stack.
    const qreal height = summary ? std::max(image.height(), textHeight + 2 * padding)
                                 : image.height() + textHeight + 2 * padding;
    if (!painter) return height;

    const qreal radius = twitter_ ? 12 : 6;
    const QRectF card(0, 0, width, height);
    QPainterPath shape;
    shape.addRoundedRect(card, radius, radius);
    // The clip rounds the corners of the fills below. It is undone before the border is drawn,
    // which would otherwise be cut by the same edge.
    painter->save();
    painter->setClipPath(shape);
    painter->fillRect(card, ChromeStyle::textBackground(this));

    // Image area: a tint, the symbol over the address's last component, and
    // the theme colour's strip along its top.
    painter->fillRect(image, withAlpha(primary, 0.06));
    const QFont captionFont = vantrell::VantrellType::font(vantrell::VantrellType::Style::monoSmall);
    const qreal captionHeight = QFontMetricsF(captionFont).height();
    const qreal columnHeight = 22 + 4 + captionHeight;
    const qreal top = image.center().y() - columnHeight / 2;
    drawSymbol(*painter, Text::imageSymbol(model_), QRectF(image.center().x() - 11, top, 22, 22), tertiary);
    const QString caption = Text::imageCaption(model_);
    const QFontMetricsF captionMetrics(captionFont);
    // Cut in the middle, which keeps the start of a file name and its extension readable. The
    // lower bound keeps a narrow image from asking for a negative width.
    const QString shown = captionMetrics.elidedText(caption, Qt::ElideMiddle, std::max<qreal>(0, image.width() - 16));
    painter->setFont(captionFont);
    painter->setPen(secondary);
    painter->drawText(QRectF(image.left() + 8, top + 26, image.width() - 16, captionHeight), Qt::AlignHCenter | Qt::AlignTop, shown);
    if (const auto strip = Text::themeStripColor(model_.themeColor))
        painter->fillRect(QRectF(image.left(), image.top(), image.width(), 3), *strip);

    // Text shorter than the summary card is centred: 70 in a card of 110 starts at 20. Under a
    // large image it starts one padding below.
    qreal y = summary ? (height - textHeight) / 2 : image.height() + padding;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i > 0) y += 2;
        y += textBlock(painter, blocks[i].text, blocks[i].font, blocks[i].color, {textX, y}, textWidth, blocks[i].lines);
    }
    painter->restore();

    QPen border(ChromeStyle::hairline(vantrell::VantrellEnvironment::isDark(this)));
    border.setWidthF(1);
    painter->setPen(border);
    painter->setBrush(Qt::NoBrush);
    // Inset by half the pen's width, so the line lies wholly inside the widget; the radius shrinks
    // by the same amount to stay parallel to the card's edge.
    painter->drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    return height;
}

}  // namespace tinkerdesk

#include "moc_WebMetaPreviews.cpp"
