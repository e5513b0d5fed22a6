/*
 * Builds a centred column of symbol, title, message and two buttons, and offers two ways out of an
 * empty grid. The manage button only forwards its click as a signal, while the reset button
 * changes the shared layout store directly. Colours and the symbol's pixmap are set apart from the
 * construction, by a refresh that runs once at the end of the constructor and again on each
 * restyle event.
 */
#include "Tinkerdesk/Home/AllHiddenState.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Home/HomeText.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {
namespace Type = vantrell::VantrellType;
constexpr int symbolSide = 24;
constexpr int spacing = 8;
constexpr int verticalInset = 64;
}  // namespace

// The child widgets belong to this widget and are deleted with it. The store is held by reference,
// so it must outlive the widget.
AllHiddenState::AllHiddenState(SidebarLayoutStore& layout, QWidget* parent)
    : QWidget(parent), layout_(layout), symbol_(new QLabel(this)), title_(new QLabel(HomeText::allHiddenTitle, this)),
      message_(new QLabel(HomeText::allHiddenMessage, this)), manage_(new QPushButton(HomeText::manageTools, this)),
      reset_(new QPushButton(HomeText::resetLayout, this)) {
    setObjectName(QStringLiteral("AllHiddenState"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, verticalInset, 0, verticalInset);
    column->setSpacing(spacing);
    column->addWidget(symbol_, 0, Qt::AlignHCenter);
    // Adds to the column's own spacing: 8 + 4 = 12 between symbol and title.
    column->addSpacing(4);
    column->addWidget(title_);
    column->addWidget(message_);
    auto* buttons = new QHBoxLayout;
    // The top margin adds to the column's spacing, so the buttons stand 8 + 8 = 16 below the
    // message.
    buttons->setContentsMargins(0, spacing, 0, 0);
    buttons->setSpacing(spacing);
    buttons->addStretch(1);
    buttons->addWidget(manage_);
    buttons->addWidget(reset_);
    buttons->addStretch(1);
    column->addLayout(buttons);
    // Takes up spare height, which keeps the content at the top instead of spreading it out.
    column->addStretch(1);

    symbol_->setAccessibleName(QString());
    symbol_->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {title_, message_}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    Type::apply(title_, Type::Style::headline);
    Type::apply(message_, Type::Style::callout);
    manage_->setDefault(true);
    // With auto-default off, focusing the reset button in a dialog doesn't take the default role
    // from the manage button.
    manage_->setAutoDefault(false);
    reset_->setAutoDefault(false);
    connect(manage_, &QPushButton::clicked, this, &AllHiddenState::manageToolsRequested);
    connect(reset_, &QPushButton::clicked, this, &AllHiddenState::resetLayout);
    refresh();
}

// Works on a copy, so the store sees one finished change; resetting the copy alone would alter
// nothing.
void AllHiddenState::resetLayout() {
    SidebarLayout layout = layout_.layout();
    layout.reset();
    // Assigning announces the layout to every view and stores it.
    layout_.setLayout(std::move(layout));
}

void AllHiddenState::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) refresh();
}

// The symbol's colour is drawn into its pixmap, so a theme change needs a new pixmap as well as
// new text colours.
void AllHiddenState::refresh() {
    using vantrell::VantrellThemeColor::resolve;
    using vantrell::VantrellThemeToken;
    symbol_->setPixmap(vantrell::VantrellSymbols::pixmap(QStringLiteral("eye.slash"), symbolSide,
                                                        resolve(VantrellThemeToken::textTertiary, this),
                                                        vantrell::VantrellSymbols::Weight::regular,
                                                        devicePixelRatioF()));
    ChromeStyle::setTextColor(title_, resolve(VantrellThemeToken::text, this));
    ChromeStyle::setTextColor(message_, resolve(VantrellThemeToken::textSecondary, this));
}

}  // namespace tinkerdesk

#include "moc_AllHiddenState.cpp"
