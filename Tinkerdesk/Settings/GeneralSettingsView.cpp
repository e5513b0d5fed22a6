/*
 * Keeps a page of controls in step with a settings store and two controllers. Data travels out
 * through user actions, where clicked and activated handlers write a key, and back in through
 * valueChanged, which storedChanged() filters before refresh() redraws the controls. Drawing
 * blocks signals, so a value being shown is not taken for a new choice. The login checkbox stands
 * apart: it goes through its controller and is redrawn from what that controller reports. The
 * store and both controllers are held by reference and must outlive the page.
 */
#include "Tinkerdesk/Settings/GeneralSettingsView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Integrations/ClipboardDetectionModePicker.h"
#include "Tinkerdesk/Integrations/StatusItemController.h"
#include "Tinkerdesk/Chrome/SettingsSection.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "Tinkerdesk/SystemServices/LoginItemController.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "VantrellUI/VantrellAppearanceSettings.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

namespace {

namespace Text = GeneralSettingsText;

// The length is passed along because a string_view need not end in a null character.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The key is copied into the handler, but the store is captured by reference and must outlive the
// connection. That connection ends with parent, which serves as its context object.
QCheckBox* boundToggle(const QString& title, const QString& key, bool fallback, vantrell::VantrellDefaults& defaults,
                       QWidget* parent) {
    auto* toggle = new QCheckBox(title, parent);
    toggle->setChecked(storedBool(defaults, key, fallback));
    // A click writes; showing a stored value (refresh) writes nothing.
    QObject::connect(toggle, &QCheckBox::clicked, parent, [&defaults, key](bool on) { defaults.setValue(key, on); });
    return toggle;
}

}  // namespace

GeneralSettingsView::GeneralSettingsView(QWidget* parent)
    : GeneralSettingsView(vantrell::VantrellDefaults::standard(), sharedAppModel(), LoginItemController::shared(),
                          StatusItemController::shared(), vantrell::VantrellThemeStore::shared(), parent) {}

// Controls are created group by group, and refresh() comes last because it dereferences nearly all
// of them.
GeneralSettingsView::GeneralSettingsView(vantrell::VantrellDefaults& defaults, AppModel& model,
                                         LoginItemController& loginItem, StatusItemController& statusItem,
                                         vantrell::VantrellThemeStore& themes, QWidget* parent)
    : QWidget(parent), defaults_(defaults), loginItem_(loginItem), statusItem_(statusItem) {
    setObjectName(QStringLiteral("GeneralSettingsView"));
    setMinimumHeight(minimumPageHeight);
    auto* page = new QVBoxLayout(this);

    appearance_ = new vantrell::VantrellAppearanceSettings(themes, this);
    // The kit's section keeps a margin for standing alone; here the page's
    // own margin holds, so its header and card line up with the sections
    // below.
    appearance_->layout()->setContentsMargins(0, 0, 0, 0);
    page->addWidget(appearance_);

    // Window: the tool shown at launch, grouped by category.
    QGroupBox* window = settingsSection(QStringLiteral("Window"), page, this);
    auto* windowForm = new QFormLayout(window);
    defaultTool_ = new QComboBox(window);
    defaultTool_->setAccessibleName(Text::openAtLaunch);
    // recolourToolIcons() casts the combo box's model back to this exact type, so a different
    // model class here would break that cast.
    auto* tools = new QStandardItemModel(defaultTool_);
    for (ToolCategory category : allToolCategories()) {
        auto* header = new QStandardItem(qt(title(category)));
        // With no flags a category title can be neither selected nor highlighted. It also carries
        // no UserRole data, which is how the other code tells titles from tools.
        header->setFlags(Qt::NoItemFlags);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        tools->appendRow(header);
        for (Tool tool : tinkerdesk::tools(category)) {
            auto* item = new QStandardItem(qt(title(tool)));
            // This raw value is what gets stored and what refresh() searches for; the visible
            // title is for display only.
            item->setData(qt(rawValue(tool)), Qt::UserRole);
            tools->appendRow(item);
        }
    }
    defaultTool_->setModel(tools);
    // Has to follow setModel(), since the icons are set on the items of the combo box's current
    // model.
    recolourToolIcons();
    defaultTool_->setMaxVisibleItems(20);
    windowForm->addRow(Text::openAtLaunch, defaultTool_);
    // activated fires for the user's choice and not for setCurrentIndex(), so refresh() cannot
    // cause a write here. A row without a raw value, such as a category title, is ignored.
    connect(defaultTool_, &QComboBox::activated, this, [this](int index) {
        const QVariant raw = defaultTool_->itemData(index, Qt::UserRole);
        if (raw.isValid()) defaults_.setValue(Text::defaultToolKey, raw.toString());
    });

    // Startup.
    QGroupBox* startup = settingsSection(QStringLiteral("Startup"), page, this);
    auto* startupForm = new QFormLayout(startup);
    login_ = new QCheckBox(Text::launchAtLogin, startup);
    startupForm->addRow(login_);
    // toggled also fires for changes made by code, so refreshLoginItem() must block signals. For
    // example, the user ticks the box, the change fails and isEnabled() stays false: the box is
    // unticked silently, without a second call to setEnabled(false).
    connect(login_, &QCheckBox::toggled, this, [this](bool on) {
        loginItem_.setEnabled(on);
        // What the system now reports, so a failed change springs back.
        refreshLoginItem();
    });
    // Starts empty; refreshLoginItem() fills it and shows it only while there is an error.
    loginError_ = settingsExplanation(QString(), startup);
    loginError_->setObjectName(QStringLiteral("loginItemError"));
    startupForm->addRow(loginError_);
    startHidden_ = boundToggle(Text::startHidden, Text::startHiddenKey, false, defaults_, startup);
    startupForm->addRow(startHidden_);
    escapeHides_ = boundToggle(Text::escapeHides, Text::escapeHidesKey, false, defaults_, startup);
    startupForm->addRow(escapeHides_);
    connect(&loginItem_, &LoginItemController::changed, this, &GeneralSettingsView::refreshLoginItem);

    // Clipboard.
    QGroupBox* clipboard = settingsSection(QStringLiteral("Clipboard"), page, this);
    auto* clipboardForm = new QFormLayout(clipboard);
    clipboard_ = new ClipboardDetectionModePicker(defaults_, model, clipboard);
    clipboardForm->addRow(clipboard_);
    clipboardForm->addRow(settingsExplanation(Text::clipboardNote, clipboard));

    // Tray.
    QGroupBox* tray = settingsSection(QStringLiteral("Tray"), page, this);
    auto* trayForm = new QFormLayout(tray);
    tray_ = boundToggle(Text::showTray, Text::showTrayKey, true, defaults_, tray);
    trayForm->addRow(tray_);
    // This is the second handler on the same click. Qt runs handlers in the order they were
    // connected, so boundToggle() has already written the key when the tray item updates.
    connect(tray_, &QCheckBox::clicked, this, [this] {
        statusItem_.update();
        refreshTrayNote();
    });
    instantHUD_ = boundToggle(Text::instantHUD, Text::instantHUDKey, true, defaults_, tray);
    trayForm->addRow(instantHUD_);
    trayNote_ = settingsExplanation(Text::trayHint, tray);
    trayNote_->setObjectName(QStringLiteral("trayNote"));
    trayForm->addRow(trayNote_);
    // The note also follows changes in the tray item that did not start with this page's checkbox.
    connect(&statusItem_, &StatusItemController::shownChanged, this, &GeneralSettingsView::refreshTrayNote);

    page->addStretch(1);
    connect(&defaults_, &vantrell::VantrellDefaults::valueChanged, this, &GeneralSettingsView::storedChanged);
    refresh();
}

void GeneralSettingsView::refresh() {
    // The stored text is converted to a tool and back, so a missing or unknown value ends up as
    // the fallback. With nothing stored, tool is empty and raw becomes "json"; an unrecognised
    // name takes the same path.
    const std::optional<std::string> stored = storedText(defaults_, Text::defaultToolKey);
    const std::optional<Tool> tool = stored ? toolFromRawValue(*stored) : std::nullopt;
    const QString raw = tool ? qt(rawValue(*tool)) : Text::defaultToolFallback;
    {
        const QSignalBlocker blocker(defaultTool_);
        // findData() returns -1 when no row carries the raw value, which leaves the picker without
        // a selection.
        defaultTool_->setCurrentIndex(defaultTool_->findData(raw, Qt::UserRole));
    }
    // These fallbacks repeat the ones given to boundToggle() in the constructor. Change both
    // together, or a box would be built with one default and refreshed with another.
    const struct {
        QCheckBox* toggle;
        const QString& key;
        bool fallback;
    } toggles[] = {
        {startHidden_, Text::startHiddenKey, false},
        {escapeHides_, Text::escapeHidesKey, false},
        {tray_, Text::showTrayKey, true},
        {instantHUD_, Text::instantHUDKey, true},
    };
    for (const auto& row : toggles) {
        // The blocker lives for one pass of the loop, so each checkbox gets its signals back right
        // after it is set.
        const QSignalBlocker blocker(row.toggle);
        row.toggle->setChecked(storedBool(defaults_, row.key, row.fallback));
    }
    refreshLoginItem();
    refreshTrayNote();
}

// One matching key redraws the whole page, while other keys in the store are ignored. A write made
// by this page can come back through here without looping, because refresh() does not write to the
// store.
void GeneralSettingsView::storedChanged(const QString& key) {
    if (key == Text::defaultToolKey || key == Text::startHiddenKey || key == Text::escapeHidesKey ||
        key == Text::showTrayKey || key == Text::instantHUDKey)
        refresh();
}

// Takes the state from the controller and not from the checkbox, so the row shows the actual
// outcome of a change. Without an error the label is emptied and hidden, and takes no room in the
// form.
void GeneralSettingsView::refreshLoginItem() {
    {
        const QSignalBlocker blocker(login_);
        login_->setChecked(loginItem_.isEnabled());
    }
    const std::optional<QString>& error = loginItem_.errorMessage();
    loginError_->setText(error.value_or(QString()));
    loginError_->setVisible(error.has_value());
}

void GeneralSettingsView::refreshTrayNote() {
    const QString reason = statusItem_.unavailableReason();
    // An empty reason means the tray item is available, which brings the usual hint back.
    trayNote_->setText(reason.isEmpty() ? Text::trayHint : reason);
}

// The icons are pixmaps painted in one fixed colour, so they must be made again whenever the text
// colour changes. The flag stays up for the whole pass to keep changeEvent() from starting another
// one.
void GeneralSettingsView::recolourToolIcons() {
    recolouring_ = true;
    const QColor colour = palette().color(QPalette::WindowText);
    auto* items = static_cast<QStandardItemModel*>(defaultTool_->model());
    for (int row = 0; row < items->rowCount(); ++row) {
        QStandardItem* item = items->item(row);
        const QVariant raw = item->data(Qt::UserRole);
        // Category titles have no raw value and stay without an icon.
        if (!raw.isValid()) continue;
        if (const std::optional<Tool> tool = toolFromRawValue(raw.toString().toStdString()))
            item->setIcon(QIcon(vantrell::VantrellSymbols::pixmap(qt(symbol(*tool)), 16, colour)));
    }
    recolouring_ = false;
}

void GeneralSettingsView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Icons are repainted on a palette change unless a repaint is already running.
    if (event->type() == QEvent::PaletteChange && !recolouring_) recolourToolIcons();
}

void GeneralSettingsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A change made meanwhile elsewhere shows.
    loginItem_.refresh();
    // Called directly as well, so the row is redrawn even if the controller's refresh emits no
    // change signal.
    refreshLoginItem();
}

}  // namespace tinkerdesk

#include "moc_GeneralSettingsView.cpp"
