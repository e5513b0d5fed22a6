/*
 * Builds a new widget for an optional tool by one of three paths: no tool gives the home grid, a
 * pack tool is offered to the registered pack factories, and another tool goes to the single
 * factory registered for it. Each path may come back null, and makeToolScreen() then puts the
 * placeholder in its place, so its callers need no null check. The placeholder takes its wording
 * from title() here and redraws its icon and text colour when the palette or style changes.
 */
#include "Tinkerdesk/Shell/ToolRouter.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>


#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Foundation/ShellSymbols.h"
#include "Tinkerdesk/Home/HomeView.h"
#include "Tinkerdesk/Shell/ShellServices.h"
#include "Tinkerdesk/Core/ToolRegistration.h"
#include "VantrellUI/SoftGlassTokens.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The screen of a core tool from its folder's registration, over its state
// in the window's model; null for a tool that registered none.
QWidget* makeCoreScreen(Tool tool, const ToolScreenContext& context, QWidget* parent) {
    // The factory takes the states by reference, so a context without them has to stop here. The
    // null makes makeToolScreen() fall back to the placeholder.
    if (!context.states) return nullptr;
    const ToolScreenFactory* make = ToolRegistration::shared().screen(tool);
    return make ? (*make)(*context.states, context, parent) : nullptr;
}

// The home grid of every tool, over the shared model's layout and clipboard.
QWidget* makeHomeScreen(const ToolScreenContext& context, QWidget* parent) {
    // The shared model wins when the context carries both, so a window with states of its own
    // still builds its grid over the shared one.
    AppModel* model = context.shared ? context.shared : context.states;
    if (!model) return nullptr;
    auto* home = new HomeView(*model, ShellServices::badgeStore(), context.selectTool, context.route, parent);
    // With the grid itself as context object, the connection ends when the grid is deleted. A
    // callback that is not set is left unconnected.
    if (context.openInNewWindow)
        QObject::connect(home, &HomeView::openInNewWindowRequested, home, context.openInNewWindow);
    if (context.manageTools) QObject::connect(home, &HomeView::manageToolsRequested, home, context.manageTools);
    return home;
}

}  // namespace

namespace ToolRouter {

QWidget* makePackScreen(Tool tool, PackStates& states, QWidget* parent) {
    // The first factory to return a widget ends the search, so the registered order decides if two
    // of them answer for the same tool. A factory must return null for a tool it does not build,
    // or it hides those after it.
    for (PackScreenFactory factory : ToolRegistration::shared().packScreens()) {
        if (QWidget* screen = factory(tool, states, parent)) return screen;
    }
    return nullptr;
}

QWidget* makeToolScreen(std::optional<Tool> tool, const ToolScreenContext& context, QWidget* parent) {
    QWidget* screen = nullptr;
    if (!tool) {
        screen = makeHomeScreen(context, parent);
    } else if (isPackTool(*tool)) {
        if (context.states) screen = makePackScreen(*tool, packStates(*context.states), parent);
    } else {
        screen = makeCoreScreen(*tool, context, parent);
    }
    // A missing model takes this way too: a home grid that cannot be built reads "All Tools is
    // coming soon".
    return screen ? screen : new ComingSoonView(tool, parent);
}

QString title(std::optional<Tool> tool) {
    // The qualified call names the catalog's function for a plain Tool, not this one, which takes
    // an optional.
    return tool ? qt(tinkerdesk::title(*tool)) : QStringLiteral("All Tools");
}

QString subtitle(std::optional<Tool> tool) {
    return tool ? qt(tinkerdesk::subtitle(*tool)) : QStringLiteral("Tinkerdesk");
}

}  // namespace ToolRouter

ComingSoonView::ComingSoonView(std::optional<Tool> tool, QWidget* parent)
    : QWidget(parent), tool_(tool), icon_(new QLabel(this)), label_(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(static_cast<int>(vantrell::SoftGlass::Spacing::s));
    layout->addStretch(1);
    layout->addWidget(icon_, 0, Qt::AlignHCenter);
    layout->addWidget(label_, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    icon_->setAccessibleName(QString());
    label_->setText(text());
    label_->setAlignment(Qt::AlignCenter);
    vantrell::VantrellType::apply(label_, vantrell::VantrellType::Style::callout);
    // Comes last because it needs both labels and starts from the palette the text label has by
    // then.
    refresh();
}

QString ComingSoonView::text() const { return ToolRouter::title(tool_) + QStringLiteral(" is coming soon"); }

void ComingSoonView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // refresh() sets a palette on the child label, not on this widget, so it does not bring this
    // handler back in a loop.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) refresh();
}

void ComingSoonView::refresh() {
    using vantrell::VantrellThemeColor::resolve;
    using vantrell::VantrellThemeToken;
    const QString symbol = tool_ ? ShellSymbols::forTool(*tool_) : QStringLiteral("square.grid.2x2");
    // The symbol stands at the size of a large title's glyph, drawn thin.
    const int glyph = static_cast<int>(vantrell::SoftGlass::Spacing::xxl);
    // The pixmap has its colour and pixel ratio fixed when drawn, so a theme change needs a new
    // one.
    icon_->setPixmap(vantrell::VantrellSymbols::pixmap(symbol, glyph, resolve(VantrellThemeToken::textTertiary, this),
                                                      vantrell::VantrellSymbols::Weight::regular, devicePixelRatioF()));
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, resolve(VantrellThemeToken::textSecondary, this));
    label_->setPalette(palette);
}

}  // namespace tinkerdesk

#include "moc_ToolRouter.cpp"
