#pragma once
// Which state object and property hold each tool's main text, so that
// detections, samples, history and links can read and replace a tool's input
// without knowing its state class. An older tool's entry is the input hooks
// its folder registers (ToolRegistration.h); one that registers none reads as
// having no input and ignores writes. Pack tools keep their text in the
// model's PackStates.

#include <QString>

class QObject;

#include <optional>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Detection/Detection.h"

namespace tinkerdesk {

class AppModel;

namespace ToolInputRegistry {

// Whether the tool's main text can be read and written in a model now.
bool hasInput(Tool tool);
// The tool's main text; nullopt for a tool without one. A pack tool's state
// is made on first read, so a never-opened pack tool reads as "".
std::optional<QString> read(AppModel& model, Tool tool);
// Assigns the text through the state's setter, so its screen and live
// computation react as to typing. Ignored for a tool without an input.
void write(AppModel& model, Tool tool, const QString& text);
// The state object that holds the tool's main text and emits changed()
// when it changes (among its other fields); nullptr for a tool without an
// input or whose text is not kept in the model. A pack tool's state is made.
QObject* source(AppModel& model, Tool tool);

// Where applying a detection puts its text. Some kinds always go to one
// state whatever tool the detection names (a hex number to the number base
// converter); the others go to their tool's input, some with options first.
enum class DetectionTarget {
    numberBaseHex, numberBaseBinary, numberBaseDecimal,  // number base, with its base
    urlDecode, htmlDecode, base64Decode,                  // the codec, decoding
    yamlToJSON,                                           // YAML, converting to JSON
    csvToJSON, jsonToCSV,                                 // CSV, by direction
    gzipDecode, webHTML, webCSS, webJavaScript, hexDecode, escapeDecode,
    qrReader,                                             // the QR reader reads the clipboard image
    jsonStringifyParse,                                   // the stringify tool, parsing
    toolInput,                                            // the tool's input as it is
};
DetectionTarget detectionTarget(const Detection& detection);
// The tool whose state a target other than toolInput fills: the tool that
// registers what its detections set (ToolRegistration::detection()).
Tool detectionTargetTool(DetectionTarget target);

}  // namespace ToolInputRegistry

}  // namespace tinkerdesk
