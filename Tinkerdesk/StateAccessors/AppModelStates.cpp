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
#include "Tinkerdesk/Diff/DiffState.h"
#include "Tinkerdesk/Escape/EscapeState.h"
#include "Tinkerdesk/Gzip/GzipState.h"
#include "Tinkerdesk/HTMLEntities/HTMLState.h"
#include "Tinkerdesk/Hex/HexState.h"
#include "Tinkerdesk/Identifiers/IDState.h"
#include "Tinkerdesk/ImagePack/ImagePackScreens.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"
#include "Tinkerdesk/JSONTypes/JSONTypesState.h"
#include "Tinkerdesk/Lines/LinesState.h"
#include "Tinkerdesk/Lorem/LoremState.h"
#include "Tinkerdesk/Markdown/MarkdownState.h"
#include "Tinkerdesk/NumberBase/NumberBaseState.h"
#include "Tinkerdesk/Password/PasswordState.h"
#include "Tinkerdesk/Permissions/PermissionsState.h"
#include "Tinkerdesk/Pipeline/PipelineState.h"
#include "Tinkerdesk/Regex/RegexState.h"
#include "Tinkerdesk/Scripts/ScriptsState.h"
#include "Tinkerdesk/TextCase/TextCaseState.h"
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

DiffState& AppModel::diff() { return states().registered<DiffState>(Tool::diff); }
const DiffState& AppModel::diff() const { return states().registered<DiffState>(Tool::diff); }

EscapeState& AppModel::escape() { return states().registered<EscapeState>(Tool::escape); }
const EscapeState& AppModel::escape() const { return states().registered<EscapeState>(Tool::escape); }

GzipState& AppModel::gzip() { return states().registered<GzipState>(Tool::gzip); }
const GzipState& AppModel::gzip() const { return states().registered<GzipState>(Tool::gzip); }

HTMLState& AppModel::html() { return states().registered<HTMLState>(Tool::html); }
const HTMLState& AppModel::html() const { return states().registered<HTMLState>(Tool::html); }

HexState& AppModel::hex() { return states().registered<HexState>(Tool::hex); }
const HexState& AppModel::hex() const { return states().registered<HexState>(Tool::hex); }

IDState& AppModel::ids() { return states().registered<IDState>(Tool::uuid); }
const IDState& AppModel::ids() const { return states().registered<IDState>(Tool::uuid); }

JSONState& AppModel::json() { return states().registered<JSONState>(Tool::json); }
const JSONState& AppModel::json() const { return states().registered<JSONState>(Tool::json); }

JSONTypesState& AppModel::jsonTypes() { return states().registered<JSONTypesState>(Tool::jsonTypes); }
const JSONTypesState& AppModel::jsonTypes() const { return states().registered<JSONTypesState>(Tool::jsonTypes); }

LinesState& AppModel::lines() { return states().registered<LinesState>(Tool::lines); }
const LinesState& AppModel::lines() const { return states().registered<LinesState>(Tool::lines); }

LoremState& AppModel::lorem() { return states().registered<LoremState>(Tool::lorem); }
const LoremState& AppModel::lorem() const { return states().registered<LoremState>(Tool::lorem); }

MarkdownState& AppModel::markdown() { return states().registered<MarkdownState>(Tool::markdown); }
const MarkdownState& AppModel::markdown() const { return states().registered<MarkdownState>(Tool::markdown); }

NumberBaseState& AppModel::numberBase() { return states().registered<NumberBaseState>(Tool::numberBase); }
const NumberBaseState& AppModel::numberBase() const { return states().registered<NumberBaseState>(Tool::numberBase); }

PasswordState& AppModel::password() { return states().registered<PasswordState>(Tool::password); }
const PasswordState& AppModel::password() const { return states().registered<PasswordState>(Tool::password); }

PermissionsState& AppModel::permissions() { return states().registered<PermissionsState>(Tool::permissions); }
const PermissionsState& AppModel::permissions() const { return states().registered<PermissionsState>(Tool::permissions); }

PipelineState& AppModel::pipeline() { return states().registered<PipelineState>(Tool::pipeline); }
const PipelineState& AppModel::pipeline() const { return states().registered<PipelineState>(Tool::pipeline); }

RegexState& AppModel::regex() { return states().registered<RegexState>(Tool::regex); }
const RegexState& AppModel::regex() const { return states().registered<RegexState>(Tool::regex); }

ScriptsState& AppModel::scripts() { return states().registered<ScriptsState>(Tool::scripts); }
const ScriptsState& AppModel::scripts() const { return states().registered<ScriptsState>(Tool::scripts); }

TextCaseState& AppModel::textCase() { return states().registered<TextCaseState>(Tool::textCase); }
const TextCaseState& AppModel::textCase() const { return states().registered<TextCaseState>(Tool::textCase); }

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
