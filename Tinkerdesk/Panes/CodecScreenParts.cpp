#include "Tinkerdesk/Panes/CodecScreenParts.h"

#include <QVBoxLayout>

#include <utility>

#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Chrome/Codec/CodecStateBase.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"

namespace tinkerdesk {

CodecScreenSetup codecScreenSetup(Tool tool, CodecStateBase& state) {
    const auto title = [](CodecMode mode) {
        const std::string_view raw = rawValue(mode);
        return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
    };
    CodecScreenSetup setup;
    setup.tool = tool;
    setup.modeTitles = {title(CodecMode::encode), title(CodecMode::decode)};
    setup.mode = ModeBinding<CodecMode>{[&state] { return state.mode(); },
                                        [&state](const CodecMode& mode) { state.setMode(mode); }};
    setup.input = TextBinding{[&state] { return state.input(); }, [&state](const QString& text) { state.setInput(text); }};
    return setup;
}

namespace {

// The builders take the setup's bindings and actions, which they move out.
// Each part is made in the widget it is laid out in: a part made apart and
// placed afterwards has its palette and font resolved again, and every widget
// under it told so, at each screen built.
ToolBarRow* buildToolbar(CodecScreenParts& parts, CodecScreenSetup& setup, QWidget* screen) {
    parts.toolbar = new ToolBarRow(screen);
    std::vector<std::pair<CodecMode, QString>> modes;
    for (CodecMode mode : allCodecModes) modes.emplace_back(mode, setup.modeTitles[static_cast<std::size_t>(mode)]);
    parts.modeTabs = new ModeTabs(std::move(modes), std::move(setup.mode), parts.toolbar);
    parts.modeTabs->setAccessibleName(setup.modeLabel);
    parts.toolbar->addLeading(parts.modeTabs);
    for (QWidget* option : setup.options) parts.toolbar->addLeading(option);
    parts.workingLabel = new WorkingLabel(parts.toolbar);
    parts.toolbar->addTrailing(parts.workingLabel);
    if (setup.swap) {
        parts.swap = makeTextPackSwapButton(std::move(setup.swap), parts.toolbar);
        parts.toolbar->addTrailing(parts.swap);
    }
    return parts.toolbar;
}

QWidget* buildPanes(CodecScreenParts& parts, CodecScreenSetup& setup, QWidget* screen) {
    // Panes the screen places itself are handed over still apart, as it
    // takes them into a widget of its own.
    AdaptiveSplit* split = IOSplit::makeSplit(setup.placePanes ? nullptr : screen);
    InputPaneOptions inputOptions;
    inputOptions.axLabel = setup.inputAccessibleLabel;
    inputOptions.tool = setup.tool;
    parts.input = new InputPane(setup.inputTitle, std::move(setup.input), std::move(inputOptions), split);
    OutputPaneOptions outputOptions;
    outputOptions.axLabel = setup.outputAccessibleLabel;
    outputOptions.primary = true;
    outputOptions.tool = setup.tool;
    parts.output = new OutputPane(setup.outputTitle, std::move(outputOptions), split);
    IOSplit::addPanes(split, parts.input, parts.output);
    QWidget* panes = split;
    if (setup.placePanes) panes = setup.placePanes(panes);
    return panes;
}

StatusLine* buildStatusLine(CodecScreenParts& parts, QWidget* screen) {
    parts.status = new StatusLine(screen);
    return parts.status;
}

}  // namespace

CodecScreenParts buildCodecScreen(QWidget* view, CodecScreenSetup setup) {
    CodecScreenParts parts;
    auto* outer = new QVBoxLayout(view);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(view);
    outer->addWidget(screen);

    screen->addContent(buildToolbar(parts, setup, screen));
    screen->addContent(buildPanes(parts, setup, screen), 1);
    if (setup.statusLine) screen->addContent(buildStatusLine(parts, screen));
    return parts;
}

}  // namespace tinkerdesk
