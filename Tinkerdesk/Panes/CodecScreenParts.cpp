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
ToolBarRow* buildToolbar(CodecScreenParts& parts, CodecScreenSetup& setup) {
    parts.toolbar = new ToolBarRow;
    std::vector<std::pair<CodecMode, QString>> modes;
    for (CodecMode mode : allCodecModes) modes.emplace_back(mode, setup.modeTitles[static_cast<std::size_t>(mode)]);
    parts.modeTabs = new ModeTabs(std::move(modes), std::move(setup.mode));
    parts.modeTabs->setAccessibleName(setup.modeLabel);
    parts.toolbar->addLeading(parts.modeTabs);
    for (QWidget* option : setup.options) parts.toolbar->addLeading(option);
    parts.workingLabel = new WorkingLabel;
    parts.toolbar->addTrailing(parts.workingLabel);
    if (setup.swap) {
        parts.swap = makeTextPackSwapButton(std::move(setup.swap));
        parts.toolbar->addTrailing(parts.swap);
    }
    return parts.toolbar;
}

QWidget* buildPanes(CodecScreenParts& parts, CodecScreenSetup& setup) {
    InputPaneOptions inputOptions;
    inputOptions.axLabel = setup.inputAccessibleLabel;
    inputOptions.tool = setup.tool;
    parts.input = new InputPane(setup.inputTitle, std::move(setup.input), std::move(inputOptions));
    OutputPaneOptions outputOptions;
    outputOptions.axLabel = setup.outputAccessibleLabel;
    outputOptions.primary = true;
    outputOptions.tool = setup.tool;
    parts.output = new OutputPane(setup.outputTitle, std::move(outputOptions));
    QWidget* panes = IOSplit::make(parts.input, parts.output);
    if (setup.placePanes) panes = setup.placePanes(panes);
    return panes;
}

StatusLine* buildStatusLine(CodecScreenParts& parts) {
    parts.status = new StatusLine;
    return parts.status;
}

}  // namespace

CodecScreenParts buildCodecScreen(QWidget* view, CodecScreenSetup setup) {
    CodecScreenParts parts;
    auto* outer = new QVBoxLayout(view);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* screen = new ToolScreen(view);
    outer->addWidget(screen);

    screen->addContent(buildToolbar(parts, setup));
    screen->addContent(buildPanes(parts, setup), 1);
    if (setup.statusLine) screen->addContent(buildStatusLine(parts));
    return parts;
}

}  // namespace tinkerdesk
