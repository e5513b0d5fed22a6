/*
 * Shows one fetched response as a column: a status row, a box of headers, a redirect notice and
 * the body. setReceived stores the shared response, converts its preview text, rebuilds the header
 * list and calls refresh, which copies the rest into widgets the constructor made. Presses on the
 * headers and Follow buttons leave as signals, and the new state comes back through setShowHeaders
 * or setReceived. Header names carry their colour inside the label's HTML, so a change of theme
 * needs rebuildHeaders as well as refresh. The small widget classes at the top do their own
 * painting and sizing.
 */
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/JSONFormatter/JSONFetchResponseView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/JSONFormatter/JSONEmptyStateView.h"
#include "Tinkerdesk/JSONFormatter/JSONFetchModel.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;

using ChromeStyle::themed;

using ChromeStyle::isRestyle;


// The status dot: a filled circle, decorative (the status line says it).
class StatusDot final : public QWidget {
public:
    explicit StatusDot(QWidget* parent) : QWidget(parent) {
        setFixedSize(JSONFetchResponseView::dotSide, JSONFetchResponseView::dotSide);
        ChromeAccessibility::hide(this);
        // The status text beside it says what the colour does.
        LayoutIntent::markDecorative(this);
    }
    // Returns early on an equal colour, so a refresh that changes nothing costs no repaint.
    void setColor(const QColor& color) {
        if (color == color_) return;
        color_ = color;
        update();
    }
    const QColor& color() const { return color_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    QColor color_;
};

// The headers' well: the primary colour at 4 % under rounded corners.
class HeadersWell final : public QScrollArea {
public:
    // The content follows the viewport's width and there is no horizontal bar, so long values have
    // to wrap and the height is what varies. The Maximum policy makes the hint's height a ceiling,
    // and minimumSizeHint returns the same height as a floor, so the layout gives the box the
    // height it asks for.
    explicit HeadersWell(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        viewport()->setAutoFillBackground(false);
        setMaximumHeight(JSONFetchResponseView::headersMaximumHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    }

    // The height is the content's, capped at headersMaximumHeight: rows that need 60 pixels give
    // 60, rows that need 300 give 112 and the vertical bar scrolls the rest. Without content the
    // height is 0.
    QSize sizeHint() const override {
        const QWidget* content = widget();
        int height = 0;
        if (content) {
            // Long values wrap, so the rows' height depends on the width.
            const int width = viewport()->width() > 0 ? viewport()->width() : QScrollArea::sizeHint().width();
            height = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
        }
        return {QScrollArea::sizeHint().width(), std::min(height, JSONFetchResponseView::headersMaximumHeight)};
    }
    // As tall as the rows, up to the maximum; the scroll bars' own minimum
    // would make a short list taller than it is.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    // The event carries the viewport's size, so a vertical bar that appears and narrows the
    // viewport counts as a new width too. A change of height alone asks for nothing, which keeps
    // one relayout from setting off the next.
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        // A new width wraps the values anew, which changes the height wanted.
        if (event->size().width() != event->oldSize().width()) updateGeometry();
    }

    void paintEvent(QPaintEvent* event) override {
        {
            // A scroll area's paint events are for its viewport, so the painter opens there. The
            // inner block ends it before the base handler runs, because a widget takes one active
            // painter at a time.
            QPainter painter(viewport());
            painter.setRenderHint(QPainter::Antialiasing);
            QColor fill = themed(VantrellThemeToken::text, this);
            fill.setAlphaF(static_cast<float>(JSONFetchResponseView::headersFillOpacity));
            QPainterPath path;
            path.addRoundedRect(QRectF(viewport()->rect()), JSONFetchResponseView::headersCornerRadius,
                                JSONFetchResponseView::headersCornerRadius);
            painter.fillPath(path, fill);
        }
        QScrollArea::paintEvent(event);
    }
};

// A chrome button that is only its title ("Follow"): the chrome wash and
// border, no symbol.
class TitleButton final : public ChromeButton {
public:
    TitleButton(const QString& title, QWidget* parent) : ChromeButton(QString(), parent) {
        setTitle(title);
        setShowsTitle(true);
        setAccessibleName(title);
    }

    // Each side is the larger of what the text needs and minimumSide, so a very short title still
    // gives a button that is easy to hit. The padding counts twice, once for each edge.
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {std::max(metrics.horizontalAdvance(title()) + 2 * ChromeButtonStyle::horizontalPadding,
                         ChromeButtonStyle::minimumSide),
                std::max(metrics.height(), ChromeButtonStyle::minimumSide)};
    }
    // The same as the hint, so in a narrow row the elided label beside the button gives way and
    // the title stays whole.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        ChromeButtonStyle::paintBackground(painter, rect(), this, isEnabled(), isDown(), isHovering());
        painter.setPen(ChromeButtonStyle::foreground(this, isEnabled()));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, title());
    }
};

// Header names and values come from the server and end up in a rich text label. Without this step
// an angle bracket or ampersand in them would be read as markup instead of being shown.
QString escaped(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

}  // namespace

// --- Elided label

JSONFetchElidedLabel::JSONFetchElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), mode_(mode) {
    // Plain text keeps a URL or message from being read as markup. Wrapping is off because elide
    // does the fitting to one line.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// full_ has to be set first, since sizeHint measures it and elide shortens it. updateGeometry
// tells the layout that the wanted width has changed; elide fits the text to the present width,
// and resizeEvent repeats that if the layout grants another.
void JSONFetchElidedLabel::setFullText(const QString& text) {
    full_ = text;
    // Assistive technologies read the whole text, not the shortened one.
    setAccessibleName(text);
    updateGeometry();
    elide();
}

void JSONFetchElidedLabel::setElideMode(Qt::TextElideMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    elide();
}

// Measures full_ and not the shown text. Otherwise a label once shortened would ask for just its
// shortened width and never grow back. Text 180 pixels wide asks for 182; the 2 spare pixels leave
// room for rounding.
QSize JSONFetchElidedLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(full_) + 2, metrics.height()};
}

// A width of 0 lets the layout squeeze the label as far as it must; a plain QLabel would hold out
// for the width of its text.
QSize JSONFetchElidedLabel::minimumSizeHint() const { return {0, QFontMetrics(font()).height()}; }

void JSONFetchElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

// How many characters fit depends on the font, so a new font needs a new fit even at the same
// width.
void JSONFetchElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) elide();
}

// Starts from full_ each time, not from text(), so characters cut at a narrow width return at a
// wider one.
void JSONFetchElidedLabel::elide() {
    // A line break in the text would make a second line; the label shows one.
    QString line = full_;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    setText(QFontMetrics(font()).elidedText(line, mode_, std::max(0, width())));
}

// --- Response view

JSONFetchResponseView::JSONFetchResponseView(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);

    // Status row: a container whose children are read one by one.
    auto* statusRow = new QWidget(this);
    auto* status = new QHBoxLayout(statusRow);
    status->setContentsMargins(0, 0, 0, 0);
    status->setSpacing(rowSpacing);
    auto* statusLead = new QHBoxLayout;
    statusLead->setSpacing(4);
    dot_ = new StatusDot(statusRow);
    statusLabel_ = new QLabel(statusRow);
    statusLabel_->setTextFormat(Qt::PlainText);
    Type::apply(statusLabel_, Type::spec(Type::Style::subheadline)
                                  .withWeight(vantrell::VantrellFontWeight::semibold)
                                  .tabular(true));
    statusLead->addWidget(dot_, 0, Qt::AlignVCenter);
    statusLead->addWidget(statusLabel_, 0, Qt::AlignVCenter);
    status->addLayout(statusLead);
    timingLabel_ = new QLabel(statusRow);
    timingLabel_->setTextFormat(Qt::PlainText);
    Type::apply(timingLabel_, Type::Style::subheadline, true);
    status->addWidget(timingLabel_, 0, Qt::AlignVCenter);
    // The stretch pushes the two buttons to the right edge. The fixed spacing after it remains as
    // a gap when the row is so narrow that the stretch shrinks to nothing.
    status->addStretch(1);
    status->addSpacing(rowSpacing);
    headersButton_ = new ChromeButton(QStringLiteral("chevron.right"), statusRow);
    headersButton_->setShowsTitle(true);
    // The click is passed on and nothing changes here yet: the arrow and the box follow once
    // setShowHeaders brings the new state back.
    connect(headersButton_, &QAbstractButton::clicked, this, &JSONFetchResponseView::toggleHeadersRequested);
    status->addWidget(headersButton_, 0, Qt::AlignVCenter);
    copyButton_ = new CopyButton(QString(), true, QStringLiteral("response body"), false, {}, statusRow);
    status->addWidget(copyButton_, 0, Qt::AlignVCenter);
    column->addWidget(statusRow);

    // Headers, listed while the sheet asks for them.
    headersBox_ = new HeadersWell(this);
    headersText_ = new QLabel;
    // Rich text is needed for the coloured names that rebuildHeaders writes, which is why header
    // text must go through escaped first.
    headersText_->setTextFormat(Qt::RichText);
    headersText_->setWordWrap(true);
    headersText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    headersText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    headersText_->setContentsMargins(headersInset, headersInset, headersInset, headersInset);
    headersText_->setAccessibleName(QStringLiteral("Response headers"));
    Type::apply(headersText_, Type::Style::monoSmall);
    headersText_->setAutoFillBackground(false);
    headersBox_->setWidget(headersText_);
    headersBox_->hide();
    column->addWidget(headersBox_);

    // Redirect notice.
    redirectRow_ = new QWidget(this);
    auto* redirect = new QHBoxLayout(redirectRow_);
    redirect->setContentsMargins(0, 0, 0, 0);
    redirect->setSpacing(rowSpacing);
    redirectSymbol_ = new QLabel(redirectRow_);
    ChromeAccessibility::hide(redirectSymbol_);
    redirect->addWidget(redirectSymbol_, 0, Qt::AlignVCenter);
    redirectLabel_ = new JSONFetchElidedLabel(Qt::ElideMiddle, redirectRow_);
    Type::apply(redirectLabel_, Type::Style::monoSmall);
    // The stretch factor gives the label the width the other items leave, and it elides in the
    // middle, so the start and the end of the text both stay readable.
    redirect->addWidget(redirectLabel_, 1, Qt::AlignVCenter);
    redirect->addSpacing(rowSpacing);
    followButton_ = new TitleButton(QStringLiteral("Follow"), redirectRow_);
    connect(followButton_, &QAbstractButton::clicked, this, &JSONFetchResponseView::followRequested);
    redirect->addWidget(followButton_, 0, Qt::AlignVCenter);
    redirectRow_->hide();
    column->addWidget(redirectRow_);

    // Body: the read-only editor, or a placeholder where there is nothing
    // to read.
    body_ = new QStackedWidget(this);
    CodeEditorConfig config;
    config.isEditable = false;
    config.fontSize = 12;
    config.axLabel = QStringLiteral("Response body");
    config.language = SyntaxLanguage::plain;
    config.lineNumbers = false;
    config.wrap = true;
    config.isPrimaryOutput = false;
    // The editor reads its text from preview_ through the first function, and the second drops
    // writes. preview_ must therefore be up to date before the editor is told to refresh or
    // update.
    editor_ = new CodeEditor(TextBinding{[this] { return preview_; }, [](const QString&) {}}, config);
    // This page has to stay at index 0 and the placeholder's at index 1, because refresh and
    // showsBodyEditor use those numbers.
    body_->addWidget(new EditorBox(editor_));
    placeholderHolder_ = new QWidget;
    auto* holder = new QVBoxLayout(placeholderHolder_);
    holder->setContentsMargins(0, 0, 0, 0);
    body_->addWidget(new EditorBox(placeholderHolder_));
    column->addWidget(body_, 1);

    // Has to come last: refresh uses the widget pointers, which have no value until they are
    // assigned above. received_ is still null, so this first call takes the empty path.
    refresh();
}

JSONFetchResponseView::~JSONFetchResponseView() = default;

void JSONFetchResponseView::setReceived(std::shared_ptr<const JSONFetchReceived> received) {
    // Compares pointers, not contents. The sheet hands over its current response on each refresh
    // in the received phase, and the same object then costs nothing; another object with equal
    // contents is shown anew.
    if (received == received_) return;
    received_ = std::move(received);
    preview_ = received_ ? QString::fromStdString(received_->preview) : QString();
    rebuildHeaders();
    refresh();
}

void JSONFetchResponseView::setShowHeaders(bool shown) {
    if (shown == showHeaders_) return;
    showHeaders_ = shown;
    refresh();
}

// Null until a response without an editor body has been shown. After that the last placeholder
// stays available even while the editor is in front, so showsBodyEditor is the test for which one
// is visible.
QWidget* JSONFetchResponseView::bodyPlaceholder() const { return placeholder_; }

bool JSONFetchResponseView::showsBodyEditor() const { return body_->currentIndex() == 0; }

// dot_ is declared as a plain QWidget because StatusDot is local to this source file. The
// constructor assigns nothing but a StatusDot to it, which the cast relies on.
QColor JSONFetchResponseView::dotColor() const { return static_cast<StatusDot*>(dot_)->color(); }

void JSONFetchResponseView::rebuildHeaders() {
    if (!received_) {
        headersText_->clear();
        return;
    }
    // One paragraph per header, the name and ": " in the secondary colour,
    // the value exactly as received.
    const QString secondary = themed(VantrellThemeToken::textSecondary, this).name(QColor::HexArgb);
    QString html;
    const auto& headers = received_->response.headers;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        // Space goes between rows and not after the last one: three headers get 2, 2 and 0 pixels
        // below them.
        const int below = i + 1 < headers.size() ? headerRowSpacing : 0;
        // The three texts go in with one arg call, which replaces its markers in a single pass.
        // With chained calls, a header name that contains something like %1 would itself be taken
        // for a marker and swallow the value.
        html += QStringLiteral("<p style=\"margin-top:0; margin-bottom:%1px; white-space:pre-wrap\">"
                               "<span style=\"color:%2\">%3: </span>%4</p>")
                    .arg(below)
                    .arg(secondary, escaped(headers[i].first), escaped(headers[i].second));
    }
    headersText_->setText(html);
    // The new text changes the height the box wants, and the layout has to be told before it asks
    // sizeHint again.
    headersBox_->updateGeometry();
}

void JSONFetchResponseView::replacePlaceholder(const QString& message) {
    // placeholder_ is tested as well because placeholderMessage_ starts empty: an empty first
    // message would match it and no placeholder would be made.
    if (placeholder_ && message == placeholderMessage_) return;
    // The placeholder's message is fixed when it is made; a new response
    // with another message gets a new one.
    delete placeholder_;
    placeholderMessage_ = message;
    placeholder_ = new JSONEmptyStateView(QStringLiteral("doc"), message, {}, placeholderHolder_);
    placeholderHolder_->layout()->addWidget(placeholder_);
}

// The theme colour and the redirect symbol are set before the null test, so they follow a change
// of appearance with or without a response.
void JSONFetchResponseView::refresh() {
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    ChromeStyle::setTextColor(timingLabel_, themed(VantrellThemeToken::textSecondary, this));
    redirectSymbol_->setPixmap(vantrell::VantrellSymbols::pixmap(QStringLiteral("arrow.uturn.right"), 14,
                                                                 ChromeStyle::systemOrange(dark),
                                                                 vantrell::VantrellSymbols::Weight::medium,
                                                                 devicePixelRatioF()));
    if (!received_) {
        statusLabel_->clear();
        timingLabel_->clear();
        headersButton_->setTitle(QString());
        copyButton_->setCopyText(QString());
        headersBox_->hide();
        redirectRow_->hide();
        // Emptied before the editor refreshes, so that its binding reads the empty text and the
        // old body does not stay on screen.
        preview_.clear();
        editor_->refresh();
        body_->setCurrentIndex(0);
        return;
    }
    const JSONFetchReceived& received = *received_;

    QColor dot;
    switch (received.statusTone()) {
    case JSONFetchReceived::StatusTone::success: dot = ChromeStyle::systemGreen(dark); break;
    case JSONFetchReceived::StatusTone::redirect: dot = ChromeStyle::systemOrange(dark); break;
    case JSONFetchReceived::StatusTone::failure: dot = ChromeStyle::systemRed(dark); break;
    }
    static_cast<StatusDot*>(dot_)->setColor(dot);
    statusLabel_->setText(QString::fromStdString(received.statusLine()));
    timingLabel_->setText(QString::fromStdString(received.timingAndSize()));

    // Title and tool tip are set first because the accessible name and description below are read
    // back from the button.
    headersButton_->setTitle(QString::fromStdString(received.headersButtonTitle()));
    headersButton_->setSymbol(showHeaders_ ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
    headersButton_->setToolTip(QString::fromStdString(JSONFetchReceived::headersButtonHelp(showHeaders_)));
    headersButton_->setAccessibleName(headersButton_->title());
    headersButton_->setAccessibleDescription(headersButton_->toolTip());
    copyButton_->setCopyText(QString::fromStdString(received.copyText()));
    headersBox_->setVisible(showHeaders_);

    // A present redirectText must come with a present redirectLocation, which is dereferenced
    // here. The label may shorten its text, so the tool tip holds the whole target.
    if (const auto text = received.redirectText()) {
        const QString target = QString::fromStdString(received.redirectLocation()->text());
        redirectLabel_->setFullText(QString::fromStdString(*text));
        redirectLabel_->setToolTip(target);
        followButton_->setToolTip(QString::fromStdString(received.followHelp().value_or(std::string())));
        redirectRow_->show();
    } else {
        redirectRow_->hide();
    }

    if (received.bodyKind() == JSONFetchReceived::BodyKind::editor) {
        // Starts from the editor's present config and changes the language alone, so the read-only
        // and wrapping choices made in the constructor are kept.
        CodeEditorConfig config = editor_->config();
        config.language = received.isJSON ? SyntaxLanguage::json : SyntaxLanguage::plain;
        editor_->update(config);
        body_->setCurrentIndex(0);
    } else {
        replacePlaceholder(QString::fromStdString(received.bodyPlaceholder()));
        body_->setCurrentIndex(1);
    }
}

void JSONFetchResponseView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (isRestyle(event)) {
        // Both calls cope with a null response, so a restyle may arrive before the first response
        // does.
        rebuildHeaders();
        refresh();
    }
}

}  // namespace tinkerdesk

#include "moc_JSONFetchResponseView.cpp"
