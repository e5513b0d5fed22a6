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

namespace tinkerdesk::ToolInputRegistry {

namespace {

// A pack tool has an input when its pack describes it and says so; the
// tools whose screens take no text (generators, pickers) do not.
bool packToolHasInput(Tool tool) {
    const ToolPackSpec* spec = packSpec(tool);
    return spec && spec->hasInput;
}

}  // namespace

bool hasInput(Tool tool) {
    if (isPackTool(tool)) return packToolHasInput(tool);
    // The core tools' states come with their screens; the ones in the model
    // so far are listed here.
    switch (tool) {
        case Tool::json:
        case Tool::base64:
        case Tool::url:
        case Tool::jsonPatch:
        case Tool::regex:
        case Tool::diff:
        case Tool::html:
        case Tool::textCase:
        case Tool::lines:
        case Tool::hash:
        case Tool::jwt:
        case Tool::numberBase:
        case Tool::color:
        case Tool::cron:
        case Tool::sql:
        case Tool::xml:
        case Tool::web:
        case Tool::csv:
        case Tool::escape:
        case Tool::gzip:
        case Tool::jsonTable:
        case Tool::hex:
        case Tool::base64Image:
        case Tool::certificate:
        case Tool::markdown:
        case Tool::uuid:
        case Tool::timestamp:
        case Tool::markupToCode: return true;
        case Tool::curl: return true;
        case Tool::htmlPreview: return true;
        case Tool::jsonPath: return true;
        case Tool::jsonTypes:
        case Tool::yaml: return true;
        case Tool::qrCode: return true;
        case Tool::permissions: return true;
        case Tool::stringInspector:
        case Tool::listCompare: return true;
        case Tool::pipeline: return true;
        case Tool::scripts: return true;
        default: return false;
    }
}

std::optional<QString> read(AppModel& model, Tool tool) {
    if (isPackTool(tool)) {
        if (!packToolHasInput(tool)) return std::nullopt;
        return model.packs().state(tool).input();
    }
    if (tool == Tool::json) return model.json().input();
    // The compare and patch tool's input is its document, which both modes use.
    if (tool == Tool::jsonPatch) return model.jsonPatch().left();
    switch (tool) {
        case Tool::base64: return model.base64().input();
        case Tool::url: return model.url().input();
        case Tool::regex: return model.regex().subject();  // the test string, not the pattern
        case Tool::diff: return model.diff().left();       // the original side
        case Tool::html: return model.html().input();
        case Tool::textCase: return model.textCase().input();
        case Tool::lines: return model.lines().input();
        case Tool::hash: return model.hash().input();
        case Tool::jwt: return model.jwt().input();
        case Tool::numberBase: return model.numberBase().input();
        case Tool::color: return model.color().input();
        case Tool::cron: return model.cron().input();
        case Tool::sql: return model.sql().input();
        case Tool::xml: return model.xml().input();
        case Tool::web: return model.web().input();
        case Tool::csv: return model.csv().input();
        case Tool::escape: return model.escape().input();
        case Tool::gzip: return model.gzip().input();
        case Tool::jsonTable: return model.jsonTable().input();
        case Tool::hex: return model.hex().input();
        case Tool::base64Image: return model.base64Image().input();
        case Tool::certificate: return model.certificate().input();
        case Tool::markdown: return model.markdown().input();
        case Tool::timestamp: return model.timestamp().input();
        // The identifier tool's input is the decode text, one for every window.
        case Tool::uuid: return IDToolOptions::shared().decodeInput();
        case Tool::markupToCode: return model.markupCode().input();
        case Tool::curl: return model.curl().input();
        case Tool::htmlPreview: return model.htmlPreview().input();
        // The document, not the expression.
        case Tool::jsonPath: return model.jsonPath().document();
        case Tool::jsonTypes: return model.jsonTypes().input();  // the sample JSON
        case Tool::yaml: return model.yaml().input();
        case Tool::qrCode: return model.qr().input();
        case Tool::permissions: return model.permissions().input();
        case Tool::stringInspector: return model.inspector().input();
        case Tool::listCompare: return model.listCompare().left();  // List A
        case Tool::pipeline: return model.pipeline().input();
        case Tool::scripts: return model.scripts().input();
        default: return std::nullopt;
    }
}

void write(AppModel& model, Tool tool, const QString& text) {
    if (isPackTool(tool)) {
        if (packToolHasInput(tool)) model.packs().state(tool).setInput(text);
        return;
    }
    if (tool == Tool::json) model.json().setInput(text);
    if (tool == Tool::jsonPatch) model.jsonPatch().setLeft(text);
    switch (tool) {
        case Tool::base64: model.base64().setInput(text); break;
        case Tool::url: model.url().setInput(text); break;
        case Tool::regex: model.regex().setSubject(text); break;
        case Tool::diff: model.diff().setLeft(text); break;
        case Tool::html: model.html().setInput(text); break;
        case Tool::textCase: model.textCase().setInput(text); break;
        case Tool::lines: model.lines().setInput(text); break;
        case Tool::hash: model.hash().setInput(text); break;
        case Tool::jwt: model.jwt().setInput(text); break;
        case Tool::numberBase: model.numberBase().setInput(text); break;
        case Tool::color: model.color().setInput(text); break;
        case Tool::cron: model.cron().setInput(text); break;
        case Tool::sql: model.sql().setInput(text); break;
        case Tool::xml: model.xml().setInput(text); break;
        case Tool::web: model.web().setInput(text); break;
        case Tool::csv: model.csv().setInput(text); break;
        case Tool::escape: model.escape().setInput(text); break;
        case Tool::gzip: model.gzip().setInput(text); break;
        case Tool::jsonTable: model.jsonTable().setInput(text); break;
        case Tool::hex: model.hex().setInput(text); break;
        case Tool::base64Image: model.base64Image().setInput(text); break;
        case Tool::certificate:
            // A new text starts again at its first certificate.
            model.certificate().setInput(text);
            model.certificate().setSelected(0);
            break;
        case Tool::markdown: model.markdown().setInput(text); break;
        case Tool::timestamp: model.timestamp().setInput(text); break;
        case Tool::uuid: IDToolOptions::shared().setDecodeInput(text); break;
        case Tool::markupToCode: model.markupCode().setInput(text); break;
        case Tool::curl: model.curl().setInput(text); break;
        case Tool::htmlPreview: model.htmlPreview().setInput(text); break;
        case Tool::jsonPath: model.jsonPath().setDocument(text); break;
        case Tool::jsonTypes: model.jsonTypes().setInput(text); break;
        case Tool::yaml: model.yaml().setInput(text); break;
        case Tool::qrCode: model.qr().setInput(text); break;
        case Tool::permissions: model.permissions().setInput(text); break;
        case Tool::stringInspector: model.inspector().setInput(text); break;
        case Tool::listCompare: model.listCompare().setLeft(text); break;  // List B and the options stay
        case Tool::pipeline: model.pipeline().setInput(text); break;  // the steps stay
        case Tool::scripts: model.scripts().setInput(text); break;
        default: break;
    }
}


QObject* source(AppModel& model, Tool tool) {
    if (isPackTool(tool)) return packToolHasInput(tool) ? &model.packs().state(tool) : nullptr;
    switch (tool) {
        case Tool::json: return &model.json();
        case Tool::jsonPatch: return &model.jsonPatch();
        case Tool::base64: return &model.base64();
        case Tool::url: return &model.url();
        case Tool::regex: return &model.regex();
        case Tool::diff: return &model.diff();
        case Tool::html: return &model.html();
        case Tool::textCase: return &model.textCase();
        case Tool::lines: return &model.lines();
        case Tool::hash: return &model.hash();
        case Tool::jwt: return &model.jwt();
        case Tool::numberBase: return &model.numberBase();
        case Tool::color: return &model.color();
        case Tool::cron: return &model.cron();
        case Tool::sql: return &model.sql();
        case Tool::xml: return &model.xml();
        case Tool::web: return &model.web();
        case Tool::csv: return &model.csv();
        case Tool::escape: return &model.escape();
        case Tool::gzip: return &model.gzip();
        case Tool::jsonTable: return &model.jsonTable();
        case Tool::hex: return &model.hex();
        case Tool::base64Image: return &model.base64Image();
        case Tool::certificate: return &model.certificate();
        case Tool::markdown: return &model.markdown();
        case Tool::timestamp: return &model.timestamp();
        case Tool::markupToCode: return &model.markupCode();
        case Tool::curl: return &model.curl();
        case Tool::htmlPreview: return &model.htmlPreview();
        case Tool::jsonPath: return &model.jsonPath();
        case Tool::jsonTypes: return &model.jsonTypes();
        case Tool::yaml: return &model.yaml();
        case Tool::qrCode: return &model.qr();
        case Tool::permissions: return &model.permissions();
        case Tool::stringInspector: return &model.inspector();
        case Tool::listCompare: return &model.listCompare();
        case Tool::pipeline: return &model.pipeline();
        case Tool::scripts: return &model.scripts();
        // The identifier tool's text is one for every window, not the model's.
        default: return nullptr;
    }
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
