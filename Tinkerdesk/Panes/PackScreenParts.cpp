#include "Tinkerdesk/Panes/PackScreenParts.h"

#include <QComboBox>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/PackChromeText.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Type = vantrell::VantrellType;

namespace PackScreenParts {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

ToolScreen* makeScreen(QWidget* view) {
    auto* outer = new QVBoxLayout(view);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(view);
    outer->addWidget(screen);
    return screen;
}

QComboBox* makePicker(const QString& title, const QString& help) {
    auto* picker = new QComboBox;
    picker->setAccessibleName(title);
    picker->setToolTip(help);
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    picker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    picker->setFont(Type::font(Type::Style::subheadline));
    return picker;
}

QPushButton* makeGenerateButton(const QString& title, const QString& help, QWidget* view) {
    auto* button = new QPushButton(title);
    button->setIcon(vantrell::VantrellSymbols::icon(
        QStringLiteral("arrow.clockwise"),
        vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::text, view)));
    button->setToolTip(help);
    button->setAccessibleName(title);
    button->setFont(Type::font(Type::Style::subheadline));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* shortcut = new QShortcut(generateKeys, view);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    return button;
}

void select(QComboBox* picker, int index) {
    if (picker->currentIndex() != index) picker->setCurrentIndex(index);
}

void showToolbarState(WorkingLabel* workingLabel, bool working, PackOptionsMenu* options, int changed) {
    workingLabel->setVisible(working);
    options->setChanged(changed);
    options->refresh();
}

TextBinding mainText(PackToolState& io) {
    return TextBinding{[&io] { return io.input(); }, [&io](const QString& text) { io.setInput(text); }};
}

TextBinding secondaryText(PackToolState& io) {
    return TextBinding{[&io] { return io.secondary(); }, [&io](const QString& text) { io.setSecondary(text); }};
}

InputPane* makeInputPane(const QString& title, TextBinding text, const QString& accessibleLabel,
                         SyntaxLanguage language, Tool tool) {
    InputPaneOptions options;
    options.axLabel = accessibleLabel;
    options.language = language;
    options.tool = tool;
    return new InputPane(title, std::move(text), std::move(options));
}

OutputPane* makeOutputPane(const QString& title, const QString& accessibleLabel, SyntaxLanguage language, Tool tool) {
    OutputPaneOptions options;
    options.axLabel = accessibleLabel;
    options.language = language;
    options.primary = true;
    options.tool = tool;
    return new OutputPane(title, std::move(options));
}

}  // namespace PackScreenParts

ChromeButton* makePackSwapButton(std::function<void()> action, QWidget* parent) {
    auto* button = new ChromeButton(PackChromeText::swapSymbol, parent);
    button->setTitle(PackChromeText::swapTitle);
    button->setShowsTitle(true);
    button->setToolTip(PackChromeText::swapHelp);
    button->setAccessibleName(PackChromeText::swapTitle);
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] {
        if (action) action();
    });
    return button;
}

QShortcut* makePackGenerateShortcut(QWidget* screen, std::function<void()> action) {
    auto* shortcut = new QShortcut(generateKeys, screen);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, screen, [action = std::move(action)] {
        if (action) action();
    });
    return shortcut;
}

}  // namespace tinkerdesk
