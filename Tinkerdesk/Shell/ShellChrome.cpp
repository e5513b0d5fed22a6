/*
 * Turns a tool switch into what the window shows: the flags its toolbar reads, the title label and
 * the window title. The window calls update(), which stores the tool, model and suffix first,
 * signals changed flags, then sets the label at once and the window title through a timer. In
 * legacy mode the label is passed over and the window title is set directly. The label paints
 * itself and watches its top-level window, because its colours depend on whether that window is
 * active.
 */
#include "Tinkerdesk/Shell/ShellChrome.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <cmath>

#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/History/HistoryController.h"
#include "Tinkerdesk/Shell/ShellServices.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "VantrellUI/KeptText.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

ToolTitleLabel::ToolTitleLabel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumWidth(120);
    setFixedHeight(24);
}

void ToolTitleLabel::set(const QString& title, const QString& subtitle) {
    if (title == title_ && subtitle == subtitle_) return;
    title_ = title;
    subtitle_ = subtitle;
    setToolTip(title + QStringLiteral(" — ") + subtitle);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    update();
}

bool ToolTitleLabel::drawsActive() const {
    const QWidget* top = window();
    // A label that is its own top-level widget has no window to follow and counts as active.
    if (!top || top == this || top->isActiveWindow()) return true;
    // A window drawn only into a picture is never activated; it looks like
    // the front window when the snapshot asks for that.
    return top->testAttribute(Qt::WA_DontShowOnScreen) &&
           vantrell::VantrellDefaults::standard().boolValue(QStringLiteral("VantrellSnapshotsActive"));
}

void ToolTitleLabel::paintEvent(QPaintEvent*) {
    using vantrell::VantrellThemeColor::resolve;
    using vantrell::VantrellThemeToken;
    QPainter painter(this);
    // Drawn in the contents rectangle: its left margin is the toolbar's inset.
    const QRect room = contentsRect();
    painter.translate(room.left(), 0);
    const bool active = drawsActive();
    QFont titleFont = vantrell::VantrellType::font(vantrell::VantrellType::Style::headline);
    QFont subtitleFont = vantrell::VantrellType::font(vantrell::VantrellType::Style::subheadline);
    const QColor titleColor = resolve(active ? VantrellThemeToken::text : VantrellThemeToken::textTertiary, this);
    const QColor subtitleColor =
        resolve(active ? VantrellThemeToken::textSecondary : VantrellThemeToken::textTertiary, this);

    // One line, as high as a line of the regular body font, centred.
    const qreal lineHeight =
        std::ceil(QFontMetricsF(vantrell::VantrellType::font(vantrell::VantrellType::Style::body)).height());
    // Rounded down so that the line starts on a whole pixel: a height of 24 and a line of 17 leave
    // 3.5, which becomes 3.
    const qreal y = std::floor((height() - lineHeight) * 0.5);
    const QRectF line(0, y, room.width(), lineHeight);

    const QFontMetricsF titleMetrics(titleFont);
    // The title and subtitle are measured and laid out once: the label is
    // drawn again at every switch, and most switches go back to a tool shown
    // before.
    const qreal titleWidth = vantrell::KeptText::advance(titleFont, title_);
    // Centres the title's ascent and descent in the line: with a line of 17, ascent 12 and descent
    // 3 the baseline lies 13 below the top, leaving 1 free above and below. The subtitle is drawn
    // on this same baseline, so the two sizes align.
    const qreal baseline = line.top() + (lineHeight + titleMetrics.ascent() - titleMetrics.descent()) / 2;
    painter.setPen(titleColor);
    painter.setFont(titleFont);
    // A title that fills the room is elided and the subtitle dropped, so the width left for the
    // subtitle further down is above zero.
    if (titleWidth >= room.width()) {
        vantrell::KeptText::drawAt(painter, QPointF(0, baseline),
                                   vantrell::KeptText::elided(titleFont, title_, Qt::ElideRight, room.width()));
        return;
    }
    vantrell::KeptText::drawAt(painter, QPointF(0, baseline), title_);
    // The two spaces belong to the subtitle's run: they are measured in its font and count towards
    // the width it is elided to.
    const QString rest = QStringLiteral("  ") + subtitle_;
    painter.setPen(subtitleColor);
    painter.setFont(subtitleFont);
    vantrell::KeptText::drawAt(painter, QPointF(titleWidth, baseline),
                               vantrell::KeptText::elided(subtitleFont, rest, Qt::ElideRight, room.width() - titleWidth));
}

void ToolTitleLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The handle is null until the window has a native one; such a press goes on to the base
        // class like other buttons do.
        if (QWindow* handle = window()->windowHandle()) {
            handle->startSystemMove();
            event->accept();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

bool ToolTitleLabel::event(QEvent* event) {
    // ParentChange reaches the label only when it is moved itself; Show also catches an ancestor
    // that was put into a window later.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) watchWindow();
    return QWidget::event(event);
}

void ToolTitleLabel::watchWindow() {
    QWidget* top = window();
    if (top == this) top = nullptr;
    if (watched_ == top) return;
    // The filter must leave the old window before the new one is stored, or the label would go on
    // receiving its events. A destroyed window has already turned the pointer null.
    if (watched_) watched_->removeEventFilter(this);
    watched_ = top;
    if (top) top->installEventFilter(this);
}

bool ToolTitleLabel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watched_ && event->type() == QEvent::ActivationChange) update();
    return QWidget::eventFilter(watched, event);
}

ShellChrome::ShellChrome(QObject* parent) : QObject(parent) {
    pendingWindowTitle_.setSingleShot(true);
    pendingWindowTitle_.setInterval(windowTitleDelayMs);
    connect(&pendingWindowTitle_, &QTimer::timeout, this, &ShellChrome::applyWindowTitle);
}

void ShellChrome::openInNewWindow() {
    if (tool_ && openInNewWindow_) openInNewWindow_(*tool_);
}

void ShellChrome::showCommandBar() {
    if (showCommandBar_) showCommandBar_();
}

void ShellChrome::setTitleView(ToolTitleLabel* view) {
    titleView_ = view;
    // A label attached after a switch takes the present texts here instead of waiting for the next
    // update().
    if (view) view->set(wantedTitle(), ToolRouter::subtitle(tool_));
}

void ShellChrome::setWindow(QWidget* window) {
    window_ = window;
    applyWindowTitle();
}

AppModel* ShellChrome::states() const { return states_.get(); }

void ShellChrome::update(std::optional<Tool> tool, AppModel* states, const QString& suffix) {
    tool_ = tool;
    states_ = states;
    titleSuffix_ = suffix;
    const bool hasTool = tool.has_value();
    const bool canLoadSample = tool && sample(*tool).has_value();
    // Pack tools keep history only when they take an input.
    const bool hasHistory = tool && HistoryController::keepsHistory(*tool);
    // Compared before the fields are overwritten and signalled after all three are set, so a slot
    // reads flags that match each other and the new tool.
    const bool changed = hasTool != hasTool_ || canLoadSample != canLoadSample_ || hasHistory != hasHistory_;
    hasTool_ = hasTool;
    canLoadSample_ = canLoadSample;
    hasHistory_ = hasHistory;
    if (changed) emit flagsChanged();
    if (legacy_) {
        applyWindowTitle();
        return;
    }
    if (titleView_) titleView_->set(wantedTitle(), ToolRouter::subtitle(tool_));
    scheduleWindowTitle();
}

QString ShellChrome::wantedTitle() const { return ToolRouter::title(tool_) + titleSuffix_; }

// Starting a running timer restarts it, which joins a burst into one change: switches at 0, 100
// and 200 ms set the title at 450 ms. The text is worked out when the timer fires, so the last
// tool wins.
void ShellChrome::scheduleWindowTitle() { pendingWindowTitle_.start(); }

void ShellChrome::applyWindowTitle() {
    if (!window_) return;
    const QString wanted = wantedTitle();
    if (window_->windowTitle() != wanted) window_->setWindowTitle(wanted);
}

QString ShellChrome::link(bool includingInput) const {
    if (!tool_) return {};
    std::optional<QString> input;
    if (includingInput && states_) {
        const std::optional<QString> text = ToolInputRegistry::read(*states_, *tool_);
        // The limit counts UTF-8 bytes before percent-encoding, and 8000 itself is too many: 4000
        // two-byte characters are left out, 3999 go in. Input that is left out still gives a link
        // to the tool.
        if (text && !text->isEmpty() && text->toUtf8().size() < linkInputLimit) input = text;
    }
    return ShellServices::toolLink(*tool_, input);
}

bool ShellChrome::copyLink(bool includingInput) {
    const QString text = link(includingInput);
    if (text.isEmpty()) return false;
    return ShellServices::copyText(text, ShellServices::isSensitive(text));
}

void ShellChrome::loadSample() {
    // The call below needs its namespace: inside this method the plain name would find the member,
    // not the free function.
    if (!tool_ || !states_) return;
    // The screens' own loader, which also fills second inputs, modes and patterns.
    tinkerdesk::loadSample(*states_, *tool_);
}

}  // namespace tinkerdesk

#include "moc_ShellChrome.cpp"
