#pragma once
// The one place that turns the tool a window shows into the screen of its
// detail column. Each tool's folder registers how its screen is made
// (ToolRegistration.h): an older tool's over its state in the window's model,
// a pack's tools by the pack's factory in makePackScreen(). A tool that
// registered none shows ComingSoonView.

#include <QWidget>

#include <functional>
#include <optional>

#include "Tinkerdesk/ToolScreenContext.h"
#include "Tinkerdesk/WindowScope.h"
#include "TinkerdeskKit/Catalog/Tool.h"

class QLabel;

namespace tinkerdesk {

class AppModel;
class PackStates;
class WindowRoute;

namespace ToolRouter {

// The screen for a tool (none: the home grid) over the window's model;
// never null. The caller owns it.
QWidget* makeToolScreen(std::optional<Tool> tool, const ToolScreenContext& context, QWidget* parent = nullptr);
// The screen of a pack tool from the first pack factory that builds one, in
// the fixed order text, data, JSON, CSV, web, image, security, misc; null
// when none does.
QWidget* makePackScreen(Tool tool, PackStates& states, QWidget* parent = nullptr);
// "All Tools" for the home grid, else the tool's title.
QString title(std::optional<Tool> tool);
// "Tinkerdesk" for the home grid, else the tool's subtitle.
QString subtitle(std::optional<Tool> tool);

}  // namespace ToolRouter

// What a tool without its screen shows: its symbol and
// "<title> is coming soon", centred.
class ComingSoonView final : public QWidget {
    Q_OBJECT

public:
    explicit ComingSoonView(std::optional<Tool> tool, QWidget* parent = nullptr);

    std::optional<Tool> tool() const { return tool_; }
    QString text() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    std::optional<Tool> tool_;
    QLabel* icon_;
    QLabel* label_;
};

}  // namespace tinkerdesk
