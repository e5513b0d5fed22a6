/*
 * Builds the list of keyboard shortcuts and shows it in a single dialog. show() picks a host
 * window, and entries() reads the keys from the menus of that window or of a main window, with a
 * default where no menu action matches. ShortcutsView lays the entries out in a grid, and its Done
 * button runs close(). The dialog is a sheet on its host when the host can carry one, else a
 * window of its own. A static pointer to it is what show(), close() and current() share.
 */
#include "Tinkerdesk/Shell/ShortcutsWindow.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "Tinkerdesk/Integrations/GlobalShortcuts.h"
#include "Tinkerdesk/Onboarding/OnboardingView.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTitles.h"
#include "VantrellUI/VantrellTypography.h"
#include "VantrellUI/VantrellWindows.h"

namespace tinkerdesk {

namespace Type = vantrell::VantrellType;

QString ShortcutEntry::accessibleDescription() const {
    // The spoken form wins where there is one, since key symbols may read badly aloud: "Close"
    // with "Escape" gives "Close: Escape".
    return description + QStringLiteral(": ") + (spoken.isEmpty() ? keys : spoken);
}

namespace {

constexpr int contentWidth = 460;

QString native(const QKeySequence& keys) { return keys.toString(QKeySequence::NativeText); }
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The first action below the window with this menu title and a key.
QKeySequence boundKeys(const QWidget* window, const QString& title, const QKeySequence& fallback) {
    if (!window) return fallback;
    for (const QAction* action : window->findChildren<QAction*>()) {
        // An action without a key is passed over, so it can't hide another of the same title that
        // has one.
        if (action->shortcut().isEmpty()) continue;
        // The match is on the whole title, so the titles given in entries() must equal the menu
        // texts down to the ellipsis. A renamed menu item makes its row fall back to the default
        // key.
        if (vantrell::shownTitle(action->text()) == title) return action->shortcut();
    }
    return fallback;
}

// A header fills the section and nothing else; the row helpers below leave the section empty
// instead.
ShortcutEntry header(const QString& title) { return {title, {}, {}, {}}; }

ShortcutEntry keyRow(const QKeySequence& keys, const QString& description) {
    const QString label = native(keys);
    return {{}, label, description, OnboardingText::spokenKeys(label)};
}

ShortcutEntry hotKeyRow(const vantrell::VantrellDefaults& defaults, const QString& name, const QString& description) {
    // These keys come from the stored settings, not from a menu. Without a stored combination the
    // row stays and says that none is set.
    const auto combination = GlobalShortcuts::shortcutIn(defaults, name);
    return {{}, combination ? native(QKeySequence(*combination)) : ShortcutsText::notSet, description, {}};
}

bool isPanel(const QWidget* window) {
    switch (window->windowType()) {
    case Qt::Tool:
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Drawer:
        return true;
    // Plain windows and dialogs end up here, so a dialog can be the host of the sheet.
    default:
        return false;
    }
}

bool hasSheet(const QWidget* window) {
    // The search goes through all descendants, so isWindow() is needed to tell a dialog parented
    // to the window from an ordinary child widget.
    for (const QWidget* child : window->findChildren<QWidget*>())
        if (child->isWindow() && child->isVisible() && child->windowModality() == Qt::WindowModal) return true;
    return false;
}

QWidget* anyMainWindow() {
    // Takes the first match in the application's list, which need not be the front window. The
    // object name must begin with "main", so other visible QMainWindows don't count.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget) && widget->objectName().startsWith(QLatin1String("main")) &&
            widget->isVisible())
            return widget;
    return nullptr;
}

QPointer<QDialog>& stored() {
    // The pointer turns null when the dialog is destroyed, for example together with the host that
    // owns it as a sheet.
    static QPointer<QDialog> window;
    return window;
}

}  // namespace

std::vector<ShortcutEntry> ShortcutsContent::entries(const QWidget* window,
                                                     const vantrell::VantrellDefaults& defaults) {
    // Rows that go through bound() follow the menus of the window; rows that give keyRow() a plain
    // key sequence show that fixed key whatever the menus say.
    const auto bound = [window](const QString& title, const QKeySequence& fallback) {
        return boundKeys(window, title, fallback);
    };
    std::vector<ShortcutEntry> rows;
    rows.push_back(header(QStringLiteral("Tools")));
    for (Tool tool : allTools()) {
        // Tools without a number have no row; the others keep the order of allTools().
        const auto number = shortcutNumber(tool);
        if (!number) continue;
        const QString name = qt(title(tool));
        // Digit key codes follow one another, so number 3 falls back to Ctrl+3. This works for one
        // digit only: 10 would land on the colon key.
        rows.push_back(keyRow(bound(name, QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + *number))), name));
    }
    rows.push_back(keyRow(bound(QStringLiteral("All Tools"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_0)),
                          QStringLiteral("All tools")));
    rows.push_back(keyRow(bound(QStringLiteral("Command Bar\u2026"), QKeySequence(Qt::CTRL | Qt::Key_K)),
                          QStringLiteral("Command bar: tools, actions, recipes")));
    rows.push_back(keyRow(bound(QStringLiteral("Search Tools"), QKeySequence(Qt::CTRL | Qt::Key_Slash)),
                          QStringLiteral("Search tools in the sidebar")));

    rows.push_back(header(QStringLiteral("Clipboard")));
    rows.push_back(keyRow(bound(QStringLiteral("Check Clipboard"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)),
                          QStringLiteral("Check clipboard")));
    {
        const QString first = native(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_1));
        const QString last = native(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_3));
        // The last character of the second key is its digit, which shortens the label to a form
        // like "Ctrl+Alt+1…3". The spoken text names both keys in full.
        rows.push_back({{}, first + QStringLiteral("\u2026") + last.right(1),
                        QStringLiteral("Open a detected-tool chip"),
                        OnboardingText::spokenKeys(first) + QStringLiteral(" to ") + OnboardingText::spokenKeys(last)});
    }
    rows.push_back(hotKeyRow(defaults, QStringLiteral("quickPanel"),
                             QStringLiteral("Quick Panel (from any app; change in Settings)")));
    rows.push_back(hotKeyRow(defaults, QStringLiteral("instantReplace"),
                             QStringLiteral("Detect & replace the clipboard (from any app)")));

    rows.push_back(header(QStringLiteral("Quick Panel")));
    rows.push_back({{}, QStringLiteral("a\u2013z"), QStringLiteral("Type-ahead: pick a transform or recipe"),
                    QStringLiteral("Type letters")});
    rows.push_back({{}, native(QKeySequence(Qt::Key_Return)), QStringLiteral("Copy result and close"),
                    QStringLiteral("Return")});
    rows.push_back(keyRow(QKeySequence(Qt::CTRL | Qt::Key_O), QStringLiteral("Open in Tinkerdesk")));
    rows.push_back({{}, native(QKeySequence(Qt::Key_Escape)), QStringLiteral("Close"), QStringLiteral("Escape")});

    rows.push_back(header(QStringLiteral("In Tools")));
    rows.push_back(keyRow(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), QStringLiteral("Copy the main output")));
    rows.push_back(keyRow(bound(QStringLiteral("Compact Overlay"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O)),
                          QStringLiteral("Compact overlay")));
    // The fallback is the platform's standard key for New, not one spelled out here.
    rows.push_back(keyRow(bound(QStringLiteral("New Window"), QKeySequence::New), QStringLiteral("New window")));
    rows.push_back(keyRow(QKeySequence(Qt::CTRL | Qt::Key_R), QStringLiteral("Regenerate / run script")));
    rows.push_back(keyRow(bound(QStringLiteral("Open\u2026"), QKeySequence(Qt::CTRL | Qt::Key_O)),
                          QStringLiteral("Open a file into the editor")));
    rows.push_back(keyRow(bound(QStringLiteral("Save\u2026"), QKeySequence(Qt::CTRL | Qt::Key_S)),
                          QStringLiteral("Save output (or export QR PNG, HTML, image)")));

    rows.push_back(header(QStringLiteral("Editor")));
    {
        // Two menu actions share this row, and they are looked up apart, so one may show a changed
        // key while the other shows its default.
        const QString bigger = native(bound(QStringLiteral("Bigger"), QKeySequence(Qt::CTRL | Qt::Key_Plus)));
        const QString smaller = native(bound(QStringLiteral("Smaller"), QKeySequence(Qt::CTRL | Qt::Key_Minus)));
        rows.push_back({{}, bigger + QLatin1Char(' ') + smaller, QStringLiteral("Bigger / smaller text"),
                        OnboardingText::spokenKeys(bigger) + QStringLiteral(", ") +
                            OnboardingText::spokenKeys(smaller)});
    }
    {
        // Tab types a tab in an editor; these leave it.
        const QString next = native(QKeySequence(Qt::CTRL | Qt::Key_Tab));
        const QString previous = native(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab));
        rows.push_back({{}, next + QLatin1Char(' ') + previous, QStringLiteral("Next / previous control (Tab types a tab)"),
                        OnboardingText::spokenKeys(next) + QStringLiteral(", ") + OnboardingText::spokenKeys(previous)});
    }
    rows.push_back(keyRow(bound(QStringLiteral("Actual Size"), QKeySequence(Qt::CTRL | Qt::Key_0)),
                          QStringLiteral("Actual size")));
    rows.push_back(keyRow(bound(QStringLiteral("Toggle Line Wrap"), QKeySequence(Qt::META | Qt::CTRL | Qt::Key_W)),
                          QStringLiteral("Toggle line wrap")));
    rows.push_back(
        keyRow(bound(QStringLiteral("Toggle Line Numbers"), QKeySequence(Qt::META | Qt::CTRL | Qt::Key_L)),
               QStringLiteral("Toggle line numbers")));
    rows.push_back(keyRow(bound(QStringLiteral("Settings\u2026"), QKeySequence(Qt::CTRL | Qt::Key_Comma)),
                          QStringLiteral("Settings")));
    return rows;
}

ShortcutsView::ShortcutsView(const std::vector<ShortcutEntry>& entries, std::function<void()> done, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("shortcutsView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    auto* heading = new QLabel(ShortcutsText::title, this);
    heading->setObjectName(QStringLiteral("shortcutsTitle"));
    Type::apply(heading, Type::Style::title2);
    layout->addWidget(heading);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    // Headers and rows share this one counter of grid lines.
    int line = 0;
    const vantrell::VantrellTypeSpec keySpec =
        Type::spec(Type::Style::body).withWeight(vantrell::VantrellFontWeight::medium).tabular(true);
    for (const ShortcutEntry& entry : entries) {
        if (entry.isHeader()) {
            auto* title = new QLabel(entry.section, this);
            title->setObjectName(QStringLiteral("shortcutsSection"));
            title->setTextFormat(Qt::PlainText);
            Type::apply(title, Type::Style::headline);
            title->setContentsMargins(0, line == 0 ? 0 : 8, 0, 0);
            grid->addWidget(title, line++, 0, 1, 2, Qt::AlignLeft);
            continue;
        }
        auto* keys = new QLabel(entry.keys, this);
        keys->setObjectName(QStringLiteral("shortcutKeys"));
        // Plain text keeps a label with characters such as "<" from being read as markup.
        keys->setTextFormat(Qt::PlainText);
        Type::apply(keys, keySpec);
        keys->setMinimumWidth(56);
        keys->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        keys->setAccessibleName({});
        auto* description = new QLabel(entry.description, this);
        description->setObjectName(QStringLiteral("shortcutDescription"));
        description->setTextFormat(Qt::PlainText);
        Type::apply(description, Type::Style::body);
        // Carries the keys as well as the description, so a screen reader can speak the row as one
        // phrase.
        description->setAccessibleName(entry.accessibleDescription());
        grid->addWidget(keys, line, 0, Qt::AlignRight);
        // The counter moves on only with the second label, which keeps both on one line.
        grid->addWidget(description, line++, 1, Qt::AlignLeft);
    }
    // Extra width goes to the descriptions, so the key column stays narrow.
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    auto* finish = new QPushButton(ShortcutsText::done, this);
    finish->setObjectName(QStringLiteral("shortcutsDone"));
    finish->setDefault(true);
    finish->setAutoDefault(true);
    connect(finish, &QPushButton::clicked, this, [done = std::move(done)] {
        if (done) done();
    });
    footer->addWidget(finish);
    layout->addLayout(footer);
    // 460 wide at least; the desktop's key texts ("Ctrl+Alt+Shift+B") are
    // longer than symbols, so the content may widen it.
    setMinimumWidth(contentWidth);
}

namespace ShortcutsWindow {

Presentation presentation(const QWidget* host) {
    // The null test must come first, as the rest reads the host. A host that is hidden, is a panel
    // or already has a sheet gets a separate window instead.
    if (!host || !host->isVisible() || hasSheet(host) || isPanel(host)) return Presentation::window;
    return Presentation::sheet;
}

QWidget* hostWindow() {
    // The active window can be a dialog or a panel too; presentation() decides whether it can
    // carry the sheet.
    if (QWidget* active = QApplication::activeWindow()) return active;
    return anyMainWindow();
}

QDialog* show() {
    QPointer<QDialog>& window = stored();
    // A second call brings the open list forward. Its keys stay as they were read when it was
    // built.
    if (window && window->isVisible()) {
        window->raise();
        window->activateWindow();
        return window;
    }
    // A window closed by its close button is replaced by a new one.
    delete window.data();

    QWidget* host = hostWindow();
    const bool sheet = presentation(host) == Presentation::sheet;
    // The keys come from the menus of the window in use, else of a main window.
    const QWidget* menus = host && qobject_cast<const QMainWindow*>(host) ? host : anyMainWindow();
    // Only a sheet gets the host as parent and is deleted with it; a separate window has no parent
    // and outlives the window in use.
    auto* dialog = new QDialog(sheet ? host : nullptr, vantrell::dialogWindowFlags(Qt::Dialog));
    dialog->setObjectName(QStringLiteral("shortcutsWindow"));
    dialog->setWindowTitle(ShortcutsText::title);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    // The dialog takes the size its content asks for and can't be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new ShortcutsView(ShortcutsContent::entries(menus, vantrell::VantrellDefaults::standard()),
                                        [] { ShortcutsWindow::close(); }, dialog));
    vantrell::vantrellThemed(dialog);
    window = dialog;
    if (sheet) {
        dialog->setWindowModality(Qt::WindowModal);
        // open() returns at once, unlike exec(), so the caller gets the dialog while it is
        // showing. The modality set before it blocks the host and leaves unrelated windows usable.
        dialog->open();
        return dialog;
    }
    // The size has to be settled before the dialog is centred, or the later growth would put it
    // off centre.
    dialog->adjustSize();
    vantrell::centerOnScreen(dialog);
    vantrell::presentWindow(dialog);
    return dialog;
}

void close() {
    QPointer<QDialog>& window = stored();
    if (!window) return;
    QDialog* dialog = window.data();
    // Cleared before accept(), so code that runs while the dialog closes finds no current one and
    // a nested close() returns early.
    window = nullptr;
    dialog->accept();
    // Deletion waits for the event loop because close() is called from the click of the Done
    // button, which is a child of this dialog and still sending its signal.
    dialog->deleteLater();
}

// Null before the first show() and after close(). After the dialog's own close button it may still
// be the hidden dialog, so a caller that needs it on screen must test isVisible().
QDialog* current() { return stored().data(); }

}  // namespace ShortcutsWindow

}  // namespace tinkerdesk

#include "moc_ShortcutsWindow.cpp"
