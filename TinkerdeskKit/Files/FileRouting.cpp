/*
 * Routes a file to a tool along two paths: a text file by its name, other bytes by their
 * recognised kind. Names are lowercased and looked up in one extension table, while kinds go
 * through switches that give a default tool and an ordered list of alternatives. Once a tool is
 * picked, binaryInput turns the bytes into text for it, and refuses them when they pass the tool's
 * size limit. Nothing is kept between calls but constant tables built on first use.
 */
#include "TinkerdeskKit/Files/FileRouting.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "TinkerdeskKit/DataPack/PlistJSONConverter.h"
#include "TinkerdeskKit/Encoding/Base64ImageTool.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/HexTool.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::FileRouting {

namespace {

constexpr std::size_t pemLineLength = 64;

struct ExtensionRow {
    std::string_view extension;
    Tool tool;
};

// Keys are in lower case without the dot, because lookups lowercase the extension first; a row
// with a capital letter would not be found.
constexpr ExtensionRow extensionRows[] = {
    {"json", Tool::json}, {"jsonc", Tool::json}, {"json5", Tool::json}, {"geojson", Tool::json},
    {"har", Tool::json}, {"webmanifest", Tool::json},
    {"ndjson", Tool::jsonLines}, {"jsonl", Tool::jsonLines},
    {"yaml", Tool::yaml}, {"yml", Tool::yaml},
    {"xml", Tool::xml}, {"xsd", Tool::xml}, {"xsl", Tool::xml}, {"xslt", Tool::xml},
    {"rss", Tool::xml}, {"atom", Tool::xml}, {"xib", Tool::xml}, {"storyboard", Tool::xml},
    {"plist", Tool::plistJson},
    {"svg", Tool::svgRaster},
    {"toml", Tool::tomlJson},
    {"ini", Tool::iniJson}, {"cfg", Tool::iniJson}, {"env", Tool::iniJson}, {"properties", Tool::iniJson},
    {"csv", Tool::csv}, {"tsv", Tool::csv},
    {"pem", Tool::certificate}, {"cer", Tool::certificate}, {"crt", Tool::certificate},
    {"der", Tool::certificate}, {"cert", Tool::certificate},
    {"sql", Tool::sql}, {"psql", Tool::sql}, {"mysql", Tool::sql},
    {"md", Tool::markdown}, {"markdown", Tool::markdown}, {"mdown", Tool::markdown}, {"mkd", Tool::markdown},
    {"html", Tool::web}, {"htm", Tool::web}, {"xhtml", Tool::web}, {"css", Tool::web},
    {"js", Tool::web}, {"mjs", Tool::web}, {"cjs", Tool::web},
    {"scss", Tool::scssFormat}, {"less", Tool::scssFormat},
    {"jwt", Tool::jwt},
    {"gz", Tool::gzip}, {"gzip", Tool::gzip}, {"tgz", Tool::gzip},
    {"curl", Tool::curl},
};

const std::unordered_map<std::string_view, Tool>& extensionTable() {
    // Built once, on the first call. The keys are views of string literals, which live as long as
    // the program, so the map needs no copies; emplace keeps the earlier row if an extension is
    // listed twice.
    static const auto table = [] {
        std::unordered_map<std::string_view, Tool> map;
        for (const auto& [extension, tool] : extensionRows) map.emplace(extension, tool);
        return map;
    }();
    return table;
}

// An image kind whose type does not start with image/ fails here, so it goes to the Base64 image
// tool and is not offered the photo tools.
bool isPhotoImage(const FileImport::BinaryKind& kind) { return kind.isImage() && kind.mimeType().starts_with("image/"); }

// 100 bytes give 136 Base64 characters, cut at 0, 64 and 128 into lines of 64, 64 and 8. The
// newline goes before each line but the first, so a full last line leaves no blank line ahead of
// the footer.
std::string pemCertificate(ByteView bytes) {
    const std::string base64 = Base64Tool::encode(bytes);
    std::string pem = "-----BEGIN CERTIFICATE-----\n";
    // The header and footer with their newlines take 54 characters, so the spare 64 holds both and
    // one allocation is enough.
    pem.reserve(base64.size() + base64.size() / pemLineLength + 64);
    for (std::size_t i = 0; i < base64.size(); i += pemLineLength) {
        if (i > 0) pem += '\n';
        pem.append(base64, i, pemLineLength);
    }
    pem += "\n-----END CERTIFICATE-----";
    return pem;
}

Unexpected<FileRoutingError> tooLarge(std::size_t count, std::int64_t limit) {
    return Unexpected(FileRoutingError{FileImport::tooLargeMessage(static_cast<std::int64_t>(count), limit)});
}

}  // namespace

const std::unordered_set<Tool>& imageFileTools() {
    static const std::unordered_set<Tool> tools{Tool::imageConvert, Tool::imageResize, Tool::imageCompress,
                                                Tool::exif,         Tool::imagePalette, Tool::appIcon};
    return tools;
}

std::optional<Tool> toolForExtension(std::string_view extension) {
    const std::string lower = Unicode::lowercased(extension);
    const auto& table = extensionTable();
    if (const auto found = table.find(lower); found != table.end()) return found->second;
    return std::nullopt;
}

std::optional<Tool> toolForFileName(std::string_view fileName) {
    const std::string name = Unicode::lowercased(fileName);
    // Checked before the extension, since .env.local would otherwise be looked up as "local" and
    // .env has its only dot at the start.
    if (name == ".env" || name.starts_with(".env.") || name.ends_with(".env")) return Tool::iniJson;
    const std::size_t dot = name.rfind('.');
    // .gitignore has its only dot at 0 and so has no extension; archive.tar.gz yields gz, and a
    // name ending in a dot yields an empty extension that matches no row.
    if (dot == std::string::npos || dot == 0) return std::nullopt;
    return toolForExtension(std::string_view(name).substr(dot + 1));
}

std::optional<Tool> openTool(const FileImport::BinaryKind& kind) {
    using Case = FileImport::BinaryKind::Case;
    switch (kind.kind()) {
        case Case::gzip: return Tool::gzip;
        case Case::certificate: return Tool::certificate;
        case Case::propertyList: return Tool::plistJson;
        case Case::other: return std::nullopt;
        case Case::image: return isPhotoImage(kind) ? Tool::imageConvert : Tool::base64Image;
    }
    return std::nullopt;
}

std::vector<Tool> binaryTools(const FileImport::BinaryKind& kind) {
    using Case = FileImport::BinaryKind::Case;
    switch (kind.kind()) {
        case Case::gzip: return {Tool::gzip, Tool::hex};
        case Case::certificate: return {Tool::certificate, Tool::hex};
        case Case::propertyList: return {Tool::plistJson, Tool::hex};
        case Case::other: return {Tool::hex};
        case Case::image:
            if (isPhotoImage(kind)) return {Tool::base64Image, Tool::imageConvert, Tool::exif, Tool::hex};
            return {Tool::base64Image, Tool::hex};
    }
    return {Tool::hex};
}

Expected<std::string, FileRoutingError> binaryInput(ByteView bytes, Tool tool, std::optional<std::string_view> mimeType) {
    const std::size_t count = bytes.size();
    const auto exceeds = [count](std::int64_t limit) { return count > static_cast<std::uint64_t>(limit); };
    // Hex comes first because it has its own limit; the other tools share the one below. A size
    // equal to the limit passes.
    if (tool == Tool::hex) {
        if (exceeds(FileImport::hexBytes)) return tooLarge(count, FileImport::hexBytes);
        return HexTool::encode(bytes, HexFormat::spaced, false);
    }
    if (exceeds(FileImport::base64Bytes)) return tooLarge(count, FileImport::base64Bytes);
    switch (tool) {
        case Tool::base64Image: {
            // A given type is used as it is, without looking at the bytes.
            const std::string type = mimeType ? std::string(*mimeType) : Base64ImageTool::info(bytes).mimeType;
            return "data:" + type + ";base64," + Base64Tool::encode(bytes);
        }
        case Tool::certificate: return pemCertificate(bytes);
        case Tool::plistJson: return PlistJSONConverter::inputText(bytes);
        default: return Base64Tool::encode(bytes);
    }
}

}  // namespace tinkerdesk::FileRouting
