// The model's accessors of its tools' states. Each only looks its state up
// in states(), where the tool's registration made it; they live apart from
// the registrations so that a tool folder needs no more of the model than
// Core/ModelStates.h, and apart from AppModel.cpp so that a change to one
// state rebuilds this file and not the model's own code. Seeing every
// tool's state, this folder sits above the tools.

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
#include "Tinkerdesk/ImagePack/ImagePackScreens.h"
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

namespace tinkerdesk {

Base64State& AppModel::base64() { return states().registered<Base64State>(Tool::base64); }
const Base64State& AppModel::base64() const { return states().registered<Base64State>(Tool::base64); }

Base64ImageState& AppModel::base64Image() { return states().registered<Base64ImageState>(Tool::base64Image); }
const Base64ImageState& AppModel::base64Image() const { return states().registered<Base64ImageState>(Tool::base64Image); }

CSVState& AppModel::csv() { return states().registered<CSVState>(Tool::csv); }
const CSVState& AppModel::csv() const { return states().registered<CSVState>(Tool::csv); }

CertificateState& AppModel::certificate() { return states().registered<CertificateState>(Tool::certificate); }
const CertificateState& AppModel::certificate() const { return states().registered<CertificateState>(Tool::certificate); }

SQLState& AppModel::sql() { return states().registered<SQLState>(Tool::sql); }
const SQLState& AppModel::sql() const { return states().registered<SQLState>(Tool::sql); }
XMLState& AppModel::xml() { return states().registered<XMLState>(Tool::xml); }
const XMLState& AppModel::xml() const { return states().registered<XMLState>(Tool::xml); }
WebState& AppModel::web() { return states().registered<WebState>(Tool::web); }
const WebState& AppModel::web() const { return states().registered<WebState>(Tool::web); }

ColorState& AppModel::color() { return states().registered<ColorState>(Tool::color); }
const ColorState& AppModel::color() const { return states().registered<ColorState>(Tool::color); }

CronState& AppModel::cron() { return states().registered<CronState>(Tool::cron); }
const CronState& AppModel::cron() const { return states().registered<CronState>(Tool::cron); }

CurlState& AppModel::curl() { return states().registered<CurlState>(Tool::curl); }
const CurlState& AppModel::curl() const { return states().registered<CurlState>(Tool::curl); }

DiffState& AppModel::diff() { return states().registered<DiffState>(Tool::diff); }
const DiffState& AppModel::diff() const { return states().registered<DiffState>(Tool::diff); }

EscapeState& AppModel::escape() { return states().registered<EscapeState>(Tool::escape); }
const EscapeState& AppModel::escape() const { return states().registered<EscapeState>(Tool::escape); }

GzipState& AppModel::gzip() { return states().registered<GzipState>(Tool::gzip); }
const GzipState& AppModel::gzip() const { return states().registered<GzipState>(Tool::gzip); }

HTMLState& AppModel::html() { return states().registered<HTMLState>(Tool::html); }
const HTMLState& AppModel::html() const { return states().registered<HTMLState>(Tool::html); }

HTMLPreviewState& AppModel::htmlPreview() { return states().registered<HTMLPreviewState>(Tool::htmlPreview); }
const HTMLPreviewState& AppModel::htmlPreview() const { return states().registered<HTMLPreviewState>(Tool::htmlPreview); }

HashState& AppModel::hash() { return states().registered<HashState>(Tool::hash); }
const HashState& AppModel::hash() const { return states().registered<HashState>(Tool::hash); }

HexState& AppModel::hex() { return states().registered<HexState>(Tool::hex); }
const HexState& AppModel::hex() const { return states().registered<HexState>(Tool::hex); }

IDState& AppModel::ids() { return states().registered<IDState>(Tool::uuid); }
const IDState& AppModel::ids() const { return states().registered<IDState>(Tool::uuid); }

JSONState& AppModel::json() { return states().registered<JSONState>(Tool::json); }
const JSONState& AppModel::json() const { return states().registered<JSONState>(Tool::json); }

JSONPatchState& AppModel::jsonPatch() { return states().registered<JSONPatchState>(Tool::jsonPatch); }
const JSONPatchState& AppModel::jsonPatch() const { return states().registered<JSONPatchState>(Tool::jsonPatch); }

JSONPathState& AppModel::jsonPath() { return states().registered<JSONPathState>(Tool::jsonPath); }
const JSONPathState& AppModel::jsonPath() const { return states().registered<JSONPathState>(Tool::jsonPath); }

JSONTableState& AppModel::jsonTable() { return states().registered<JSONTableState>(Tool::jsonTable); }
const JSONTableState& AppModel::jsonTable() const { return states().registered<JSONTableState>(Tool::jsonTable); }

JSONTypesState& AppModel::jsonTypes() { return states().registered<JSONTypesState>(Tool::jsonTypes); }
const JSONTypesState& AppModel::jsonTypes() const { return states().registered<JSONTypesState>(Tool::jsonTypes); }

JWTState& AppModel::jwt() { return states().registered<JWTState>(Tool::jwt); }
const JWTState& AppModel::jwt() const { return states().registered<JWTState>(Tool::jwt); }

LinesState& AppModel::lines() { return states().registered<LinesState>(Tool::lines); }
const LinesState& AppModel::lines() const { return states().registered<LinesState>(Tool::lines); }

ListCompareState& AppModel::listCompare() { return states().registered<ListCompareState>(Tool::listCompare); }
const ListCompareState& AppModel::listCompare() const { return states().registered<ListCompareState>(Tool::listCompare); }

LoremState& AppModel::lorem() { return states().registered<LoremState>(Tool::lorem); }
const LoremState& AppModel::lorem() const { return states().registered<LoremState>(Tool::lorem); }

MarkdownState& AppModel::markdown() { return states().registered<MarkdownState>(Tool::markdown); }
const MarkdownState& AppModel::markdown() const { return states().registered<MarkdownState>(Tool::markdown); }

MarkupCodeState& AppModel::markupCode() { return states().registered<MarkupCodeState>(Tool::markupToCode); }
const MarkupCodeState& AppModel::markupCode() const { return states().registered<MarkupCodeState>(Tool::markupToCode); }

NumberBaseState& AppModel::numberBase() { return states().registered<NumberBaseState>(Tool::numberBase); }
const NumberBaseState& AppModel::numberBase() const { return states().registered<NumberBaseState>(Tool::numberBase); }

PasswordState& AppModel::password() { return states().registered<PasswordState>(Tool::password); }
const PasswordState& AppModel::password() const { return states().registered<PasswordState>(Tool::password); }

PermissionsState& AppModel::permissions() { return states().registered<PermissionsState>(Tool::permissions); }
const PermissionsState& AppModel::permissions() const { return states().registered<PermissionsState>(Tool::permissions); }

PipelineState& AppModel::pipeline() { return states().registered<PipelineState>(Tool::pipeline); }
const PipelineState& AppModel::pipeline() const { return states().registered<PipelineState>(Tool::pipeline); }

QRState& AppModel::qr() { return states().registered<QRState>(Tool::qrCode); }
const QRState& AppModel::qr() const { return states().registered<QRState>(Tool::qrCode); }

RegexState& AppModel::regex() { return states().registered<RegexState>(Tool::regex); }
const RegexState& AppModel::regex() const { return states().registered<RegexState>(Tool::regex); }

ScriptsState& AppModel::scripts() { return states().registered<ScriptsState>(Tool::scripts); }
const ScriptsState& AppModel::scripts() const { return states().registered<ScriptsState>(Tool::scripts); }

StringInspectorState& AppModel::inspector() { return states().registered<StringInspectorState>(Tool::stringInspector); }
const StringInspectorState& AppModel::inspector() const { return states().registered<StringInspectorState>(Tool::stringInspector); }

TextCaseState& AppModel::textCase() { return states().registered<TextCaseState>(Tool::textCase); }
const TextCaseState& AppModel::textCase() const { return states().registered<TextCaseState>(Tool::textCase); }

TimestampState& AppModel::timestamp() { return states().registered<TimestampState>(Tool::timestamp); }
const TimestampState& AppModel::timestamp() const { return states().registered<TimestampState>(Tool::timestamp); }

URLState& AppModel::url() { return states().registered<URLState>(Tool::url); }
const URLState& AppModel::url() const { return states().registered<URLState>(Tool::url); }

YAMLState& AppModel::yaml() { return states().registered<YAMLState>(Tool::yaml); }
const YAMLState& AppModel::yaml() const { return states().registered<YAMLState>(Tool::yaml); }

void AppModel::applyLoadedScripts(std::vector<UserScript> scripts) { AppModel::scripts().adoptScripts(std::move(scripts)); }

ImageBatchState* AppModel::imageState(Tool tool) {
    AppModel* target = keyWindowStates();
    return imagePackBatch(tool, (target ? target : this)->packs());
}

}  // namespace tinkerdesk
