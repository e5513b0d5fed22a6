#pragma once
// Reading the two-dimensional codes (QR, Aztec, PDF417, Data Matrix) in a
// still image: from what the clipboard holds, a file or encoded bytes, each
// ending in the first image as stored, in 8-bit grey, handed to the barcode
// detector. The texts come back in reading order (higher codes first, codes
// on one row left to right), each text once. No state: every call may run on
// any thread, and decoding can take a while on a large photo, so callers run
// it off the GUI thread.
//
// Built into the image layer's library: the bitmaps come from its decoder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Platform/BarcodeReader.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"
#include "TinkerdeskKit/Support/Bytes.h"

class QMimeData;

namespace tinkerdesk {

namespace QRDecoder {

// The largest image read or decoded, in encoded bytes; exactly this is read.
inline constexpr std::int64_t maxImageBytes = 50'000'000;

struct PasteboardImage {
    enum class Kind { data, file };
    Kind kind = Kind::data;
    Bytes data;                  // encoded image bytes, for data
    std::filesystem::path file;  // a local image file, for file

    static PasteboardImage fromData(Bytes bytes) { return {Kind::data, std::move(bytes), {}}; }
    static PasteboardImage fromFile(std::filesystem::path path) { return {Kind::file, {}, std::move(path)}; }
    friend bool operator==(const PasteboardImage&, const PasteboardImage&) = default;
};

struct DecodeError {
    enum class Kind { tooLarge, failed, notAnImage };
    Kind kind = Kind::failed;
    std::int64_t size = 0;  // tooLarge: the image's size in bytes
    std::string message;    // failed: the underlying error's sentence

    static DecodeError tooLarge(std::int64_t size) { return {Kind::tooLarge, size, {}}; }
    static DecodeError failed(std::string message) { return {Kind::failed, 0, std::move(message)}; }
    static DecodeError notAnImage() { return {Kind::notAnImage, 0, {}}; }

    // The sentence the reader shows.
    std::string localizedDescription() const;
    friend bool operator==(const DecodeError&, const DecodeError&) = default;
};

}  // namespace QRDecoder

struct DecodedCode {
    int id = 0;  // the position in one decode's list
    std::string payload;
    std::string symbology;  // "QR", "Aztec", "PDF417", "Data Matrix"
    friend bool operator==(const DecodedCode&, const DecodedCode&) = default;
};

namespace QRDecoder {

using Codes = std::vector<DecodedCode>;

// The text of a file that is no regular file: opening a pipe would wait for
// a writer for ever.
inline constexpr const char* notRegularFileMessage = "It isn't a regular file (a pipe, socket or device).";

// The image on the clipboard: the first local file among the offered URLs
// whose type is an image, else PNG data, else TIFF data, else the data of
// any other image type offered. Only reads the clipboard data.
std::optional<PasteboardImage> pasteboardImage(const QMimeData& mime);

// A file goes to decodeFile, bytes to decodeData. When opened is given, it
// receives the opened picture (for a preview without a second read).
Expected<Codes, DecodeError> decode(const PasteboardImage& image, std::optional<ImageSource>* opened = nullptr);
Expected<Codes, DecodeError> decodeFile(const std::filesystem::path& path, std::optional<ImageSource>* opened = nullptr);
Expected<Codes, DecodeError> decodeData(ByteView bytes, std::optional<ImageSource>* opened = nullptr);
// Only fails when the detector does.
Expected<Codes, DecodeError> decodeBitmap(const BarcodeReader::GreyBitmap& bitmap);
// The detector's symbols sorted into reading order, without text-less
// symbols and repeated texts, numbered from 0.
Codes collect(std::vector<BarcodeReader::Symbol> symbols);

std::string symbologyName(const std::string& identifier);
// True when a is listed before b.
bool readingOrder(const BarcodeReader::Symbol& a, const BarcodeReader::Symbol& b);

}  // namespace QRDecoder

}  // namespace tinkerdesk
