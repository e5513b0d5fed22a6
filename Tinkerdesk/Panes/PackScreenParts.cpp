#include "Tinkerdesk/Panes/PackScreenParts.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/PackChromeText.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ThemedPixmap.h"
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

namespace {

// A picker follows its items' widths (Qt's AdjustToContents). That policy
// builds the pop-up list (a window of its own, a list view and its
// scrollers) at once, for every picker of every screen a switch builds,
// though most are never opened. Until the picker is first shown its width
// is taken from its items when it shows; from then on the first change of
// its items, or a first opening, hands it to Qt's policy, which builds the
// list then.
class PickerWidthFollower final : public QObject {
public:
    explicit PickerWidthFollower(QComboBox* picker) : QObject(picker), picker_(picker) {
        picker->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
        picker->installEventFilter(this);
        QAbstractItemModel* items = picker->model();
        const auto follow = [this] { followContents(); };
        connect(items, &QAbstractItemModel::rowsInserted, this, follow);
        connect(items, &QAbstractItemModel::rowsRemoved, this, follow);
        connect(items, &QAbstractItemModel::rowsMoved, this, follow);
        connect(items, &QAbstractItemModel::dataChanged, this, follow);
        connect(items, &QAbstractItemModel::modelReset, this, follow);
        connect(items, &QAbstractItemModel::layoutChanged, this, follow);
    }

    // The picker's font, set before anything of it was measured or shown.
    // Qt's handler of the font's change would build the list only to hand
    // it the font, which the list takes from the picker when it is built.
    void setFirstFont(const QFont& font) {
        quietFont_ = true;
        picker_->setFont(font);
        quietFont_ = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == picker_) {
            if (quietFont_ && event->type() == QEvent::FontChange) return true;
            if (event->type() == QEvent::Show) shown_ = true;
            // The list is about to be built anyway: Qt's policy from here.
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress ||
                event->type() == QEvent::Wheel)
                handOver();
        }
        return false;
    }

private:
    void followContents() {
        // Before the first showing, the width is worked out when it shows.
        if (shown_) handOver();
    }
    void handOver() {
        disconnect(picker_->model(), nullptr, this, nullptr);
        picker_->removeEventFilter(this);
        picker_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        deleteLater();
    }

    QComboBox* picker_;
    bool shown_ = false;
    bool quietFont_ = false;
};

}  // namespace

void followItemWidths(QComboBox* picker, const std::optional<QFont>& firstFont) {
    auto* width = new PickerWidthFollower(picker);
    if (firstFont) width->setFirstFont(*firstFont);
}

QComboBox* makePicker(const QString& title, const QString& help, QWidget* parent) {
    auto* picker = new QComboBox(parent);
    picker->setAccessibleName(title);
    picker->setToolTip(help);
    auto* width = new PickerWidthFollower(picker);
    picker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    width->setFirstFont(Type::font(Type::Style::subheadline));
    return picker;
}

QPushButton* makeGenerateButton(const QString& title, const QString& help, QWidget* view) {
    auto* button = new QPushButton(title);
    // In the button's own text colour, again at each change of theme: drawn
    // once in the light theme's black, it stood at 1.5:1 on a dark button.
    ThemedPixmap::keepIcon(button, [](const QAbstractButton* shown) {
        return vantrell::VantrellSymbols::icon(QStringLiteral("arrow.clockwise"),
                                               shown->palette().color(QPalette::ButtonText));
    });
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
