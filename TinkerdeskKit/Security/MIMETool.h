#pragma once
// MIME types for the MIME Types screen: which type an extension or file name
// has, which extensions a type has, the whole table filtered by a text, and
// what a file really is judged from its leading bytes.
//
// The table is our own, written into the library (registered types and the
// common unregistered "x-" types developers meet, with their usual
// extensions), not the system's MIME database: the counts and the answers are
// the same on every machine. An extension belongs to one type only; the first
// extension of a type is its typical one. Types are written in lower case
// except where their registration uses capitals (".macroEnabled.12"), and
// extensions in lower case except "Z" (compress), whose case is its meaning.
//
// Detection reads only the first 65,536 bytes. It knows the signatures of
// the common image, audio, video, document, archive, font and executable
// formats, looks inside ZIP, RIFF, Ogg, ISO base media (ftyp), Matroska, ASF
// and OLE containers far enough to name what they carry (a .docx, a .webp,
// an Opus file, a HEIC image, a .wmv), and recognises text last: valid UTF-8
// (or text with a UTF-16 byte order mark) without control characters is
// "text/plain", unless its start shows XML (and then which XML: SVG, XHTML,
// RSS, Atom, property list), HTML, PostScript, a PEM block, a calendar or a
// contact card, WebVTT or a script with a "#!" line.
//
// The names follow the screen's calls: lookup, search, typeForExtension
// (the screen's type(forExtension:)), detect, typeCount and extensionCount.
//
// The table itself lives in MIMETypeTable, the byte sniffer behind detect in
// MIMESniffer; this file's functions are the queries over both.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

struct MIMEEntry {
    std::string type;
    std::vector<std::string> extensions;  // without dots; the first is the typical one

    friend bool operator==(const MIMEEntry&, const MIMEEntry&) = default;
};

struct MIMELookupRow {
    std::string query;                // as typed, trimmed
    std::optional<std::string> type;  // nothing when the query names no type of the table
    std::vector<std::string> extensions;

    friend bool operator==(const MIMELookupRow&, const MIMELookupRow&) = default;
};

struct MIMEDetection {
    std::string type;         // a type of the table
    std::string description;  // "PNG image", "Word document (OOXML)"
    std::string ext;          // the format's typical extension; empty where its files usually
                              // have none (ELF and Mach-O executables, core dumps)

    friend bool operator==(const MIMEDetection&, const MIMEDetection&) = default;
};

namespace MIMETool {

// How many leading bytes detect reads.
inline constexpr std::size_t detectionLimit = 65536;

// One row per query: the text split at line breaks, commas and tabs, each
// part trimmed, empty and repeated parts dropped, in input order. A query
// that reads as a MIME type (a type of the table in any case, a text starting
// with "content-type:", or a known top-level name, one slash and a subtype;
// parameters after ";" ignored) gives that type and its extensions, or no
// type when the table lacks it. Any other query is an extension, file name
// or path (typeForExtension) and gives its type and that type's extensions.
std::vector<MIMELookupRow> lookup(std::string_view text);

// The entries of the table whose type contains the filter or one of whose
// extensions starts with it, in table order; the whole table for an empty
// filter. The filter is trimmed, lower-cased and stripped of leading and
// trailing dots, so ".png" finds "png" while "vnd.ms-excel" still finds its
// type.
std::vector<MIMEEntry> search(std::string_view filter);

// The type of an extension (".png", "png"), file name ("report.pdf") or path
// ("/tmp/a.tar.gz" gives the type of "gz"): the text trimmed, the part after
// the last slash kept when the text holds no space, then the part after the
// last dot; looked up lower-cased first, then as written. Nothing when the
// table lacks the extension.
std::optional<std::string> typeForExtension(std::string_view text);

// The extensions of a type of the table (compared without case); empty for
// any other text.
std::vector<std::string> extensions(std::string_view type);

// The format of the leading bytes, or nothing (always nothing for no bytes).
// Bytes past detectionLimit are ignored.
std::optional<MIMEDetection> detect(ByteView bytes);

// The table in order.
const std::vector<MIMEEntry>& table();
std::size_t typeCount();
std::size_t extensionCount();

}  // namespace MIMETool

}  // namespace tinkerdesk
