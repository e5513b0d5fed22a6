/*
 * Builds the welcome window's content and drives its paging. OnboardingView stacks a welcome page
 * and a shortcuts page above a footer, and footer clicks and key actions lead to showPage, which
 * brings the stack, dots, buttons and key bindings to the same page index before it fades the new
 * page in. The shortcuts page works on state that outlives it: the clipboard switch reads and
 * writes the standard defaults, and the restore button resets the shared global shortcut. A
 * recorder factory has to be set before that page is constructed, because the constructor reads it
 * once. Finishing is left to the callback given to the view.
 */
#include "Tinkerdesk/Onboarding/OnboardingView.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ThemedPixmap.h"
#include "Tinkerdesk/Integrations/GlobalShortcuts.h"
#include "Tinkerdesk/Foundation/AppIdentity.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Type = vantrell::VantrellType;
using Action = vantrell::VantrellOnboardingPager::Action;

namespace {

// The defaults key behind the clipboard switch. ShortcutsPage reads it, writes it and filters
// change signals by it, so all three must use the same string.
const QString clipboardDetectionKey = QStringLiteral("clipboardDetection");
// The name GlobalShortcuts knows this shortcut by. Default lookup, stored lookup, reset and the
// recorder factory all receive it.
const QString quickPanelName = QStringLiteral("quickPanel");
// The page area is 640 - 2 * 48 = 544 wide inside its insets, so a 440 column leaves 52 on each
// side.
constexpr int highlightsWidth = 440;

QString native(const QKeySequence& keys) { return keys.toString(QKeySequence::NativeText); }

// Gives an empty string when there is no default combination, so callers can insert the result
// without testing for one.
QString quickPanelDefaultKeys() {
    const auto combination = GlobalShortcuts::defaultShortcut(quickPanelName);
    return combination ? native(QKeySequence(*combination)) : QString();
}

// Plain text is forced because a QLabel otherwise guesses the format, and text that looks like
// markup would be rendered as such.
QLabel* label(const QString& text, Type::Style style, bool secondary, bool wraps, QWidget* parent) {
    auto* result = new QLabel(text, parent);
    result->setTextFormat(Qt::PlainText);
    Type::apply(result, style);
    if (secondary) HintForeground::apply(result);
    result->setWordWrap(wraps);
    return result;
}

// An accent symbol of the title-2 size, `width` wide, silent for screen readers.
QLabel* symbolLabel(const QString& symbol, int width, QWidget* parent) {
    auto* icon = new QLabel(parent);
    // The symbol is drawn slightly larger than the text size it goes with: a title-2 size of 17
    // would give a side of 19.
    const int side = qRound(Type::spec(Type::Style::title2).size) + 2;
    // The label is given a drawing function, not a finished pixmap. Accent and pixel ratio are
    // read from the label inside it, so each run uses their current values.
    ThemedPixmap::keep(icon, [symbol, side](const QLabel* label) {
        return vantrell::VantrellSymbols::pixmap(
            symbol, side, vantrell::VantrellStyle::symbolColor(vantrell::VantrellAccent::of(label).solid(), label),
            vantrell::VantrellSymbols::Weight::regular, label->devicePixelRatioF());
    });
    icon->setFixedWidth(width);
    icon->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    icon->setAccessibleName({});
    // Clicks on the symbol pass through to the widget beneath it.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    return icon;
}

// A group-box row: icon, title over subtitle, then the control after a
// flexible space.
QGroupBox* groupRow(const QString& symbol, const QString& title, const QString& subtitle, QWidget* control,
                    QWidget* extra, QWidget* parent) {
    // Adding the control and the extra widget to this box's layout makes the box their parent,
    // whatever parent they were created with. The texts take the stretch, so the controls keep
    // their own width at the trailing edge.
    auto* box = new QGroupBox(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(12);
    row->addWidget(symbolLabel(symbol, 28, box), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(label(title, Type::Style::headline, false, false, box));
    texts->addWidget(label(subtitle, Type::Style::callout, true, true, box));
    row->addLayout(texts, 1);
    row->addWidget(control, 0, Qt::AlignVCenter);
    // The extra widget is optional; the clipboard row passes null.
    if (extra) row->addWidget(extra, 0, Qt::AlignVCenter);
    return box;
}

// A one-pixel hairline across the window.
class Divider final : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The colour is looked up at each paint and not stored, so a repaint after a theme change
        // picks up the new one.
        painter.fillRect(rect(), ChromeStyle::hairline(this));
    }
};

// Holds the one factory for the process. As a function-local static it is built on first use, so
// setting it does not depend on the order of static initialisation. It is returned by reference so
// that setRecorderFactory can assign to it, and it stays empty until then.
ShortcutsPage::RecorderFactory& recorderFactory() {
    static ShortcutsPage::RecorderFactory factory;
    return factory;
}

}  // namespace

namespace OnboardingText {

QString quickPanelHighlight(const QString& keys) {
    return QStringLiteral("Press %1 in any app to run the best tool on your clipboard.").arg(keys);
}
QString quickPanelSubtitle() {
    return QStringLiteral("Runs the best tool on your clipboard. %1 copies the result.")
        .arg(native(QKeySequence(Qt::Key_Return)));
}
QString clipboardSubtitle() {
    return QStringLiteral("Reads the clipboard on this computer when you switch to Tinkerdesk. %1 checks on demand.")
        .arg(native(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)));
}
QString numberedToolsNote() {
    // The two-argument arg fills both markers in one pass, so key text put in for %1 is not
    // searched for markers again.
    return QStringLiteral("%1\u2026%2 open the first nine tools; Help \u25B8 Keyboard Shortcuts lists the rest.")
        .arg(native(QKeySequence(Qt::CTRL | Qt::Key_1)), native(QKeySequence(Qt::CTRL | Qt::Key_9)));
}
QString restoreToolTip(const QString& keys) { return QStringLiteral("Restore the default shortcut (%1)").arg(keys); }
QString restoreAccessibleName(const QString& spoken) {
    return QStringLiteral("Restore default shortcut, %1").arg(spoken);
}
QString pageLabel(int current, int count) { return QStringLiteral("Page %1 of %2").arg(current).arg(count); }

// Splits the text into modifiers and a final key, then joins the spoken words with hyphens.
// "Ctrl+Shift+K" is cut at its last plus into "Ctrl+Shift" and "K" and becomes "Control-Shift-K".
// A text without a plus is treated as the key alone.
QString spokenKeys(const QString& nativeText) {
    QStringList words;
    // "Ctrl++" ends in the plus key itself.
    QString rest = nativeText;
    QString key;
    if (rest.endsWith(QStringLiteral("++"))) {
        key = QStringLiteral("+");
        // Drops the separator together with the key: "Ctrl++" leaves "Ctrl", and the result is
        // "Control-Plus".
        rest.chop(2);
    } else {
        const qsizetype last = rest.lastIndexOf(QLatin1Char('+'));
        key = last < 0 ? rest : rest.mid(last + 1);
        rest = last < 0 ? QString() : rest.left(last);
    }
    // Skipping empty parts matters for a key without modifiers: splitting the empty rest of "F5"
    // would otherwise add a blank word and give "-F5".
    for (const QString& modifier : rest.split(QLatin1Char('+'), Qt::SkipEmptyParts))
        words << (modifier == QLatin1String("Ctrl") ? QStringLiteral("Control") : modifier);
    // Punctuation and short names that need a word when read aloud. The whole key has to match, so
    // "Ctrl+," becomes "Control-comma" while a key not listed here, such as "K", keeps its own
    // text.
    static const QList<std::pair<QString, QString>> names = {
        {QStringLiteral("+"), QStringLiteral("Plus")},   {QStringLiteral("-"), QStringLiteral("Minus")},
        {QStringLiteral(","), QStringLiteral("comma")},  {QStringLiteral("/"), QStringLiteral("slash")},
        {QStringLiteral("Esc"), QStringLiteral("Escape")}, {QStringLiteral("."), QStringLiteral("period")},
    };
    QString spokenKey = key;
    for (const auto& [glyph, name] : names)
        if (key == glyph) spokenKey = name;
    words << spokenKey;
    return words.join(QLatin1Char('-'));
}

}  // namespace OnboardingText

namespace OnboardingLayout {
int pageChangeDuration(bool reduceMotion) { return reduceMotion ? reducedPageChange : pageChange; }
}  // namespace OnboardingLayout

PageTitle::PageTitle(const QString& title, const QString& subtitle, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    QLabel* heading = label(title, Type::Style::largeTitle, false, false, this);
    heading->setObjectName(QStringLiteral("pageTitle"));
    layout->addWidget(heading);
    layout->addWidget(label(subtitle, Type::Style::body, true, true, this));
}

Highlight::Highlight(const QString& symbol, const QString& title, const QString& text, QWidget* parent)
    : QWidget(parent), title_(title) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(symbolLabel(symbol, 30, this), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(label(title, Type::Style::headline, false, false, this));
    texts->addWidget(label(text, Type::Style::body, true, true, this));
    row->addLayout(texts, 1);
    // One element for screen readers: both texts together.
    setAccessibleName(title + QStringLiteral(", ") + text);
    setFocusPolicy(Qt::NoFocus);
}

// A negative count becomes 0, which sizeHint and the paint loop both treat as no dots. The current
// index is kept as given.
PageDots::PageDots(int count, int current, QWidget* parent)
    : QWidget(parent), count_(std::max(count, 0)), current_(current) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Called although current_ is already set, because this also gives the widget its accessible
    // name from the start. It reads count_, which the initialiser list has filled by now.
    setCurrent(current);
}

void PageDots::setCurrent(int current) {
    current_ = current;
    // The index counts from 0 and the spoken label from 1: index 0 of 2 reads "Page 1 of 2".
    setAccessibleName(OnboardingText::pageLabel(current_ + 1, count_));
    update();
}

// Dots are 7 wide with gaps of 8, and there is one gap fewer than dots: two dots need 2 * 7 + 1 *
// 8 = 22. The test for zero keeps the gap term from going negative.
QSize PageDots::sizeHint() const { return {count_ > 0 ? count_ * 7 + (count_ - 1) * 8 : 0, 7}; }

void PageDots::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The current page's dot tells where the reader is: a graphic at 3:1.
    const QColor accent = vantrell::VantrellStyle::symbolColor(vantrell::VantrellAccent::of(this).solid(), this);
    QColor other = HintForeground::color(this);
    // Scales the alpha the hint colour already has instead of replacing it, so a colour at 0.6 is
    // drawn at 0.21.
    other.setAlphaF(other.alphaF() * 0.35);
    const qreal top = (height() - 7) / 2.0;
    // The step of 15 is one dot plus one gap and must agree with sizeHint: two dots start at 0 and
    // 15, and the second ends at 22. An index outside the range leaves every dot in the dimmer
    // colour.
    for (int index = 0; index < count_; ++index) {
        painter.setBrush(index == current_ ? accent : other);
        painter.drawEllipse(QRectF(index * 15.0, top, 7, 7));
    }
}

WelcomePage::WelcomePage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("appIcon"));
    // The size is in logical pixels and the ratio asks for matching detail: at a ratio of 2 the
    // icon is requested at 176 physical pixels and still shown at 88.
    icon->setPixmap(AppIdentity::applicationIcon().pixmap(QSize(88, 88), devicePixelRatioF()));
    icon->setFixedSize(88, 88);
    icon->setScaledContents(true);
    icon->setAccessibleName({});
    layout->addWidget(icon, 0, Qt::AlignHCenter);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(4);
    QLabel* title = label(OnboardingText::welcomeTitle, Type::Style::largeTitle, false, false, this);
    title->setAlignment(Qt::AlignHCenter);
    heading->addWidget(title);
    QLabel* subtitle = label(OnboardingText::welcomeSubtitle, Type::Style::body, true, false, this);
    subtitle->setAlignment(Qt::AlignHCenter);
    heading->addWidget(subtitle);
    layout->addLayout(heading);

    auto* highlights = new QWidget(this);
    highlights->setFixedWidth(highlightsWidth);
    auto* list = new QVBoxLayout(highlights);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(12);
    // The title's number comes from the tool catalogue, so it follows the catalogue when tools are
    // added or removed.
    list->addWidget(new Highlight(QStringLiteral("square.grid.2x2"),
                                  QString::number(allTools().size()) + OnboardingText::toolsSuffix,
                                  OnboardingText::toolsText, highlights));
    list->addWidget(new Highlight(QStringLiteral("doc.on.clipboard"), OnboardingText::clipboardTitle,
                                  OnboardingText::clipboardText, highlights));
    // Names the default combination, whereas the text fallback on the shortcuts page shows the
    // stored one.
    list->addWidget(new Highlight(QStringLiteral("bolt"), OnboardingText::quickPanelTitle,
                                  OnboardingText::quickPanelHighlight(quickPanelDefaultKeys()), highlights));
    // Centred by stretches, not an alignment, so the wrapped texts get the
    // height their width needs.
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(highlights);
    centred->addStretch(1);
    layout->addLayout(centred);
    layout->addStretch(1);
}

// Affects only pages constructed afterwards; a page that already exists keeps the recorder it was
// built with.
void ShortcutsPage::setRecorderFactory(RecorderFactory factory) { recorderFactory() = std::move(factory); }

ShortcutsPage::ShortcutsPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(new PageTitle(OnboardingText::shortcutsTitle, OnboardingText::shortcutsSubtitle, this));

    if (const auto& factory = recorderFactory()) recorder_ = factory(quickPanelName, this);
    // Reached both when no factory is set and when the factory returned null, so recorder_ is
    // never null from here on.
    if (!recorder_) {
        const auto combination = GlobalShortcuts::shortcutIn(vantrell::VantrellDefaults::standard(), quickPanelName);
        auto* shown = new QLabel(combination ? native(QKeySequence(*combination)) : QStringLiteral("Not set"), this);
        shown->setTextFormat(Qt::PlainText);
        shown->setObjectName(QStringLiteral("quickPanelShortcut"));
        recorder_ = shown;
    }
    recorder_->setAccessibleName(OnboardingText::recorderLabel);

    restore_ = new QToolButton(this);
    restore_->setObjectName(QStringLiteral("restoreQuickPanel"));
    restore_->setAutoRaise(true);
    // Drawn again at each change of theme, so a dark one does not keep the light one's ink.
    ThemedPixmap::keepIcon(restore_, [](const QAbstractButton* button) {
        return vantrell::VantrellSymbols::icon(QStringLiteral("arrow.counterclockwise"), HintForeground::color(button));
    });
    const QString keys = quickPanelDefaultKeys();
    restore_->setToolTip(OnboardingText::restoreToolTip(keys));
    restore_->setAccessibleName(OnboardingText::restoreAccessibleName(OnboardingText::spokenKeys(keys)));
    // A guarded pointer, which turns null if the recorder is destroyed before the button is
    // clicked.
    QPointer<QWidget> shownRecorder = recorder_;
    connect(restore_, &QToolButton::clicked, this, [shownRecorder] {
        GlobalShortcuts::shared().resetToDefault(quickPanelName);
        // Only a QLabel has its text replaced here. For any other widget, as for a null pointer,
        // the cast gives null and the click just resets the shortcut.
        if (auto* shown = qobject_cast<QLabel*>(shownRecorder.data())) shown->setText(quickPanelDefaultKeys());
    });
    layout->addWidget(groupRow(QStringLiteral("bolt.fill"), OnboardingText::quickPanelTitle,
                               OnboardingText::quickPanelSubtitle(), recorder_, restore_, this));

    clipboard_ = new QCheckBox(this);
    clipboard_->setObjectName(QStringLiteral("clipboardSuggestions"));
    clipboard_->setAccessibleName(OnboardingText::clipboardSwitchLabel);
    clipboard_->setToolTip(OnboardingText::clipboardTitle);
    vantrell::VantrellDefaults& defaults = vantrell::VantrellDefaults::standard();
    // Set before toggled is connected, so showing the stored value does not write it back.
    clipboard_->setChecked(defaults.boolValue(clipboardDetectionKey));
    // The capture refers to the object that standard() returned, not to the local name, so it
    // stays valid after the constructor as long as that object lives.
    connect(clipboard_, &QCheckBox::toggled, this,
            [&defaults](bool on) { defaults.setValue(clipboardDetectionKey, on); });
    // Bound both ways: a change made elsewhere shows here.
    connect(&defaults, &vantrell::VantrellDefaults::valueChanged, clipboard_, [this, &defaults](const QString& key) {
        if (key != clipboardDetectionKey) return;
        const bool on = defaults.boolValue(clipboardDetectionKey);
        // Ends the round trip of the user's own click: the switch already matches the value that
        // the click stored.
        if (clipboard_->isChecked() == on) return;
        // Without the blocker, setChecked would emit toggled and write the value that was just
        // read back into the defaults.
        const QSignalBlocker blocker(clipboard_);
        clipboard_->setChecked(on);
    });
    layout->addWidget(groupRow(QStringLiteral("doc.on.clipboard"), OnboardingText::clipboardTitle,
                               OnboardingText::clipboardSubtitle(), clipboard_, nullptr, this));

    layout->addWidget(label(OnboardingText::numberedToolsNote(), Type::Style::callout, true, true, this));
    layout->addStretch(1);
}

// The callback may be empty; both places that finish test it before calling.
OnboardingView::OnboardingView(std::function<void()> onFinish, QWidget* parent)
    : QWidget(parent), onFinish_(std::move(onFinish)) {
    setObjectName(QStringLiteral("onboarding"));
    setFixedSize(OnboardingLayout::width, OnboardingLayout::height);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* pageArea = new QWidget(this);
    pageArea->setObjectName(QStringLiteral("onboardingPages"));
    // The insets sit around the stack, which gives each page all of its room.
    auto* inset = new QVBoxLayout(pageArea);
    inset->setContentsMargins(48, 28, 48, 0);
    auto* stack = new QWidget(pageArea);
    inset->addWidget(stack);
    pages_ = new QStackedLayout(stack);
    // The order of these calls defines the page indexes, and their number must equal
    // OnboardingLayout::pageCount, which the paging limits and the dots rely on.
    pages_->addWidget(new WelcomePage(stack));
    pages_->addWidget(new ShortcutsPage(stack));
    fade_ = new QGraphicsOpacityEffect(pageArea);
    fade_->setOpacity(1);
    // The effect is enabled only during a page change. At rest the pages paint directly, without
    // the detour through an offscreen image that an active effect needs.
    fade_->setEnabled(false);
    pageArea->setGraphicsEffect(fade_);
    root->addWidget(pageArea, 1);

    root->addWidget(new Divider(this));

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(24, 16, 24, 16);
    footer->setSpacing(12);
    dots_ = new PageDots(OnboardingLayout::pageCount, 0, this);
    footer->addWidget(dots_, 0, Qt::AlignVCenter);
    footer->addStretch(1);
    back_ = new QPushButton(OnboardingText::back, this);
    back_->setObjectName(QStringLiteral("onboardingBack"));
    // An auto-default button becomes the dialog's default while it has focus, so this keeps Return
    // with the forward button.
    back_->setAutoDefault(false);
    forward_ = new QPushButton(OnboardingText::continueTitle, this);
    forward_->setObjectName(QStringLiteral("onboardingForward"));
    for (QPushButton* button : {back_, forward_}) {
        button->setMinimumHeight(30);
        button->setMinimumWidth(96);
        footer->addWidget(button);
    }
    root->addLayout(footer);

    connect(back_, &QPushButton::clicked, this, [this] { perform(Action::back); });
    connect(forward_, &QPushButton::clicked, this, [this] {
        // The last page has to be handled here, since perform ignores a next action there.
        if (page_ >= OnboardingLayout::pageCount - 1) {
            if (onFinish_) onFinish_();
        } else {
            perform(Action::next);
        }
    });
    // Runs last because showPage touches the stack, the dots and both buttons. The first page
    // appears without a fade.
    showPage(0, false);
}

QWidget* OnboardingView::currentPage() const { return pages_->currentWidget(); }

// The single entry for paging by button or key. Moves past either end do nothing, so a back action
// on page 0 leaves everything as it is, while finish and dismiss both end in the callback.
void OnboardingView::perform(Action action) {
    const int count = OnboardingLayout::pageCount;
    const int page = vantrell::VantrellOnboardingPager::clamp(page_, count);
    switch (action) {
    case Action::back:
        if (page > 0) showPage(page - 1, true);
        break;
    case Action::next:
        if (page < count - 1) showPage(page + 1, true);
        break;
    case Action::finish:
    case Action::dismiss:
        if (onFinish_) onFinish_();
        break;
    case Action::none:
        break;
    }
}

void OnboardingView::showPage(int page, bool animated) {
    page_ = page;
    const bool last = page_ >= OnboardingLayout::pageCount - 1;
    // The stack switches at once, so the old page is gone before the animation starts and only the
    // new one fades.
    pages_->setCurrentIndex(page_);
    dots_->setCurrent(page_);
    back_->setVisible(page_ >= 1);
    forward_->setText(last ? OnboardingText::getStarted : OnboardingText::continueTitle);
    forward_->setDefault(true);
    forward_->setAutoDefault(true);
    // The keys follow the page; Escape finishes.
    vantrell::vantrellOnboardingKeys(this, page_, OnboardingLayout::pageCount, true, true,
                                     [this](Action action) { perform(action); });
    if (!animated) return;
    // The new page comes in inside one ease-in-out, shorter under reduce motion.
    lastDuration_ = OnboardingLayout::pageChangeDuration(vantrell::VantrellAccessibility::reduceMotion());
    // A quick second page change would otherwise leave two animations setting the same opacity.
    // Stopping one early does not emit finished, so the effect is not switched off by the old
    // animation.
    if (animation_) animation_->stop();
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(lastDuration_);
    // The curve starts and ends gently: a quarter of the way through, 50 of 200 ms, the opacity is
    // 2 * 0.25 * 0.25 = 0.125.
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    // Opacity goes to 0 before the effect is enabled, so the fade starts from an invisible page.
    fade_->setOpacity(0);
    fade_->setEnabled(true);
    connect(animation, &QVariantAnimation::valueChanged, fade_,
            [this](const QVariant& value) { fade_->setOpacity(value.toDouble()); });
    // Leaves the page fully opaque and turns the effect off again until the next change.
    connect(animation, &QVariantAnimation::finished, fade_, [this] {
        fade_->setOpacity(1);
        fade_->setEnabled(false);
    });
    // The animation deletes itself when it stops, and the QPointer then turns null, so the next
    // page change finds either a running animation or nothing.
    animation_ = animation;
    // Started after the connections are made, so the first values and the finish both reach the
    // effect.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace tinkerdesk

#include "moc_OnboardingView.cpp"
