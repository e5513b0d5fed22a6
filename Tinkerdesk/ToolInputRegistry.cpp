/*
 * Finds where a tool keeps its main text and reads, replaces or hands out that place. Pack tools
 * go to their state in the model's packs, guarded by the pack's own description; the others go
 * through the hooks their folder registered. The second half is a pair of pure mappings:
 * detectionTarget() turns a detection into a target, and detectionTargetTool() turns a target into
 * the tool whose state it fills.
 */
#include "Tinkerdesk/ToolInputRegistry.h"

#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk::ToolInputRegistry {

namespace {

// A pack tool has an input when its pack describes it and says so; the
// tools whose screens take no text (generators, pickers) do not.
bool packToolHasInput(Tool tool) {
    const ToolPackSpec* spec = packSpec(tool);
    return spec && spec->hasInput;
}

// An older tool's hooks come from its folder's registration; a tool that
// registered none has no main text.
const ToolInputHooks* olderToolInput(Tool tool) { return ToolRegistration::shared().input(tool); }

}  // namespace

bool hasInput(Tool tool) {
    if (isPackTool(tool)) return packToolHasInput(tool);
    return olderToolInput(tool) != nullptr;
}

std::optional<QString> read(AppModel& model, Tool tool) {
    if (isPackTool(tool)) {
        // Checked before state(), which makes the state when there is none, so that reading a pack
        // tool without an input leaves no state behind.
        if (!packToolHasInput(tool)) return std::nullopt;
        return model.packs().state(tool).input();
    }
    const ToolInputHooks* hooks = olderToolInput(tool);
    return hooks ? hooks->read(model) : std::nullopt;
}

void write(AppModel& model, Tool tool, const QString& text) {
    if (isPackTool(tool)) {
        if (packToolHasInput(tool)) model.packs().state(tool).setInput(text);
        // Returns even when nothing was written: a pack tool must not fall through to the hooks of
        // the older tools.
        return;
    }
    if (const ToolInputHooks* hooks = olderToolInput(tool)) hooks->write(model, text);
}

QObject* source(AppModel& model, Tool tool) {
    if (isPackTool(tool)) return packToolHasInput(tool) ? &model.packs().state(tool) : nullptr;
    const ToolInputHooks* hooks = olderToolInput(tool);
    return hooks ? hooks->source(model) : nullptr;
}

Tool detectionTargetTool(DetectionTarget target) {
    using T = DetectionTarget;
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a target is added.
    switch (target) {
        case T::numberBaseHex:
        case T::numberBaseBinary:
        case T::numberBaseDecimal: return Tool::numberBase;
        case T::urlDecode: return Tool::url;
        case T::htmlDecode: return Tool::html;
        case T::base64Decode: return Tool::base64;
        case T::yamlToJSON: return Tool::yaml;
        case T::csvToJSON:
        case T::jsonToCSV: return Tool::csv;
        case T::gzipDecode: return Tool::gzip;
        case T::webHTML:
        case T::webCSS:
        case T::webJavaScript: return Tool::web;
        case T::hexDecode: return Tool::hex;
        case T::escapeDecode: return Tool::escape;
        case T::qrReader: return Tool::qrCode;
        case T::jsonStringifyParse: return Tool::jsonStringify;
        // This target names no tool of its own. It falls out to the json return below only so that
        // there is a value; the text belongs to the detection's own tool.
        case T::toolInput: break;
    }
    return Tool::json;
}

}  // namespace tinkerdesk::ToolInputRegistry

namespace tinkerdesk::ToolInputRegistry {

// The order of the three steps decides the result. A hexNumber detection gives numberBaseHex even
// when its tool is csv, because the first switch returns before the tool is looked at.
DetectionTarget detectionTarget(const Detection& detection) {
    using K = DetectionKind;
    // Kinds that name their state whatever the tool come first, then the
    // CSV tool's direction, then the kinds with options of their own.
    switch (detection.kind) {
        case K::hexNumber: return DetectionTarget::numberBaseHex;
        case K::binaryNumber: return DetectionTarget::numberBaseBinary;
        case K::plainNumber: return DetectionTarget::numberBaseDecimal;
        case K::url:
        case K::percentEncoded: return DetectionTarget::urlDecode;
        case K::htmlEntities: return DetectionTarget::htmlDecode;
        case K::base64: return DetectionTarget::base64Decode;
        case K::yaml: return DetectionTarget::yamlToJSON;
        default: break;
    }
    // For the CSV tool, a kind that got past the first switch and is not csv counts as JSON to be
    // converted.
    if (detection.tool == Tool::csv)
        return detection.kind == K::csv ? DetectionTarget::csvToJSON : DetectionTarget::jsonToCSV;
    switch (detection.kind) {
        case K::gzip: return DetectionTarget::gzipDecode;
        case K::htmlDocument: return DetectionTarget::webHTML;
        case K::css: return DetectionTarget::webCSS;
        case K::javascript: return DetectionTarget::webJavaScript;
        case K::hexText: return DetectionTarget::hexDecode;
        case K::escaped: return DetectionTarget::escapeDecode;
        case K::qrImage: return DetectionTarget::qrReader;
        case K::jsonString:
            // The same kind has two outcomes: it is parsed in the stringify tool, while for
            // another tool the text goes in as it is.
            if (detection.tool == Tool::jsonStringify) return DetectionTarget::jsonStringifyParse;
            return DetectionTarget::toolInput;
        default: return DetectionTarget::toolInput;
    }
}

}  // namespace tinkerdesk::ToolInputRegistry
