#pragma once
// Which tool opens a file: by its name for text, by its kind for bytes that
// are not text, and how such bytes become a tool's input text.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Files/FileImport.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

struct FileRoutingError {
    std::string message;  // a complete sentence, shown as it is
    friend bool operator==(const FileRoutingError&, const FileRoutingError&) = default;
};

namespace FileRouting {

// The tools whose screens take image files themselves; they get the file,
// never text made by binaryInput.
const std::unordered_set<Tool>& imageFileTools();

// By the last path component: ".env" files and names ending in ".env" go to
// the INI tool; otherwise the extension after the last dot decides (a hidden
// name with no other dot has none).
std::optional<Tool> toolForFileName(std::string_view fileName);

// By an extension without the dot, in any case.
std::optional<Tool> toolForExtension(std::string_view extension);

// The tool that opens bytes of this kind by default; none for unrecognised data.
std::optional<Tool> openTool(const FileImport::BinaryKind& kind);

// The tools that can take bytes of this kind, in the order they are offered.
std::vector<Tool> binaryTools(const FileImport::BinaryKind& kind);

// The input text the tool gets for the bytes: a data URI for the Base64 image
// tool, spaced hex for the hex tool, PEM for the certificate tool, the
// converter's text for the property-list tool and plain Base64 otherwise.
// Fails only when the bytes exceed the tool's limit (hex 1 MB, everything
// else 10 MB).
Expected<std::string, FileRoutingError> binaryInput(ByteView bytes, Tool tool,
                                                    std::optional<std::string_view> mimeType = std::nullopt);

}  // namespace FileRouting

}  // namespace tinkerdesk
