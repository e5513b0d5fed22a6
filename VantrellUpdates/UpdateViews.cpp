/*
 * Builds the menu items, the announcement row and the settings section over one updater. The
 * pieces share a pattern: create the widgets, connect them to the updater, then call refresh()
 * once by hand for the starting state. After that the updater's change signals lead back to
 * refresh(), which reads the current values again instead of taking them from the signal. User
 * actions go the other way, straight to the updater, and their effect comes back through those
 * same signals. The updater is held by reference or bare pointer, so it has to outlive what is
 * built here.
 */
#include "VantrellUpdates/UpdateViews.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "TinkerdeskKit/Platform/TimeZone.h"
#include "VantrellUI/VantrellComponents.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"
#include "VantrellUpdates/UpdatesText.h"
#include "VantrellUpdates/VantrellUpdater.h"

namespace vantrell::updates {

namespace {

// Every published property of the updater, into one refresh.
template <typename Receiver>
void follow(VantrellUpdater& updater, Receiver* receiver, void (Receiver::*refresh)()) {
    // The receiver is also the connection's context object, so Qt drops these connections when it
    // is destroyed and refresh() can't run on a dead object. The lambda takes no arguments, which
    // lets one callable serve signals whatever they carry.
    const auto call = [receiver, refresh] { (receiver->*refresh)(); };
    QObject::connect(&updater, &VantrellUpdater::canCheckForUpdatesChanged, receiver, call);
    QObject::connect(&updater, &VantrellUpdater::lastUpdateCheckDateChanged, receiver, call);
    QObject::connect(&updater, &VantrellUpdater::pendingUpdateVersionChanged, receiver, call);
    QObject::connect(&updater, &VantrellUpdater::isRunningChanged, receiver, call);
    QObject::connect(&updater, &VantrellUpdater::disabledReasonChanged, receiver, call);
    QObject::connect(&updater, &VantrellUpdater::automaticallyChecksForUpdatesChanged, receiver, call);
}

// The row's symbol in the accent colour, drawn at paint so it follows the theme.
class TintedSymbol final : public QWidget {
public:
    TintedSymbol(QString name, int size, QWidget* parent) : QWidget(parent), name_(std::move(name)), size_(size) {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The pixel ratio is read at each paint too, so the symbol is rendered for the screen the
        // row is on at that moment.
        painter.drawPixmap(0, 0,
                           VantrellSymbols::pixmap(name_, size_, VantrellThemeColor::resolve(VantrellThemeToken::accent, this),
                                                   VantrellSymbols::Weight::regular, devicePixelRatioF()));
    }

private:
    QString name_;
    int size_;
};

}  // namespace

// The action's enabled state depends on canCheckForUpdates() alone, so one signal is enough here
// and follow() isn't used. Both connections have the action as context and end with it.
QAction* makeCheckForUpdatesAction(VantrellUpdater& updater, QObject* parent) {
    auto* action = new QAction(UpdatesText::checkForUpdatesTitle, parent);
    action->setObjectName(QStringLiteral("checkForUpdates"));
    VantrellUpdater* target = &updater;
    QObject::connect(action, &QAction::triggered, action, [target] { target->checkForUpdates(); });
    const auto refresh = [action, target] { action->setEnabled(target->canCheckForUpdates()); };
    QObject::connect(target, &VantrellUpdater::canCheckForUpdatesChanged, action, refresh);
    // The signal reports later changes only; without this call the action would stay enabled,
    // QAction's default, until the first one.
    refresh();
    return action;
}

QAction* CheckForUpdatesCommand::addTo(QMenu* menu) {
    QAction* action = makeCheckForUpdatesAction(VantrellUpdater::shared(), menu);
    menu->addAction(action);
    return action;
}

// This object is a child of the menu, and the menu also owns both actions, so they all go away
// together and the caller has nothing to delete.
UpdateAvailableMenuItems::UpdateAvailableMenuItems(VantrellUpdater& updater, QMenu* menu)
    : QObject(menu), updater_(updater) {
    // Added without a title; the refresh() at the end of the constructor sets the text or hides
    // the entry.
    update_ = menu->addAction(QString());
    update_->setObjectName(QStringLiteral("updateAvailable"));
    divider_ = menu->addSeparator();
    connect(update_, &QAction::triggered, this, [this] { updater_.checkForUpdates(); });
    follow(updater_, this, &UpdateAvailableMenuItems::refresh);
    refresh();
}

// The optional title decides everything: with a value both entries show, without one both hide.
// The old text then stays on the hidden action until the next title replaces it.
void UpdateAvailableMenuItems::refresh() {
    const std::optional<QString> title = updater_.updateMenuTitle();
    update_->setVisible(title.has_value());
    divider_->setVisible(title.has_value());
    if (title) update_->setText(*title);
}

// QLabel would ask for the width of its whole text here, and a long version would then keep the
// row from shrinking. The width returned is that of one letter, the ellipsis and another letter;
// the height stays QLabel's own.
QSize MiddleElidedLabel::minimumSizeHint() const {
    // Any width will do: the text is cut to fit.
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("V\u2026e")), QLabel::minimumSizeHint().height());
}

// Replaces QLabel's painting altogether, so just the text is drawn, as plain characters. The cut
// is worked out at each paint from the current width, and text() keeps the full sentence. Taking
// the pen from the palette's foreground role lets the label follow palette changes.
void MiddleElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                     fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
}

// The text has stretch 1 and the symbol and button 0, so the text takes the spare width and is the
// part that gets cut when the row is narrow.
UpdateAvailableRow::UpdateAvailableRow(VantrellUpdater* updater, std::function<void()> onOpen, QWidget* parent)
    : QWidget(parent), updater_(updater ? *updater : VantrellUpdater::shared()), onOpen_(std::move(onOpen)) {
    setObjectName(QStringLiteral("updateAvailableRow"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* symbol = new TintedSymbol(QStringLiteral("arrow.down.circle.fill"), 14, this);
    symbol->setAccessibleName(QString());
    layout->addWidget(symbol, 0, Qt::AlignVCenter);
    text_ = new MiddleElidedLabel(this);
    text_->setTextFormat(Qt::PlainText);
    VantrellType::apply(text_, VantrellType::nearestStyle(12, false));
    layout->addWidget(text_, 1, Qt::AlignVCenter);
    layout->addSpacing(8);
    button_ = new QPushButton(UpdatesText::rowButton, this);
    VantrellType::apply(button_, VantrellType::Style::footnote);
    layout->addWidget(button_, 0, Qt::AlignVCenter);
    connect(button_, &QPushButton::clicked, this, [this] {
        // onOpen is optional, and calling an empty std::function throws.
        if (onOpen_) onOpen_();
        updater_.checkForUpdates();
    });
    follow(updater_, this, &UpdateAvailableRow::refresh);
    refresh();
}

// With no pending version the row hides, and the sentence is built from an empty string that stays
// out of sight.
void UpdateAvailableRow::refresh() {
    const std::optional<QString> version = updater_.pendingUpdateVersion();
    setVisible(version.has_value());
    const QString text = UpdatesText::availableRowText(version.value_or(QString()));
    text_->setText(text);
    // One element for assistive technology: the sentence, with the button's action.
    setAccessibleName(text);
    text_->update();
}

// Every control is created in both placements and only the layout differs, so refresh() and the
// accessors need not know which one was chosen. In a grouped form the header exists but is hidden
// and in no layout, so header() still returns a valid widget.
UpdatesSettingsView::UpdatesSettingsView(VantrellUpdater* updater, QWidget* parent, Placement placement)
    : QWidget(parent), updater_(updater ? *updater : VantrellUpdater::shared()) {
    setObjectName(QStringLiteral("updatesSettings"));
    header_ = new VantrellSectionHeader(UpdatesText::sectionTitle, nullptr, this);
    toggle_ = new QCheckBox(UpdatesText::automaticToggle, this);
    // toggled also fires when code changes the box, not just the user, which is why refresh() has
    // to silence it.
    connect(toggle_, &QCheckBox::toggled, this, [this](bool on) { updater_.setAutomaticallyChecksForUpdates(on); });
    lastChecked_ = new VantrellSecondaryLabel(QString(), VantrellSecondaryLabel::secondaryOpacity, this);
    lastChecked_->setTextFormat(Qt::PlainText);
    checkNow_ = new QPushButton(UpdatesText::checkNow, this);
    connect(checkNow_, &QPushButton::clicked, this, [this] { updater_.checkForUpdates(); });
    note_ = new VantrellSecondaryLabel(UpdatesText::unavailableNote, VantrellSecondaryLabel::secondaryOpacity, this);
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    VantrellType::apply(note_, VantrellType::Style::callout);

    if (placement == Placement::inGroupedForm) {
        header_->hide();
        auto* form = new QFormLayout(this);
        form->setContentsMargins(0, 0, 0, 0);
        form->addRow(toggle_);
        auto* button = new QHBoxLayout;
        button->addWidget(checkNow_, 0, Qt::AlignVCenter);
        button->addStretch(1);
        // The label widget goes in the form's label column and the button in its field column; the
        // stretch after the button keeps it at its natural width.
        form->addRow(lastChecked_, button);
        form->addRow(note_);
    } else {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        layout->addWidget(header_);
        layout->addWidget(toggle_);
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(lastChecked_, 1);
        row->addWidget(checkNow_);
        layout->addLayout(row);
        layout->addWidget(note_);
    }

    follow(updater_, this, &UpdatesSettingsView::refresh);
    refresh();
}

// The default locale and the current zone are asked for on each call, so a change of either shows
// up at the next refresh.
QString UpdatesSettingsView::lastCheckedText(const VantrellUpdater& updater) {
    return UpdatesText::lastCheckedText(updater.lastUpdateCheckDate(), QLocale(), tinkerdesk::TimeZone::current());
}

// Gathers the updater's state into one set of facts, lets sectionLook() decide, and then only
// applies the answer. Rules about what is enabled or shown belong in sectionLook(), which needs no
// widgets.
void UpdatesSettingsView::refresh() {
    const UpdatesText::SectionLook look =
        UpdatesText::sectionLook({updater_.isRunning(), updater_.canCheckForUpdates(),
                                  updater_.automaticallyChecksForUpdates(), updater_.disabledReason()});
    {
        // Without the blocker, setChecked() would emit toggled and write the value back into the
        // updater as if the user had chosen it. The braces end the blocking right after the box is
        // set, so later clicks are heard.
        const QSignalBlocker quiet(toggle_);
        toggle_->setChecked(look.toggleOn);
    }
    toggle_->setEnabled(look.toggleEnabled);
    lastChecked_->setText(lastCheckedText(updater_));
    checkNow_->setEnabled(look.checkNowEnabled);
    note_->setVisible(look.noteShown);
    note_->setToolTip(look.noteTooltip);
}

}  // namespace vantrell::updates
