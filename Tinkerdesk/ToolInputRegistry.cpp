#include "Tinkerdesk/ToolInputRegistry.h"

#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Base64/Base64State.h"
#include "Tinkerdesk/Base64Image/Base64ImageState.h"
#include "Tinkerdesk/CSV/CSVState.h"
#include "Tinkerdesk/Certificate/CertificateState.h"
#include "Tinkerdesk/CodeFormat/CodeFormatStates.h"
#include "Tinkerdesk/Color/ColorState.h"
#include "Tinkerdesk/Cron/CronState.h"
#include "Tinkerdesk/Curl/CurlState.h"
#include "Tinkerdesk/Diff/DiffState.h"
#include "Tinkerdesk/Escape/EscapeState.h"
#include "Tinkerdesk/Gzip/GzipState.h"
#include "Tinkerdesk/HTMLEntities/HTMLState.h"
#include "Tinkerdesk/HTMLPreview/HTMLPreviewState.h"
#include "Tinkerdesk/Hash/HashState.h"
#include "Tinkerdesk/Hex/HexState.h"
#include "Tinkerdesk/Identifiers/IDState.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"
#include "Tinkerdesk/JSONPack/JSONPatchState.h"
#include "Tinkerdesk/JSONPath/JSONPathState.h"
#include "Tinkerdesk/JSONTable/JSONTableState.h"
#include "Tinkerdesk/JSONTypes/JSONTypesState.h"
#include "Tinkerdesk/JWT/JWTState.h"
#include "Tinkerdesk/Lines/LinesState.h"
#include "Tinkerdesk/ListCompare/ListCompareState.h"
#include "Tinkerdesk/Lorem/LoremState.h"
#include "Tinkerdesk/Markdown/MarkdownState.h"
#include "Tinkerdesk/MarkupCode/MarkupCodeState.h"
#include "Tinkerdesk/NumberBase/NumberBaseState.h"
#include "Tinkerdesk/Password/PasswordState.h"
#include "Tinkerdesk/Permissions/PermissionsState.h"
#include "Tinkerdesk/Pipeline/PipelineState.h"
#include "Tinkerdesk/QR/QRState.h"
#include "Tinkerdesk/Regex/RegexState.h"
#include "Tinkerdesk/Scripts/ScriptsState.h"
#include "Tinkerdesk/StringInspector/StringInspectorState.h"
#include "Tinkerdesk/TextCase/TextCaseState.h"
#include "Tinkerdesk/Timestamp/TimestampState.h"
#include "Tinkerdesk/URL/URLState.h"
#include "Tinkerdesk/YAML/YAMLState.h"
#include "Tinkerdesk/Identifiers/IDToolOptions.h"

#include <functional>
#include <map>

namespace tinkerdesk::ToolInputRegistry {

namespace {

// A pack tool has an input when its pack describes it and says so; the
// tools whose screens take no text (generators, pickers) do not.
bool packToolHasInput(Tool tool) {
    const ToolPackSpec* spec = packSpec(tool);
    return spec && spec->hasInput;
}

// Where an older tool keeps its main text: the state that announces it
// (nullptr when the model does not hold the text), and how to read and write it.
struct InputHooks {
    std::function<QObject*(AppModel&)> source;
    std::function<std::optional<QString>(AppModel&)> read;
    std::function<void(AppModel&, const QString&)> write;
};

// The hooks of a text held in the model's state of the tool, read and
// written through the state's own getter and setter.
template <class State, class Get, class Set>
InputHooks stateText(State& (AppModel::*state)(), Get get, Set set) {
    return {[state](AppModel& model) -> QObject* { return &(model.*state)(); },
            [state, get](AppModel& model) -> std::optional<QString> { return std::invoke(get, (model.*state)()); },
            [state, set](AppModel& model, const QString& text) { std::invoke(set, (model.*state)(), text); }};
}

// One entry per older tool with a main text; a tool not listed has none.
const std::map<Tool, InputHooks>& olderToolInputs() {
    static const std::map<Tool, InputHooks> hooks = [] {
        std::map<Tool, InputHooks> made;
        made.emplace(Tool::json, stateText(&AppModel::json, &JSONState::input, &JSONState::setInput));
        made.emplace(Tool::base64, stateText(&AppModel::base64, &Base64State::input, &Base64State::setInput));
        made.emplace(Tool::url, stateText(&AppModel::url, &URLState::input, &URLState::setInput));
        made.emplace(Tool::jwt, stateText(&AppModel::jwt, &JWTState::input, &JWTState::setInput));
        made.emplace(Tool::hash, stateText(&AppModel::hash, &HashState::input, &HashState::setInput));
        made.emplace(Tool::timestamp, stateText(&AppModel::timestamp, &TimestampState::input, &TimestampState::setInput));
        made.emplace(Tool::regex, stateText(&AppModel::regex, &RegexState::subject, &RegexState::setSubject));  // the test string, not the pattern
        made.emplace(Tool::numberBase, stateText(&AppModel::numberBase, &NumberBaseState::input, &NumberBaseState::setInput));
        made.emplace(Tool::jsonTypes, stateText(&AppModel::jsonTypes, &JSONTypesState::input, &JSONTypesState::setInput));  // the sample JSON
        made.emplace(Tool::jsonPath, stateText(&AppModel::jsonPath, &JSONPathState::document, &JSONPathState::setDocument));  // the document, not the expression
        made.emplace(Tool::yaml, stateText(&AppModel::yaml, &YAMLState::input, &YAMLState::setInput));
        made.emplace(Tool::diff, stateText(&AppModel::diff, &DiffState::left, &DiffState::setLeft));  // the original side
        made.emplace(Tool::listCompare, stateText(&AppModel::listCompare, &ListCompareState::left, &ListCompareState::setLeft));  // List A; List B and the options stay
        made.emplace(Tool::html, stateText(&AppModel::html, &HTMLState::input, &HTMLState::setInput));
        made.emplace(Tool::color, stateText(&AppModel::color, &ColorState::input, &ColorState::setInput));
        made.emplace(Tool::textCase, stateText(&AppModel::textCase, &TextCaseState::input, &TextCaseState::setInput));
        made.emplace(Tool::lines, stateText(&AppModel::lines, &LinesState::input, &LinesState::setInput));
        made.emplace(Tool::cron, stateText(&AppModel::cron, &CronState::input, &CronState::setInput));
        made.emplace(Tool::qrCode, stateText(&AppModel::qr, &QRState::input, &QRState::setInput));
        made.emplace(Tool::sql, stateText(&AppModel::sql, &SQLState::input, &SQLState::setInput));
        made.emplace(Tool::xml, stateText(&AppModel::xml, &XMLState::input, &XMLState::setInput));
        made.emplace(Tool::web, stateText(&AppModel::web, &WebState::input, &WebState::setInput));
        made.emplace(Tool::csv, stateText(&AppModel::csv, &CSVState::input, &CSVState::setInput));
        made.emplace(Tool::jsonTable, stateText(&AppModel::jsonTable, &JSONTableState::input, &JSONTableState::setInput));
        made.emplace(Tool::curl, stateText(&AppModel::curl, &CurlState::input, &CurlState::setInput));
        made.emplace(Tool::markdown, stateText(&AppModel::markdown, &MarkdownState::input, &MarkdownState::setInput));
        made.emplace(Tool::stringInspector, stateText(&AppModel::inspector, &StringInspectorState::input, &StringInspectorState::setInput));
        made.emplace(Tool::escape, stateText(&AppModel::escape, &EscapeState::input, &EscapeState::setInput));
        made.emplace(Tool::permissions, stateText(&AppModel::permissions, &PermissionsState::input, &PermissionsState::setInput));
        made.emplace(Tool::hex, stateText(&AppModel::hex, &HexState::input, &HexState::setInput));
        made.emplace(Tool::base64Image, stateText(&AppModel::base64Image, &Base64ImageState::input, &Base64ImageState::setInput));
        made.emplace(Tool::gzip, stateText(&AppModel::gzip, &GzipState::input, &GzipState::setInput));
        made.emplace(Tool::pipeline, stateText(&AppModel::pipeline, &PipelineState::input, &PipelineState::setInput));  // the steps stay
        made.emplace(Tool::scripts, stateText(&AppModel::scripts, &ScriptsState::input, &ScriptsState::setInput));
        made.emplace(Tool::htmlPreview, stateText(&AppModel::htmlPreview, &HTMLPreviewState::input, &HTMLPreviewState::setInput));
        made.emplace(Tool::markupToCode, stateText(&AppModel::markupCode, &MarkupCodeState::input, &MarkupCodeState::setInput));
        made.emplace(Tool::jsonPatch, stateText(&AppModel::jsonPatch, &JSONPatchState::left, &JSONPatchState::setLeft));  // the document, which both modes use
        // A new text starts again at its first certificate.
        made.emplace(Tool::certificate,
                     InputHooks{[](AppModel& model) -> QObject* { return &model.certificate(); },
                                [](AppModel& model) -> std::optional<QString> { return model.certificate().input(); },
                                [](AppModel& model, const QString& text) {
                                    model.certificate().setInput(text);
                                    model.certificate().setSelected(0);
                                }});
        // The identifier tool's input is the decode text, one for every
        // window, so no state of the model announces it.
        made.emplace(Tool::uuid,
                     InputHooks{[](AppModel&) -> QObject* { return nullptr; },
                                [](AppModel&) -> std::optional<QString> { return IDToolOptions::shared().decodeInput(); },
                                [](AppModel&, const QString& text) { IDToolOptions::shared().setDecodeInput(text); }});
        return made;
    }();
    return hooks;
}

const InputHooks* olderToolInput(Tool tool) {
    const auto& hooks = olderToolInputs();
    const auto it = hooks.find(tool);
    return it == hooks.end() ? nullptr : &it->second;
}

}  // namespace

bool hasInput(Tool tool) {
    if (isPackTool(tool)) return packToolHasInput(tool);
    return olderToolInput(tool) != nullptr;
}

std::optional<QString> read(AppModel& model, Tool tool) {
    if (isPackTool(tool)) {
        if (!packToolHasInput(tool)) return std::nullopt;
        return model.packs().state(tool).input();
    }
    const InputHooks* hooks = olderToolInput(tool);
    return hooks ? hooks->read(model) : std::nullopt;
}

void write(AppModel& model, Tool tool, const QString& text) {
    if (isPackTool(tool)) {
        if (packToolHasInput(tool)) model.packs().state(tool).setInput(text);
        return;
    }
    if (const InputHooks* hooks = olderToolInput(tool)) hooks->write(model, text);
}

QObject* source(AppModel& model, Tool tool) {
    if (isPackTool(tool)) return packToolHasInput(tool) ? &model.packs().state(tool) : nullptr;
    const InputHooks* hooks = olderToolInput(tool);
    return hooks ? hooks->source(model) : nullptr;
}

}  // namespace tinkerdesk::ToolInputRegistry

namespace tinkerdesk::ToolInputRegistry {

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
            if (detection.tool == Tool::jsonStringify) return DetectionTarget::jsonStringifyParse;
            return DetectionTarget::toolInput;
        default: return DetectionTarget::toolInput;
    }
}

}  // namespace tinkerdesk::ToolInputRegistry
