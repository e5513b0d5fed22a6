#pragma once
// What a user pastes into an image tool: a file path to open (absolute,
// ~-relative, shell-quoted or -escaped, or a file: URL) or a picture carried
// in a data: URI; and data: URIs built for copying a picture out as text.
// Paths are only recognised here, never opened.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "TinkerdeskKit/Images/ImageFormat.h"
#include "TinkerdeskKit/Images/ImagePackError.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

struct ImageInputSource {
    enum class Kind { file, data };

    Kind kind = Kind::file;
    std::string path;                       // file: an absolute path
    Bytes bytes;                            // data: the picture's bytes
    std::optional<ImageFileFormat> format;  // data: from the declared type, else the bytes

    static ImageInputSource file(std::string path) { return {Kind::file, std::move(path), {}, std::nullopt}; }
    static ImageInputSource data(Bytes bytes, std::optional<ImageFileFormat> format) {
        return {Kind::data, {}, std::move(bytes), format};
    }

    static Expected<ImageInputSource, ImagePackError> parse(std::string_view text);

    friend bool operator==(const ImageInputSource&, const ImageInputSource&) = default;
};

struct ImageDataURIContent {
    Bytes bytes;
    std::string mimeType;  // lower case; empty when neither declared nor recognised
    friend bool operator==(const ImageDataURIContent&, const ImageDataURIContent&) = default;
};

namespace ImageDataURI {

Expected<ImageDataURIContent, ImagePackError> decode(std::string_view text);
// "data:<mime>;base64,<padded standard Base64>", the MIME type unchanged.
std::string encode(ByteView bytes, std::string_view mimeType);

}  // namespace ImageDataURI

}  // namespace tinkerdesk
