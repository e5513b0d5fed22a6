#include "Tinkerdesk/Chrome/StatusLine.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ErrorPlace.h"
#include "Tinkerdesk/Chrome/KeptLabel.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Foundation/PartVisibility.h"
#include "VantrellUI/KeptText.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

StatusLineContent statusLineContent(const StatusLineValues& values) {
    StatusLineContent content;
    if (values.error && !pointsAtPlace(*values.error)) {
        content.kind = StatusLineContent::Kind::error;
        content.text = QString::fromStdString(values.error->message);
        content.accessibleLabel = QStringLiteral("Error: ") + content.text;
    } else if (values.error) {
        const auto& error = *values.error;
        content.kind = StatusLineContent::Kind::locatedError;
        content.location = QStringLiteral("Ln %1, Col %2").arg(error.line).arg(error.column);
        content.text = QString::fromStdString(error.message);
        content.accessibleLabel =
            QStringLiteral("Error at line %1, column %2: %3").arg(error.line).arg(error.column).arg(content.text);
    } else if (values.errorText) {
        content.kind = StatusLineContent::Kind::error;
        content.text = *values.errorText;
        content.accessibleLabel = QStringLiteral("Error: ") + *values.errorText;
    } else if (values.ok) {
        content.kind = StatusLineContent::Kind::success;
        content.text = *values.ok;
        content.accessibleLabel = *values.ok;
    }
    return content;
}

namespace {

// A label whose sizes are kept for the process by everything QLabel
// measures from. The error message is selectable, so QLabel lays it out in
// a text document, twice at each size query, at each width the layouts
// try, on every new screen; a screen that opens on an error measured the
// same text at the same widths at every switch. The sizes kept are the
// ones QLabel gave, so the label takes them as it did.
class KeptSizesLabel final : public QLabel {
public:
    using QLabel::QLabel;

    QSize sizeHint() const override {
        return kept(Query::hint, 0, [this] { return QLabel::sizeHint(); });
    }
    QSize minimumSizeHint() const override {
        return kept(Query::minimum, 0, [this] { return QLabel::minimumSizeHint(); });
    }
    int heightForWidth(int width) const override {
        return kept(Query::height, width, [this, width] { return QSize(0, QLabel::heightForWidth(width)); }).height();
    }

private:
    enum class Query : quint8 { hint, minimum, height };

    struct Key {
        Query query = Query::hint;
        int width = 0;
        QString text;
        QFont font;
        qreal dpi = 0;
        int flags = 0;
        int format = 0;
        int interaction = 0;
        int margin = 0;
        int indent = 0;
        QMargins contents;
        QSize minimum;
        QSize maximum;

        bool operator==(const Key& other) const {
            return query == other.query && width == other.width && flags == other.flags && format == other.format &&
                   interaction == other.interaction && margin == other.margin && indent == other.indent &&
                   contents == other.contents && minimum == other.minimum && maximum == other.maximum &&
                   dpi == other.dpi && text == other.text && font == other.font;
        }
        friend size_t qHash(const Key& key, size_t seed = 0) noexcept {
            return qHashMulti(seed, static_cast<int>(key.query), key.width, key.text, key.font, key.flags,
                              key.minimum.width(), key.maximum.width());
        }
    };

    // One store for every query: each measure is a lambda of its own type,
    // and a store inside the template would be one per query.
    static QHash<Key, QSize>& keptSizes() {
        static QHash<Key, QSize> sizes;
        return sizes;
    }

    template <typename Measure>
    QSize kept(Query query, int width, Measure measure) const {
        // Only a label drawing its text alone is told apart by these.
        if (!pixmap().isNull() || !picture().isNull() || movie() || buddy() || frameWidth() != 0 ||
            style()->inherits("QStyleSheetStyle"))
            return measure();
        ensurePolished();
        QHash<Key, QSize>& sizes = keptSizes();
        Key key{query,
                width,
                text(),
                font(),
                QFontMetricsF(font(), this).fontDpi(),
                static_cast<int>(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0),
                static_cast<int>(textFormat()),
                static_cast<int>(textInteractionFlags()),
                margin(),
                indent(),
                contentsMargins(),
                minimumSize(),
                maximumSize()};
        if (const auto found = sizes.constFind(key); found != sizes.constEnd()) return *found;
        if (sizes.size() >= 512) sizes.clear();
        const QSize size = measure();
        sizes.insert(std::move(key), size);
        return size;
    }
};

}  // namespace

// One line of text cut at the tail with an ellipsis when the room is short;
// it asks for its whole width but accepts any less.
class ElidingLabel final : public QWidget {
public:
    using QWidget::QWidget;

    void setText(const QString& text) {
        text_ = text;
        updateGeometry();
        update();
    }
    const QString& text() const { return text_; }
    // Measured once per font and text, however often the status row is
    // laid out and drawn.
    QString shownText() const { return vantrell::KeptText::elided(font(), text_, Qt::ElideRight, width()); }

    QSize sizeHint() const override {
        return {vantrell::KeptText::roundedAdvance(font(), text_), fontMetrics().height()};
    }
    QSize minimumSizeHint() const override { return {0, fontMetrics().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        vantrell::KeptText::draw(painter, rect(), Qt::AlignVCenter | Qt::AlignLeft, shownText());
    }

private:
    QString text_;
};

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
    vantrell::VantrellType::apply(this, vantrell::VantrellType::Style::subheadline, true);
    setMinimumHeight(minimumLineHeight);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addStretch(0);
    refresh();
}

namespace {

// The parts' places in the row, the stretch before the hint among them.
enum Slot { iconSlot, locationSlot, messageSlot, successSlot, stretchSlot, trailingSlot };

}  // namespace

void StatusLine::place(QWidget* part, int slot) {
    int index = 0;
    const QWidget* before[] = {icon_, location_, message_, success_};
    for (int i = 0; i < slot && i < stretchSlot; ++i)
        if (before[i]) ++index;
    if (slot > stretchSlot) index = layout()->count();
    auto* row = static_cast<QHBoxLayout*>(layout());
    const int stretch = slot == messageSlot || slot == successSlot ? 1 : 0;
    row->insertWidget(index, part, stretch);
}

void StatusLine::makeNeededParts() {
    // The parts keep the empty accessible names they are made with: naming
    // one, even with nothing, has Qt make and cache its accessibility
    // interface at once, with or without a screen reader.
    using Kind = StatusLineContent::Kind;
    const bool isError = content_.kind == Kind::locatedError || content_.kind == Kind::error;
    if (content_.kind != Kind::none && !icon_) {
        icon_ = new QLabel(this);
        place(icon_, iconSlot);
    }
    if (content_.kind == Kind::locatedError && !location_) {
        location_ = new KeptLabel(this);
        QFont semibold = font();
        semibold.setWeight(QFont::DemiBold);
        location_->setFont(semibold);
        location_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        place(location_, locationSlot);
    }
    if (isError && !message_) {
        message_ = new KeptSizesLabel(this);
        message_->setWordWrap(true);
        message_->setTextFormat(Qt::PlainText);
        message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        message_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Two lines at most; the tooltip and the accessible label carry the rest.
        message_->setMaximumHeight(2 * message_->fontMetrics().lineSpacing());
        place(message_, messageSlot);
    }
    if (content_.kind == Kind::success && !success_) {
        success_ = new ElidingLabel(this);
        success_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        place(success_, successSlot);
    }
    if (values_.trailing && !trailing_) {
        trailing_ = new KeptLabel(this);
        trailing_->setTextFormat(Qt::PlainText);
        trailing_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        place(trailing_, trailingSlot);
    }
}

void StatusLine::setValues(StatusLineValues values) {
    values_ = std::move(values);
    refresh();
}

void StatusLine::refresh() {
    content_ = statusLineContent(values_);
    setAccessibleName(content_.accessibleLabel);
    setToolTip({});
    makeNeededParts();

    using Kind = StatusLineContent::Kind;
    const bool isError = content_.kind == Kind::locatedError || content_.kind == Kind::error;
    if (icon_) PartVisibility::setShown(icon_, content_.kind != Kind::none);
    if (location_) {
        PartVisibility::setShown(location_, content_.kind == Kind::locatedError);
        location_->setText(content_.location);
    }
    if (message_) {
        PartVisibility::setShown(message_, isError);
        message_->setText(isError ? content_.text : QString());
        message_->setToolTip(isError ? content_.text : QString());
    }
    if (success_) {
        PartVisibility::setShown(success_, content_.kind == Kind::success);
        success_->setText(content_.kind == Kind::success ? content_.text : QString());
        success_->setToolTip(success_->text());
    }
    if (trailing_) {
        trailing_->setText(values_.trailing.value_or(QString()));
        trailing_->setToolTip(trailing_->text());
    }
    refreshColors();
    fitTrailing();
}

void StatusLine::refreshColors() {
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    refreshIcon();
    const auto recolor = [](QWidget* part, const QColor& color) {
        if (!part) return;
        QPalette palette = part->palette();
        palette.setColor(QPalette::WindowText, color);
        part->setPalette(palette);
    };
    recolor(location_, ReadableColor::against(ChromeStyle::systemRed(dark), ChromeStyle::windowBackground(dark)));
    recolor(message_, ChromeStyle::textColor(this));
    recolor(success_, vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textSecondary, this));
    // The chrome's quiet hint colour; stronger under increased contrast.
    recolor(trailing_, HintForeground::color(this));
}

void StatusLine::refreshIcon() {
    using Kind = StatusLineContent::Kind;
    if (content_.kind == Kind::none || !icon_) return;
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    const bool success = content_.kind == Kind::success;
    const int side = fontMetrics().ascent();
    // The mark alone tells success from failure, so as a graphic it needs
    // 3:1 against the window, which the system green and red miss; and as
    // it is drawn, since its thin strokes at the text's size cover few
    // pixels wholly (a red at 3:1 drew at 2.2:1): the colour is taken on
    // until the drawn mark stands there.
    const QColor status = success ? ChromeStyle::systemGreen(dark) : ChromeStyle::systemRed(dark);
    const QColor ground = ChromeStyle::windowBackground(dark);
    const QString symbol = success ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("exclamationmark.triangle.fill");
    QPixmap pixmap;
    for (double aim = 3.0; aim <= 21; aim += 0.5) {
        pixmap = vantrell::VantrellSymbols::pixmap(symbol, side, ReadableColor::against(status, ground, aim),
                                                   vantrell::VantrellSymbols::Weight::regular, devicePixelRatioF());
        if (ReadableColor::drawnContrast(pixmap, ground) >= 3.0) break;
    }
    icon_->setPixmap(pixmap);
    icon_->setFixedSize(side, side);
}

int StatusLine::mainIdealWidth() const {
    int width = 0;
    int items = 0;
    // A part not hidden by hand shows with the line, even before the line shows.
    const auto shown = [](const QWidget* part) {
        return part && !(part->isHidden() && part->testAttribute(Qt::WA_WState_ExplicitShowHide));
    };
    for (const QWidget* item : {static_cast<const QWidget*>(icon_), static_cast<const QWidget*>(location_)}) {
        if (shown(item)) {
            width += item->sizeHint().width();
            ++items;
        }
    }
    if (shown(message_)) {
        width += vantrell::KeptText::roundedAdvance(message_->font(), message_->text());
        ++items;
    }
    if (shown(success_)) {
        width += success_->sizeHint().width();
        ++items;
    }
    return width + spacing * std::max(0, items - 1);
}

void StatusLine::fitTrailing() {
    if (!trailing_) return;
    if (!values_.trailing) {
        trailing_->setVisible(false);
        return;
    }
    // The main slot takes its room first; the hint shows whole or not at all.
    const int main = mainIdealWidth();
    const int needed = (main > 0 ? main + spacing : 0) + trailing_->sizeHint().width();
    trailing_->setVisible(needed <= width());
}

bool StatusLine::isTrailingShown() const { return trailing_ && trailing_->isVisibleTo(this); }

void StatusLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitTrailing();
}

void StatusLine::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange) {
        // A new theme or appearance (or a new place in another window): the
        // children's colours are ours to renew; what they say stays.
        refreshColors();
    }
}

}  // namespace tinkerdesk

#include "moc_StatusLine.cpp"
