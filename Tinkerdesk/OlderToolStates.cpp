/*
 * Fills a PackStates with one state object per tool, pairing a state type with the Tool value it
 * is filed under. Control runs straight down the list with no branch and no result to return, so
 * the outcome is whatever the calls leave in the caller's container. Creating an object needs its
 * full definition, which is why the state headers are pulled in here while the matching header
 * gets by with forward declarations.
 */
#include "Tinkerdesk/OlderToolStates.h"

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
#include "Tinkerdesk/PackStates.h"

namespace tinkerdesk {

// Each Tool value and each state type appears once in the list, and a new line should keep it so.
// The type is spelled out in angle brackets because no argument carries it.
void registerOlderToolStates(PackStates& states, vantrell::VantrellDefaults& defaults) {
    // The one call that hands on defaults; the others pass the tool alone.
    states.custom<JSONState>(Tool::json, defaults);
    states.custom<JSONPatchState>(Tool::jsonPatch);
    states.custom<JSONPathState>(Tool::jsonPath);
    states.custom<RegexState>(Tool::regex);
    states.custom<DiffState>(Tool::diff);
    states.custom<HTMLState>(Tool::html);
    states.custom<TextCaseState>(Tool::textCase);
    states.custom<LinesState>(Tool::lines);
    states.custom<LoremState>(Tool::lorem);
    states.custom<HashState>(Tool::hash);
    states.custom<JWTState>(Tool::jwt);
    // The type and the tool differ in name here, as they also do for markupToCode and qrCode, so
    // search by the Tool value when looking for a line.
    states.custom<IDState>(Tool::uuid);
    states.custom<TimestampState>(Tool::timestamp);
    // NumberBaseToolView holds its state by reference, so the NumberBaseState given to it must
    // outlive the screen.
    states.custom<NumberBaseState>(Tool::numberBase);
    states.custom<ColorState>(Tool::color);
    states.custom<CronState>(Tool::cron);
    // SQLState, XMLState and WebState have no include named after them, unlike the other types in
    // the list.
    states.custom<SQLState>(Tool::sql);
    states.custom<XMLState>(Tool::xml);
    states.custom<WebState>(Tool::web);
    states.custom<CSVState>(Tool::csv);
    states.custom<EscapeState>(Tool::escape);
    states.custom<GzipState>(Tool::gzip);
    states.custom<JSONTableState>(Tool::jsonTable);
    states.custom<HexState>(Tool::hex);
    // Separate from the plain Base64State filed under Tool::base64 below.
    states.custom<Base64ImageState>(Tool::base64Image);
    states.custom<CertificateState>(Tool::certificate);
    states.custom<PasswordState>(Tool::password);
    states.custom<PermissionsState>(Tool::permissions);
    states.custom<Base64State>(Tool::base64);
    states.custom<URLState>(Tool::url);
    states.custom<MarkupCodeState>(Tool::markupToCode);
    states.custom<CurlState>(Tool::curl);
    states.custom<MarkdownState>(Tool::markdown);
    states.custom<HTMLPreviewState>(Tool::htmlPreview);
    states.custom<JSONTypesState>(Tool::jsonTypes);
    states.custom<YAMLState>(Tool::yaml);
    states.custom<QRState>(Tool::qrCode);
    states.custom<StringInspectorState>(Tool::stringInspector);
    states.custom<ListCompareState>(Tool::listCompare);
    states.custom<PipelineState>(Tool::pipeline);
    states.custom<ScriptsState>(Tool::scripts);
}

}  // namespace tinkerdesk
