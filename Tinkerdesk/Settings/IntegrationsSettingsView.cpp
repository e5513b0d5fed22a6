/*
 * Builds the settings page for the command-line link, the launcher exports and the copyable links,
 * and keeps the first of these in step with the installer. The constructor builds the three
 * sections from top to bottom, connects the installer's two signals and then calls
 * updateCommandLine and recolour itself, so the widgets those two touch must exist by then. Clicks
 * go out to the installer or the exporters together with the page's window; changes to the link
 * come back through the signals, not through the click handlers. The links section hands the
 * recipe book to a model that follows it by itself.
 */
#include "Tinkerdesk/Settings/IntegrationsSettingsView.h"

#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "Tinkerdesk/Core/AppServices.h"
#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ElidedLine.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Integrations/CLIInstaller.h"
#include "Tinkerdesk/Integrations/LauncherExports.h"
#include "Tinkerdesk/Settings/LinkRow.h"
#include "Tinkerdesk/Chrome/SettingsSection.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "TinkerdeskKit/CLI/CLIInstall.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = IntegrationsSettingsText;
namespace Type = vantrell::VantrellType;

namespace {

// The fixed size policy holds the button at its size hint, so a row with room to spare does not
// stretch it.
QPushButton* button(const QString& title, QWidget* parent) {
    auto* made = new QPushButton(title, parent);
    made->setAccessibleName(title);
    made->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return made;
}

// A button alone at the row's leading edge.
QWidget* leading(QWidget* content, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(content, 0, Qt::AlignVCenter);
    // The stretch takes the spare width, which leaves the content at its own width.
    layout->addStretch(1);
    return row;
}

}  // namespace

IntegrationsSettingsView::IntegrationsSettingsView(QWidget* parent)
    : IntegrationsSettingsView(appService<RecipeBook>(), CLIInstaller::shared(), parent) {}

// Neither reference is owned: the recipe book and the installer have to outlive the page.
IntegrationsSettingsView::IntegrationsSettingsView(RecipeBook& recipes, CLIInstaller& cli, QWidget* parent)
    : QWidget(parent), recipes_(recipes), cli_(cli) {
    setMinimumHeight(minimumPageHeight);
    auto* page = new QVBoxLayout(this);

    buildCommandLineSection(page);
    buildLaunchersSection(page);
    buildLinksSection(page);

    // Both signals lead to the same full update, so it does not matter whether the path or the
    // busy flag changes first. With the page as context, the connections end when it is destroyed.
    connect(&cli_, &CLIInstaller::installedPathChanged, this, &IntegrationsSettingsView::updateCommandLine);
    connect(&cli_, &CLIInstaller::busyChanged, this, &IntegrationsSettingsView::updateCommandLine);
    // The signals report only later changes, so the first state is read here.
    updateCommandLine();
    recolour();
}

void IntegrationsSettingsView::buildCommandLineSection(QVBoxLayout* page) {
    QGroupBox* command = settingsSection(Text::commandLineHeader, page, this);
    // The labelled row in a form, the line below it in a column, which
    // follows that line's changes of visibility and height as a form may
    // not while hidden.
    auto* commandColumn = new QVBoxLayout(command);
    auto* commandForm = new QFormLayout;
    commandForm->setContentsMargins(0, 0, 0, 0);
    commandColumn->addLayout(commandForm);
    // The order of the pages counts: page 0 is the Install button, page 1 the path with Uninstall,
    // and updateCommandLine picks between them by index.
    commandStack_ = new QStackedWidget(command);
    install_ = button(Text::install, command);
    // window() is asked at the click, because a page still under construction may not have been
    // placed in its final window.
    connect(install_, &QPushButton::clicked, this, [this] { cli_.install(window()); });
    commandStack_->addWidget(leading(install_, commandStack_));
    auto* installed = new QWidget(commandStack_);
    auto* installedRow = new QHBoxLayout(installed);
    installedRow->setContentsMargins(0, 0, 0, 0);
    installedRow->setSpacing(8);
    // A cut in the middle keeps both the start of the path and the file name at its end in view.
    path_ = new ElidedLine(Qt::ElideMiddle, installed);
    Type::apply(path_, Type::Style::monoSmall);
    path_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    installedRow->addWidget(path_, 1, Qt::AlignVCenter);
    uninstall_ = button(Text::uninstall, installed);
    connect(uninstall_, &QPushButton::clicked, this, [this] { cli_.uninstall(window()); });
    installedRow->addWidget(uninstall_, 0, Qt::AlignVCenter);
    commandStack_->addWidget(installed);
    // The stack asks for the room of the page it shows.
    commandStack_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* label = new QLabel(Text::commandLabel, command);
    // The form ties a label to its field by itself only when given the label as text, as in the
    // launcher rows; a label built by hand needs this call.
    label->setBuddy(commandStack_);
    commandForm->addRow(label, commandStack_);
    pathHint_ = settingsExplanation(Text::pathHint, command);
    commandColumn->addWidget(pathHint_);
    example_ = new QLabel(Text::example, command);
    // Plain text keeps the label from guessing at markup, so the command shows exactly as it is to
    // be typed.
    example_->setTextFormat(Qt::PlainText);
    Type::apply(example_, Type::Style::monoSmall);
    HintForeground::apply(example_);
    example_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    example_->setAccessibleName(Text::example);
    commandColumn->addWidget(example_);
}

void IntegrationsSettingsView::buildLaunchersSection(QVBoxLayout* page) {
    QGroupBox* launchers = settingsSection(Text::launchersHeader, page, this);
    auto* launchersForm = new QFormLayout(launchers);
    raycast_ = button(Text::raycastExport, launchers);
    connect(raycast_, &QPushButton::clicked, this, [this] { LauncherExports::exportRaycastScripts(window()); });
    launchersForm->addRow(Text::raycast, leading(raycast_, launchers));
    alfred_ = button(Text::alfredExport, launchers);
    connect(alfred_, &QPushButton::clicked, this, [this] { LauncherExports::exportAlfredWorkflow(window()); });
    launchersForm->addRow(Text::alfred, leading(alfred_, launchers));
    launchersForm->addRow(settingsExplanation(Text::launchersHint, launchers));
}

// Every group starts closed.
void IntegrationsSettingsView::buildLinksSection(QVBoxLayout* page) {
    QGroupBox* linksBox = settingsSection(Text::linksHeader, page, this);
    auto* linksLayout = new QVBoxLayout(linksBox);
    tree_ = new QTreeView(linksBox);
    tree_->setObjectName(QStringLiteral("integrationLinks"));
    tree_->setAccessibleName(Text::linksHeader);
    tree_->setHeaderHidden(true);
    // The tree may measure one row and reuse the result, which holds because the delegate gives
    // every row the same height.
    tree_->setUniformRowHeights(true);
    tree_->setSelectionMode(QAbstractItemView::NoSelection);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setMouseTracking(true);
    // The clicked handler below toggles the groups; the view's own toggle on a double click would
    // work against it.
    tree_->setExpandsOnDoubleClick(false);
    tree_->setFrameShape(QFrame::NoFrame);
    tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree_->viewport()->setAutoFillBackground(false);
    // setModel and setItemDelegate take no ownership; having the tree as parent is what frees the
    // model and the delegate.
    links_ = new LinkModel(recipes_, tree_);
    tree_->setModel(links_);
    auto* delegate = new LinkRowDelegate(tree_);
    tree_->setItemDelegate(delegate);
    // Return on a link row (or a double click) copies it, as its button does.
    connect(tree_, &QTreeView::activated, delegate, [delegate](const QModelIndex& index) {
        // Groups and the empty-state line have an empty link, so activating them copies nothing.
        if (!index.data(LinkRoles::url).toString().isEmpty()) delegate->copyRow(index);
    });
    tree_->collapseAll();
    // A click on a group's title opens or closes it, as the arrow does.
    connect(tree_, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        if (!index.data(LinkRoles::isGroup).toBool()) return;
        tree_->setExpanded(index, !tree_->isExpanded(index));
    });
    // Four rows leave room for the three closed groups and one more.
    tree_->setMinimumHeight(LinkRowDelegate::rowHeight() * 4);
    linksLayout->addWidget(tree_, 1);
    linksHint_ = settingsExplanation(Text::linksHint, linksBox);
    linksHint_->setToolTip(Text::linksHelp);
    linksLayout->addWidget(linksHint_);
    page->setStretchFactor(linksBox, 1);
}

// The home folder comes from the installer's places, as in isUserLink, so the two agree on what
// counts as home.
QString IntegrationsSettingsView::displayPath() const {
    const std::optional<QString>& link = cli_.installedPath();
    return link ? abbreviatedHomePath(*link, cli_.places().home) : QString();
}

bool IntegrationsSettingsView::isUserLink() const {
    const std::optional<QString>& link = cli_.installedPath();
    if (!link) return false;
    const QString folder =
        QFile::decodeName(CLIInstall::userDirectory(QFile::encodeName(cli_.places().home).toStdString()).c_str());
    // A comparison of text only; links are not resolved. The added slash keeps out sibling
    // folders: for /a/bin, the path /a/bin/x matches and /a/bin2/x does not.
    return link->startsWith(folder + QLatin1Char('/'));
}

void IntegrationsSettingsView::updateCommandLine() {
    const bool installed = cli_.installedPath().has_value();
    const QString shown = displayPath();
    path_->setText(shown);
    path_->setToolTip(shown);
    path_->setAccessibleName(shown);
    install_->setEnabled(!cli_.busy());
    commandStack_->setCurrentIndex(installed ? 1 : 0);
    const bool user = isUserLink();
    // Exactly one of the two lines is not hidden: the PATH hint for a link in the user's folder,
    // the example for a link elsewhere or no link.
    pathHint_->setVisible(user);
    example_->setVisible(!user);
}

void IntegrationsSettingsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    cli_.refresh();
    // Called directly, so that the page is current even if the refresh emits no signal.
    updateCommandLine();
}

void IntegrationsSettingsView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The path line is given a resolved colour, so it needs a new one when the palette or style
    // changes.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) recolour();
}

void IntegrationsSettingsView::recolour() {
    path_->setColor(ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this));
}

}  // namespace tinkerdesk

#include "moc_IntegrationsSettingsView.cpp"
