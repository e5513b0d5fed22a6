#include "TinkerdeskKit/Security/MIMESniffer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Security/MIMETypeTable.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk::MIMESniffer {

namespace {

using MIMETypeTable::entryForType;

class Sniffer {
public:
    explicit Sniffer(ByteView bytes) : b_(bytes) {}

    std::size_t size() const noexcept { return b_.size(); }
    Byte at(std::size_t i) const noexcept { return i < b_.size() ? b_[i] : 0; }

    bool has(std::size_t offset, std::string_view magic) const noexcept {
        return offset <= b_.size() && magic.size() <= b_.size() - offset &&
               std::memcmp(b_.data() + offset, magic.data(), magic.size()) == 0;
    }
    bool starts(std::string_view magic) const noexcept { return has(0, magic); }

    std::uint16_t le16(std::size_t i) const noexcept { return static_cast<std::uint16_t>(at(i) | at(i + 1) << 8); }
    std::uint16_t be16(std::size_t i) const noexcept { return static_cast<std::uint16_t>(at(i) << 8 | at(i + 1)); }
    std::uint32_t le32(std::size_t i) const noexcept { return le16(i) | std::uint32_t(le16(i + 2)) << 16; }
    std::uint32_t be32(std::size_t i) const noexcept { return std::uint32_t(be16(i)) << 16 | be16(i + 2); }

    // Whether the needle occurs at or after from.
    bool contains(std::string_view needle, std::size_t from = 0) const noexcept {
        if (needle.empty() || from >= b_.size() || needle.size() > b_.size() - from) return false;
        const auto* begin = reinterpret_cast<const char*>(b_.data());
        const std::string_view hay(begin + from, b_.size() - from);
        return hay.find(needle) != std::string_view::npos;
    }

    std::string_view text(std::size_t offset, std::size_t count) const noexcept {
        if (offset >= b_.size()) return {};
        return {reinterpret_cast<const char*>(b_.data()) + offset, std::min(count, b_.size() - offset)};
    }

private:
    ByteView b_;
};

using Found = std::optional<MIMEDetection>;

MIMEDetection found(std::string type, std::string description, std::string ext) {
    return {std::move(type), std::move(description), std::move(ext)};
}

Found sniffZip(const Sniffer& s) {
    // The names of the local file headers within reach; a header whose sizes
    // come after its data (flag bit 3) stops the walk, so the rest is found by
    // searching for further header signatures.
    std::vector<std::string_view> names;
    std::size_t firstData = 0, firstDataSize = 0;
    for (std::size_t at = 0; at + 30 <= s.size() && names.size() < 256;) {
        if (!s.has(at, std::string_view("PK\x03\x04", 4))) {
            const std::string_view rest = s.text(at + 1, s.size());
            const std::size_t next = rest.find(std::string_view("PK\x03\x04", 4));
            if (next == std::string_view::npos) break;
            at = at + 1 + next;
            continue;
        }
        const std::size_t nameLength = s.le16(at + 26), extraLength = s.le16(at + 28);
        const std::size_t compressed = s.le32(at + 18);
        if (at + 30 + nameLength > s.size()) break;
        names.push_back(s.text(at + 30, nameLength));
        if (names.size() == 1) {
            firstData = at + 30 + nameLength + extraLength;
            firstDataSize = compressed;
        }
        const bool sizesLater = (s.le16(at + 6) & 0x08) != 0;
        at = sizesLater ? at + 30 + nameLength : at + 30 + nameLength + extraLength + compressed;
    }
    // An OpenDocument, EPUB or similar package names its type in a first,
    // stored entry called "mimetype".
    if (!names.empty() && names.front() == "mimetype" && s.le16(8) == 0 && firstDataSize > 0 &&
        firstDataSize < 128) {
        const std::string type(s.text(firstData, firstDataSize));
        if (const MIMEEntry* entry = entryForType(type)) {
            static const std::unordered_map<std::string_view, std::string_view> descriptions = {
                {"application/epub+zip", "EPUB e-book"},
                {"application/vnd.oasis.opendocument.text", "OpenDocument text"},
                {"application/vnd.oasis.opendocument.spreadsheet", "OpenDocument spreadsheet"},
                {"application/vnd.oasis.opendocument.presentation", "OpenDocument presentation"},
                {"application/vnd.oasis.opendocument.graphics", "OpenDocument drawing"},
            };
            const auto d = descriptions.find(entry->type);
            return found(entry->type, d == descriptions.end() ? "ZIP package (" + entry->type + ")" : std::string(d->second),
                         entry->extensions.front());
        }
    }
    const auto any = [&](auto&& test) { return std::any_of(names.begin(), names.end(), test); };
    const auto prefix = [&](std::string_view p) {
        return any([p](std::string_view n) { return n.starts_with(p); });
    };
    const auto named = [&](std::string_view p) { return any([p](std::string_view n) { return n == p; }); };
    if (prefix("word/"))
        return found("application/vnd.openxmlformats-officedocument.wordprocessingml.document",
                     "Word document (OOXML)", "docx");
    if (prefix("xl/"))
        return found("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
                     "Excel workbook (OOXML)", "xlsx");
    if (prefix("ppt/"))
        return found("application/vnd.openxmlformats-officedocument.presentationml.presentation",
                     "PowerPoint presentation (OOXML)", "pptx");
    if (prefix("visio/")) return found("application/vnd.ms-visio.drawing.main+xml", "Visio drawing (OOXML)", "vsdx");
    if (named("AndroidManifest.xml")) return found("application/vnd.android.package-archive", "Android package", "apk");
    if (named("META-INF/MANIFEST.MF"))
        return found("application/java-archive", "Java archive", "jar");
    if (named("doc.kml")) return found("application/vnd.google-earth.kmz", "KMZ (zipped KML)", "kmz");
    if (named("3D/3dmodel.model")) return found("model/3mf", "3MF 3D model", "3mf");
    if (named("install.rdf") || prefix("META-INF/mozilla")) return found("application/x-xpinstall", "Firefox add-on", "xpi");
    return found("application/zip", "ZIP archive", "zip");
}

// The brands of an ISO base media file's ftyp box: the major brand first.
Found sniffFtyp(const Sniffer& s) {
    const std::uint32_t boxSize = s.be32(0);
    std::vector<std::string_view> brands{s.text(8, 4)};
    for (std::size_t at = 16; at + 4 <= std::min<std::size_t>(boxSize, s.size()) && brands.size() < 64; at += 4)
        brands.push_back(s.text(at, 4));
    const auto has = [&](std::string_view brand) { return std::find(brands.begin(), brands.end(), brand) != brands.end(); };
    const std::string_view major = brands.front();
    const auto is = [&](std::string_view brand) { return major == brand; };
    if (is("avif") || is("avis")) return found("image/avif", "AVIF image", "avif");
    if (is("heic") || is("heix") || is("heim") || is("heis")) return found("image/heic", "HEIC image", "heic");
    if (is("hevc") || is("hevx")) return found("image/heic-sequence", "HEIC image sequence", "heics");
    if (is("mif1") || is("msf1")) {
        if (has("avif")) return found("image/avif", "AVIF image", "avif");
        if (has("heic") || has("heix")) return found("image/heic", "HEIC image", "heic");
        return is("mif1") ? found("image/heif", "HEIF image", "heif")
                          : found("image/heif-sequence", "HEIF image sequence", "heifs");
    }
    if (is("crx ")) return found("image/x-canon-cr3", "Canon CR3 raw image", "cr3");
    if (is("qt  ")) return found("video/quicktime", "QuickTime movie", "mov");
    if (is("M4A ") || is("M4B ") || is("M4P ")) {
        if (is("M4B ")) return found("audio/mp4", "MPEG-4 audiobook", "m4b");
        return found("audio/mp4", "MPEG-4 audio", "m4a");
    }
    if (is("M4V ") || is("M4VH") || is("M4VP")) return found("video/x-m4v", "MPEG-4 video (iTunes)", "m4v");
    if (major.starts_with("3gp")) return found("video/3gpp", "3GPP multimedia", "3gp");
    if (major.starts_with("3g2")) return found("video/3gpp2", "3GPP2 multimedia", "3g2");
    if (is("jp2 ")) return found("image/jp2", "JPEG 2000 image", "jp2");
    return found("video/mp4", "MPEG-4 video", "mp4");
}

Found sniffRIFF(const Sniffer& s) {
    if (s.has(8, "WEBP")) return found("image/webp", "WebP image", "webp");
    if (s.has(8, "WAVE")) return found("audio/wav", "WAVE audio", "wav");
    if (s.has(8, "AVI ")) return found("video/x-msvideo", "AVI video", "avi");
    if (s.has(8, "RMID")) return found("audio/midi", "MIDI audio (RIFF)", "mid");
    return std::nullopt;
}

Found sniffOgg(const Sniffer& s) {
    // The first page's first packet names the codec (its header is 27 bytes
    // plus one byte per segment).
    const std::size_t packet = 27 + s.at(26);
    if (s.has(packet, "OpusHead")) return found("audio/ogg", "Ogg Opus audio", "opus");
    if (s.has(packet, "\x01vorbis")) return found("audio/ogg", "Ogg Vorbis audio", "ogg");
    if (s.has(packet, "\x7f" "FLAC")) return found("audio/ogg", "Ogg FLAC audio", "oga");
    if (s.has(packet, "Speex   ")) return found("audio/ogg", "Ogg Speex audio", "spx");
    if (s.has(packet, "\x80theora")) return found("video/ogg", "Ogg Theora video", "ogv");
    return found("application/ogg", "Ogg container", "ogx");
}

Found sniffMatroska(const Sniffer& s) {
    // The DocType element (ID 0x4282) sits in the EBML header.
    for (std::size_t at = 4; at + 3 < std::min<std::size_t>(s.size(), 64); ++at) {
        if (s.at(at) != 0x42 || s.at(at + 1) != 0x82) continue;
        if (s.has(at + 3, "webm")) return found("video/webm", "WebM video", "webm");
        if (s.has(at + 3, "matroska")) return found("video/x-matroska", "Matroska video", "mkv");
    }
    return found("video/x-matroska", "Matroska (EBML) media", "mkv");
}

Found sniffASF(const Sniffer& s) {
    // A stream properties object names its stream type by GUID.
    static constexpr std::string_view video("\xC0\xEF\x19\xBC\x4D\x5B\xCF\x11\xA8\xFD\x00\x80\x5F\x5C\x44\x2B", 16);
    static constexpr std::string_view audio("\x40\x9E\x69\xF8\x4D\x5B\xCF\x11\xA8\xFD\x00\x80\x5F\x5C\x44\x2B", 16);
    if (s.contains(video)) return found("video/x-ms-wmv", "Windows Media video", "wmv");
    if (s.contains(audio)) return found("audio/x-ms-wma", "Windows Media audio", "wma");
    return found("video/x-ms-asf", "Windows Media (ASF)", "asf");
}

// The directory of an OLE compound file names its streams in UTF-16.
Found sniffOLE(const Sniffer& s) {
    const auto utf16 = [](std::string_view ascii) {
        std::string out;
        for (const char c : ascii) {
            out.push_back(c);
            out.push_back('\0');
        }
        return out;
    };
    // An installer's root entry carries its class identifier.
    static constexpr std::string_view msiClass("\x84\x10\x0C\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);
    if (s.contains(utf16("WordDocument"))) return found("application/msword", "Word 97–2003 document", "doc");
    if (s.contains(utf16("Workbook")) || s.contains(utf16("Book")))
        return found("application/vnd.ms-excel", "Excel 97–2003 workbook", "xls");
    if (s.contains(utf16("PowerPoint Document")))
        return found("application/vnd.ms-powerpoint", "PowerPoint 97–2003 presentation", "ppt");
    if (s.contains(utf16("__substg1.0_"))) return found("application/vnd.ms-outlook", "Outlook message", "msg");
    if (s.contains(utf16("VisioDocument"))) return found("application/vnd.visio", "Visio drawing", "vsd");
    if (s.contains(msiClass)) return found("application/x-msi", "Windows Installer package", "msi");
    return found("application/x-cfb", "OLE compound file", "cfb");
}

Found sniffELF(const Sniffer& s) {
    const bool big = s.at(5) == 2, wide = s.at(4) == 2;
    const auto u16 = [&](std::size_t i) { return big ? s.be16(i) : s.le16(i); };
    const auto u32 = [&](std::size_t i) { return big ? s.be32(i) : s.le32(i); };
    const auto u64 = [&](std::size_t i) {
        return big ? std::uint64_t(s.be32(i)) << 32 | s.be32(i + 4) : std::uint64_t(s.le32(i + 4)) << 32 | s.le32(i);
    };
    switch (u16(16)) {
    case 1: return found("application/x-object", "ELF relocatable object", "o");
    case 2: return found("application/x-executable", "ELF executable", "");
    case 4: return found("application/x-coredump", "ELF core dump", "");
    case 3: {
        // A position-independent executable is a shared object with a
        // program interpreter (PT_INTERP).
        const std::uint64_t phoff = wide ? u64(32) : u32(28);
        const std::size_t phentsize = u16(wide ? 54 : 42), phnum = u16(wide ? 56 : 44);
        for (std::size_t i = 0; i < phnum && phentsize >= 4; ++i) {
            const std::uint64_t at = phoff + i * phentsize;
            if (at + 4 > s.size()) break;
            if (u32(static_cast<std::size_t>(at)) == 3) return found("application/x-executable", "ELF executable (PIE)", "");
        }
        return found("application/x-sharedlib", "ELF shared library", "so");
    }
    default: return found("application/x-executable", "ELF file", "");
    }
}

Found sniffMachO(const Sniffer& s, bool bigEndian) {
    const std::uint32_t type = bigEndian ? s.be32(12) : s.le32(12);
    switch (type) {
    case 1: return found("application/x-object", "Mach-O object", "o");
    case 6: return found("application/x-mach-binary", "Mach-O dynamic library", "dylib");
    case 8: return found("application/x-mach-binary", "Mach-O bundle", "bundle");
    default: return found("application/x-mach-binary", "Mach-O executable", "");
    }
}

Found sniffPE(const Sniffer& s) {
    const std::uint32_t pe = s.le32(0x3C);
    if (pe >= 0x40 && pe < s.size() && s.has(pe, std::string_view("PE\0\0", 4))) {
        if (s.le16(pe + 22) & 0x2000) return found("application/vnd.microsoft.portable-executable", "Windows DLL", "dll");
        return found("application/vnd.microsoft.portable-executable", "Windows executable", "exe");
    }
    return found("application/vnd.microsoft.portable-executable", "DOS executable", "exe");
}

// An MPEG audio frame header (MPEG-1/2/2.5, layers I-III) at offset i, and the
// frame's length in bytes; 0 when the bytes are no valid header.
std::size_t mpegFrameLength(const Sniffer& s, std::size_t i) {
    if (s.at(i) != 0xFF || (s.at(i + 1) & 0xE0) != 0xE0) return 0;
    const int version = (s.at(i + 1) >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (s.at(i + 1) >> 1) & 3;    // 1: III, 2: II, 3: I
    const int bitrateIndex = s.at(i + 2) >> 4, rateIndex = (s.at(i + 2) >> 2) & 3;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return 0;
    static constexpr int bitratesV1[3][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}};
    static constexpr int bitratesV2[2][15] = {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
                                              {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};
    static constexpr int rates[3] = {44100, 48000, 32000};
    const int layerIndex = 3 - layer;  // 0: I, 1: II, 2: III
    const int bitrate = (version == 3 ? bitratesV1[layerIndex][bitrateIndex]
                                      : bitratesV2[layerIndex == 0 ? 0 : 1][bitrateIndex]) * 1000;
    const int rate = rates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    const int padding = (s.at(i + 2) >> 1) & 1;
    if (layerIndex == 0) return static_cast<std::size_t>((12 * bitrate / rate + padding) * 4);
    const int factor = layerIndex == 2 && version != 3 ? 72 : 144;
    return static_cast<std::size_t>(factor * bitrate / rate + padding);
}

Found sniffMPEGAudio(const Sniffer& s) {
    // Two frames in a row, so that two lucky bytes of noise are not called MP3.
    const std::size_t first = mpegFrameLength(s, 0);
    if (first == 0 || first + 4 > s.size() || mpegFrameLength(s, first) == 0) return std::nullopt;
    const int layer = (s.at(1) >> 1) & 3;
    if (layer == 1) return found("audio/mpeg", "MP3 audio", "mp3");
    return found("audio/mpeg", layer == 2 ? "MPEG audio layer II" : "MPEG audio layer I", "mp2");
}

Found sniffADTS(const Sniffer& s) {
    if (s.at(0) != 0xFF || (s.at(1) & 0xF6) != 0xF0) return std::nullopt;
    const std::size_t length = (std::size_t(s.at(3) & 3) << 11) | std::size_t(s.at(4)) << 3 | s.at(5) >> 5;
    if (length < 7) return std::nullopt;
    // A second frame header where the first frame ends.
    if (length + 2 > s.size() || !(s.at(length) == 0xFF && (s.at(length + 1) & 0xF6) == 0xF0)) return std::nullopt;
    return found("audio/aac", "AAC audio (ADTS)", "aac");
}

bool isTransportStream(const Sniffer& s) {
    if (s.at(0) != 0x47 || s.size() < 188 * 3) return false;
    for (std::size_t at = 0; at + 188 <= s.size() && at < 188 * 8; at += 188)
        if (s.at(at) != 0x47) return false;
    return true;
}

bool isTrueType(const Sniffer& s) {
    // The table directory's search range follows from its table count.
    const std::uint16_t tables = s.be16(4);
    if (tables == 0 || tables > 256) return false;
    std::uint16_t power = 1;
    while (power * 2 <= tables) power *= 2;
    return s.be16(6) == power * 16;
}

// "P1" to "P6", white space, then a width or a comment.
bool isNetpbmHeader(const Sniffer& s) {
    std::size_t at = 2;
    const auto space = [](Byte c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    if (!space(s.at(at))) return false;
    while (at < s.size() && space(s.at(at))) ++at;
    return s.at(at) == '#' || (s.at(at) >= '0' && s.at(at) <= '9');
}

bool isBMP(const Sniffer& s) {
    const std::uint32_t header = s.le32(14);
    return s.le32(6) == 0 && (header == 12 || header == 40 || header == 52 || header == 56 || header == 64 ||
                              header == 108 || header == 124);
}

bool isIconDirectory(const Sniffer& s) {
    const std::uint16_t count = s.le16(4);
    return count > 0 && count <= 256 && s.size() >= 6 + 16u && s.at(6 + 3) == 0;
}

// Whether the bytes are UTF-8 text without control characters other than
// tab, line feed, form feed, carriage return and escape; a sequence cut by
// the end of what was read is allowed.
bool isText(ByteView bytes, bool truncated) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const Byte c = bytes[i];
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\f' && c != '\r' && c != 0x1B) return false;
            if (c == 0x7F) return false;
            ++i;
            continue;
        }
        std::size_t extra;
        std::uint32_t point;
        if (c >= 0xC2 && c <= 0xDF) extra = 1, point = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) extra = 2, point = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3, point = c & 0x07;
        else return false;
        if (i + extra >= n) {
            // Cut off by the end of the read: the bytes present must still
            // be continuation bytes.
            for (std::size_t k = i + 1; k < n; ++k)
                if ((bytes[k] & 0xC0) != 0x80) return false;
            return truncated;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
            point = point << 6 | (bytes[i + k] & 0x3F);
        }
        if ((extra == 2 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF))) ||
            (extra == 3 && (point < 0x10000 || point > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

// The name of the first element of an XML or HTML text, lower-cased, after
// declarations, comments and doctypes.
std::string firstElement(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos || open + 1 >= text.size()) return {};
        const char next = text[open + 1];
        if (next == '?' || next == '!') {
            if (text.substr(open, 4) == "<!--") {
                const std::size_t end = text.find("-->", open + 4);
                if (end == std::string_view::npos) return {};
                at = end + 3;
            } else {
                const std::size_t end = text.find('>', open);
                if (end == std::string_view::npos) return {};
                at = end + 1;
            }
            continue;
        }
        std::size_t end = open + 1;
        while (end < text.size() && text[end] != '>' && text[end] != ' ' && text[end] != '\t' && text[end] != '\n' &&
               text[end] != '\r' && text[end] != '/')
            ++end;
        std::string name = ASCII::lowercased(text.substr(open + 1, end - open - 1));
        // A namespace prefix ("xsl:stylesheet") does not change the element.
        if (const std::size_t colon = name.find(':'); colon != std::string::npos) name.erase(0, colon + 1);
        return name;
    }
    return {};
}

// A script by the interpreter its "#!" line names, directly or through env.
Found sniffScript(std::string_view text) {
    std::string_view line = text.substr(2, std::min(text.find('\n'), std::size_t(256)) - 2);
    std::vector<std::string_view> words;
    while (!(line = ASCII::trimmed(line, ASCII::whitespace)).empty()) {
        const std::size_t end = std::min(line.find(' '), line.find('\t'));
        words.push_back(line.substr(0, end));
        line = end == std::string_view::npos ? std::string_view() : line.substr(end);
    }
    const auto base = [](std::string_view word) {
        const std::size_t slash = word.rfind('/');
        return slash == std::string_view::npos ? word : word.substr(slash + 1);
    };
    std::size_t pick = 0;
    if (!words.empty() && base(words[0]) == "env") {
        pick = 1;
        while (pick < words.size() && (words[pick].starts_with('-') || words[pick].find('=') != std::string_view::npos))
            ++pick;
    }
    if (pick >= words.size()) return std::nullopt;
    const std::string_view name = base(words[pick]);
    const auto is = [&](std::string_view program) {
        // "python3", "python3.12", "perl5" count as their program.
        if (!name.starts_with(program)) return false;
        for (const char c : name.substr(program.size()))
            if (!(c >= '0' && c <= '9') && c != '.') return false;
        return true;
    };
    if (is("python") || is("pypy")) return found("text/x-python", "Python script", "py");
    if (is("perl")) return found("application/x-perl", "Perl script", "pl");
    if (is("ruby")) return found("application/x-ruby", "Ruby script", "rb");
    if (is("node") || is("nodejs") || is("deno") || is("bun")) return found("text/javascript", "JavaScript program", "js");
    if (is("php")) return found("application/x-httpd-php", "PHP script", "php");
    if (is("csh") || is("tcsh")) return found("application/x-csh", "C shell script", "csh");
    if (is("sh") || is("bash") || is("zsh") || is("dash") || is("ksh") || is("ash"))
        return found("application/x-sh", "Shell script", "sh");
    return std::nullopt;
}

Found sniffText(std::string_view text, bool utf16) {
    const std::string_view start = ASCII::trimmed(text.substr(0, 4096), ASCII::whitespace);
    const std::string head = ASCII::lowercased(start.substr(0, 512));
    if (!utf16) {
        if (head.starts_with("<?xml") || head.starts_with("<svg") || head.starts_with("<!doctype") ||
            head.starts_with("<html") || head.starts_with("<!--") || head.starts_with("<rss") ||
            head.starts_with("<feed") || head.starts_with("<plist") || head.starts_with("<head")) {
            const std::string root = firstElement(start);
            if (root == "svg") return found("image/svg+xml", "SVG image", "svg");
            if (root == "html" || root == "head") {
                if (head.starts_with("<?xml")) return found("application/xhtml+xml", "XHTML document", "xhtml");
                return found("text/html", "HTML document", "html");
            }
            if (head.starts_with("<!doctype html")) return found("text/html", "HTML document", "html");
            if (root == "rss") return found("application/rss+xml", "RSS feed", "rss");
            if (root == "feed") return found("application/atom+xml", "Atom feed", "atom");
            if (root == "plist") return found("application/x-plist", "XML property list", "plist");
            if (root == "kml") return found("application/vnd.google-earth.kml+xml", "KML document", "kml");
            if (root == "gpx") return found("application/gpx+xml", "GPX track", "gpx");
            if (root == "stylesheet" || root == "transform") return found("application/xslt+xml", "XSLT stylesheet", "xsl");
            if (head.starts_with("<?xml")) return found("application/xml", "XML document", "xml");
        }
        if (start.starts_with("%!PS-AdobeFont") || start.starts_with("%!FontType1"))
            return found("application/x-font-type1", "PostScript Type 1 font", "pfa");
        if (start.starts_with("%!PS")) return found("application/postscript", "PostScript document", "ps");
        if (start.starts_with("{\\rtf")) return found("application/rtf", "Rich Text Format document", "rtf");
        if (start.starts_with("-----BEGIN ")) {
            if (start.starts_with("-----BEGIN CERTIFICATE REQUEST-----") ||
                start.starts_with("-----BEGIN NEW CERTIFICATE REQUEST-----"))
                return found("application/pkcs10", "PEM certificate request", "csr");
            if (start.starts_with("-----BEGIN PGP "))
                return found("application/pgp-signature", "ASCII-armoured OpenPGP data", "asc");
            return found("application/x-pem-file", "PEM data", "pem");
        }
        if (head.starts_with("begin:vcalendar")) return found("text/calendar", "iCalendar data", "ics");
        if (head.starts_with("begin:vcard")) return found("text/vcard", "vCard contact", "vcf");
        if (start.starts_with("WEBVTT")) return found("text/vtt", "WebVTT subtitles", "vtt");
        if (text.starts_with("#!"))
            if (Found script = sniffScript(text)) return script;
    }
    return found("text/plain", utf16 ? "UTF-16 text" : "Plain text", "txt");
}

// Images.
Found sniffImage(const Sniffer& s) {
    using namespace std::string_view_literals;
    const std::size_t n = s.size();
    if (s.starts("\x89PNG\r\n\x1a\n"sv)) {
        // An animation control chunk ahead of the first image data makes an APNG.
        const std::size_t idat = s.text(8, n).find("IDAT");
        const std::size_t actl = s.text(8, n).find("acTL");
        if (actl != std::string_view::npos && (idat == std::string_view::npos || actl < idat))
            return found("image/apng", "Animated PNG image", "apng");
        return found("image/png", "PNG image", "png");
    }
    if (s.starts("\xFF\xD8\xFF"sv)) return found("image/jpeg", "JPEG image", "jpg");
    if (s.starts("GIF87a") || s.starts("GIF89a")) return found("image/gif", "GIF image", "gif");
    if (s.starts("RIFF") && n >= 12)
        if (Found f = sniffRIFF(s)) return f;
    if (s.starts("RF64") && s.has(8, "WAVE")) return found("audio/wav", "WAVE audio (RF64)", "wav");
    if (s.starts("II*\0"sv) || s.starts("MM\0*"sv) || s.starts("II+\0"sv) || s.starts("MM\0+"sv)) {
        if (s.starts("II*\0"sv) && s.has(8, "CR\x02"sv)) return found("image/x-canon-cr2", "Canon CR2 raw image", "cr2");
        return found("image/tiff", "TIFF image", "tiff");
    }
    if (s.starts("BM") && n >= 18 && isBMP(s)) return found("image/bmp", "BMP image", "bmp");
    if (s.starts("\0\0\1\0"sv) && isIconDirectory(s)) return found("image/vnd.microsoft.icon", "Windows icon", "ico");
    if (s.starts("\0\0\2\0"sv) && isIconDirectory(s)) return found("image/vnd.microsoft.icon", "Windows cursor", "cur");
    if (s.starts("8BPS")) return found("image/vnd.adobe.photoshop", "Photoshop image", "psd");
    if (s.starts("icns")) return found("image/x-icns", "Apple icon image", "icns");
    if (s.starts("\xFF\x0A"sv) || s.starts("\0\0\0\x0CJXL \r\n\x87\n"sv)) return found("image/jxl", "JPEG XL image", "jxl");
    if (s.starts("\0\0\0\x0CjP  \r\n\x87\n"sv)) return found("image/jp2", "JPEG 2000 image", "jp2");
    if (s.starts("DDS ")) return found("image/vnd.ms-dds", "DirectDraw surface", "dds");
    if (s.starts("v/1\x01"sv)) return found("image/x-exr", "OpenEXR image", "exr");
    if (s.starts("gimp xcf ")) return found("image/x-xcf", "GIMP image", "xcf");
    if (s.starts("AT&TFORM") && (s.has(12, "DJVU") || s.has(12, "DJVM"))) return found("image/vnd.djvu", "DjVu document", "djvu");
    if (s.starts("\xD7\xCD\xC6\x9A"sv)) return found("image/wmf", "Windows metafile", "wmf");
    if (s.starts("\x01\0\0\0"sv) && s.has(40, " EMF")) return found("image/emf", "Enhanced metafile", "emf");
    if (n >= 4 && s.at(0) == 'P' && s.at(1) >= '1' && s.at(1) <= '6' && isNetpbmHeader(s)) {
        switch (s.at(1)) {
        case '1': case '4': return found("image/x-portable-bitmap", "Netpbm bitmap", "pbm");
        case '2': case '5': return found("image/x-portable-graymap", "Netpbm greymap", "pgm");
        default: return found("image/x-portable-pixmap", "Netpbm pixmap", "ppm");
        }
    }
    return std::nullopt;
}

// ISO base media (MP4, MOV, HEIC, AVIF, 3GP) and older QuickTime atoms.
Found sniffISOMedia(const Sniffer& s) {
    using namespace std::string_view_literals;
    if (s.has(4, "ftyp") && s.be32(0) >= 8) return sniffFtyp(s);
    if ((s.has(4, "moov") || s.has(4, "mdat") || s.has(4, "wide") || s.has(4, "pnot")) && s.be32(0) >= 8)
        return found("video/quicktime", "QuickTime movie", "mov");
    return std::nullopt;
}

// Audio.
Found sniffAudio(const Sniffer& s) {
    using namespace std::string_view_literals;
    const std::size_t n = s.size();
    if (s.starts("ID3") && n >= 10 && s.at(3) < 5) return found("audio/mpeg", "MP3 audio (ID3 tag)", "mp3");
    if (s.starts("fLaC")) return found("audio/flac", "FLAC audio", "flac");
    if (s.starts("OggS")) return sniffOgg(s);
    if (s.starts("FORM") && (s.has(8, "AIFF") || s.has(8, "AIFC")))
        return s.has(8, "AIFC") ? found("audio/aiff", "AIFF-C audio", "aifc") : found("audio/aiff", "AIFF audio", "aiff");
    if (s.starts("MThd\0\0\0\x06"sv)) return found("audio/midi", "MIDI audio", "mid");
    if (s.starts(".snd")) return found("audio/basic", "Sun/NeXT audio", "au");
    if (s.starts("#!AMR-WB\n")) return found("audio/amr-wb", "AMR-WB audio", "awb");
    if (s.starts("#!AMR\n")) return found("audio/amr", "AMR audio", "amr");
    if (s.starts("wvpk")) return found("audio/x-wavpack", "WavPack audio", "wv");
    if (s.starts("MAC ") && s.at(4) != 0) return found("audio/x-ape", "Monkey's Audio", "ape");
    if (s.starts("caff")) return found("audio/x-caf", "Core Audio file", "caf");
    if (s.starts("\x0B\x77"sv) && n >= 6 && s.at(4) >> 6 != 3 && (s.at(4) & 0x3F) < 38) return found("audio/ac3", "Dolby Digital (AC-3) audio", "ac3");
    return std::nullopt;
}

// Video and containers.
Found sniffVideo(const Sniffer& s) {
    using namespace std::string_view_literals;
    if (s.starts("\x1A\x45\xDF\xA3"sv)) return sniffMatroska(s);
    if (s.starts("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C"sv)) return sniffASF(s);
    if (s.starts("FLV\x01"sv)) return found("video/x-flv", "Flash video", "flv");
    if (s.starts("\0\0\1\xBA"sv)) return found("video/mpeg", "MPEG program stream", "mpg");
    if (s.starts("\0\0\1\xB3"sv)) return found("video/mpeg", "MPEG video", "mpg");
    if (isTransportStream(s)) return found("video/mp2t", "MPEG transport stream", "ts");
    if (s.starts(".RMF")) return found("application/vnd.rn-realmedia", "RealMedia", "rm");
    return std::nullopt;
}

// Documents.
Found sniffDocument(const Sniffer& s) {
    using namespace std::string_view_literals;
    if (s.starts("%PDF-")) return found("application/pdf", "PDF document", "pdf");
    if (s.starts("\xC5\xD0\xD3\xC6"sv)) return found("application/postscript", "Encapsulated PostScript (DOS binary)", "eps");
    if (s.starts("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv)) return sniffOLE(s);
    if (s.starts("ITSF\x03\0\0\0"sv)) return found("application/vnd.ms-htmlhelp", "Compiled HTML help", "chm");
    if (s.starts("SQLite format 3\0"sv)) return found("application/vnd.sqlite3", "SQLite database", "sqlite");
    if (s.starts("PAR1")) return found("application/vnd.apache.parquet", "Apache Parquet data", "parquet");
    if (s.starts("\x89HDF\r\n\x1a\n"sv)) return found("application/x-hdf5", "HDF5 data", "h5");
    if (s.starts("bplist0")) return found("application/x-plist", "Binary property list", "plist");
    if (s.starts("glTF") && s.le32(4) == 2) return found("model/gltf-binary", "glTF binary model", "glb");
    if (s.starts("\xD4\xC3\xB2\xA1"sv) || s.starts("\xA1\xB2\xC3\xD4"sv) || s.starts("\x4D\x3C\xB2\xA1"sv) ||
        s.starts("\xA1\xB2\x3C\x4D"sv))
        return found("application/vnd.tcpdump.pcap", "Packet capture (pcap)", "pcap");
    if (s.starts("\x0A\x0D\x0D\x0A"sv) && (s.has(8, "\x4D\x3C\x2B\x1A"sv) || s.has(8, "\x1A\x2B\x3C\x4D"sv)))
        return found("application/x-pcapng", "Packet capture (pcapng)", "pcapng");
    if (s.starts("d8:announce") || s.starts("d13:announce-list") || s.starts("d4:info"))
        return found("application/x-bittorrent", "BitTorrent file", "torrent");
    if (s.starts("\xF7\x02\x01\x83\x92\xC0\x1C\x3B"sv)) return found("application/x-dvi", "TeX DVI document", "dvi");
    if (s.starts("L\0\0\0\x01\x14\x02\0"sv)) return found("application/x-ms-shortcut", "Windows shortcut", "lnk");
    return std::nullopt;
}

// Archives and compression.
Found sniffArchive(const Sniffer& s) {
    using namespace std::string_view_literals;
    if (s.starts("PK\x03\x04"sv)) return sniffZip(s);
    if (s.starts("PK\x05\x06"sv) || s.starts("PK\x07\x08"sv)) return found("application/zip", "ZIP archive", "zip");
    if (s.starts("Rar!\x1A\x07\x00"sv) || s.starts("Rar!\x1A\x07\x01\x00"sv))
        return found("application/vnd.rar", "RAR archive", "rar");
    if (s.starts("7z\xBC\xAF\x27\x1C"sv)) return found("application/x-7z-compressed", "7-Zip archive", "7z");
    if (s.starts("\x1F\x8B\x08"sv)) return found("application/gzip", "gzip compressed data", "gz");
    if (s.starts("BZh") && s.at(3) >= '1' && s.at(3) <= '9') return found("application/x-bzip2", "bzip2 compressed data", "bz2");
    if (s.starts("\xFD" "7zXZ\0"sv)) return found("application/x-xz", "xz compressed data", "xz");
    if (s.starts("\x28\xB5\x2F\xFD"sv)) return found("application/zstd", "Zstandard compressed data", "zst");
    if (s.starts("\x04\x22\x4D\x18"sv)) return found("application/x-lz4", "LZ4 compressed data", "lz4");
    if (s.starts("LZIP")) return found("application/x-lzip", "lzip compressed data", "lz");
    if (s.starts("\x1F\x9D"sv)) return found("application/x-compress", "compress (LZW) data", "Z");
    if (s.starts("MSCF\0\0\0\0"sv)) return found("application/vnd.ms-cab-compressed", "Cabinet archive", "cab");
    if (s.starts("!<arch>\n")) {
        if (s.has(8, "debian-binary")) return found("application/vnd.debian.binary-package", "Debian package", "deb");
        return found("application/x-archive", "ar archive", "a");
    }
    if (s.starts("\xED\xAB\xEE\xDB"sv)) return found("application/x-rpm", "RPM package", "rpm");
    if (s.starts("070701") || s.starts("070702") || s.starts("070707") || s.starts("\xC7\x71"sv) || s.starts("\x71\xC7"sv))
        return found("application/x-cpio", "cpio archive", "cpio");
    if (s.has(257, "ustar")) return found("application/x-tar", "tar archive", "tar");
    if (s.has(0x8001, "CD001") || s.has(0x8801, "CD001") || s.has(0x9001, "CD001"))
        return found("application/x-iso9660-image", "ISO 9660 disc image", "iso");
    if (s.starts("Cr24")) return found("application/x-chrome-extension", "Chrome extension", "crx");
    return std::nullopt;
}

// Fonts.
Found sniffFont(const Sniffer& s) {
    using namespace std::string_view_literals;
    const std::size_t n = s.size();
    if (s.starts("wOFF")) return found("font/woff", "WOFF font", "woff");
    if (s.starts("wOF2")) return found("font/woff2", "WOFF2 font", "woff2");
    if (s.starts("OTTO") && isTrueType(s)) return found("font/otf", "OpenType font (CFF)", "otf");
    if ((s.starts("\0\1\0\0"sv) || s.starts("true")) && isTrueType(s)) return found("font/ttf", "TrueType font", "ttf");
    if (s.starts("ttcf")) return found("font/collection", "TrueType/OpenType font collection", "ttc");
    if (n >= 36 && s.has(34, "LP") && (s.le32(8) == 0x00010000 || s.le32(8) == 0x00020001 || s.le32(8) == 0x00020002))
        return found("application/vnd.ms-fontobject", "Embedded OpenType font", "eot");
    return std::nullopt;
}

// Executables.
Found sniffExecutable(const Sniffer& s) {
    using namespace std::string_view_literals;
    const std::size_t n = s.size();
    if (s.starts("\x7F" "ELF"sv) && n >= 20) return sniffELF(s);
    if (s.starts("\xFE\xED\xFA\xCE"sv) || s.starts("\xFE\xED\xFA\xCF"sv)) return sniffMachO(s, true);
    if (s.starts("\xCE\xFA\xED\xFE"sv) || s.starts("\xCF\xFA\xED\xFE"sv)) return sniffMachO(s, false);
    if (s.starts("\xCA\xFE\xBA\xBE"sv) && n >= 8) {
        // A universal binary counts its architectures (a handful); a class
        // file has its version there (major 45 and up).
        if (s.be32(4) < 30) return found("application/x-mach-binary", "Mach-O universal binary", "");
        return found("application/java-vm", "Java class file", "class");
    }
    if (s.starts("MZ") && n >= 64) return sniffPE(s);
    if (s.starts("\0asm\x01\0\0\0"sv)) return found("application/wasm", "WebAssembly module", "wasm");
    if (s.starts("FWS") || s.starts("CWS") || s.starts("ZWS")) return found("application/x-shockwave-flash", "Flash movie", "swf");
    return std::nullopt;
}

Found sniffBinary(const Sniffer& s) {
    // The families in turn, each by its signatures.
    for (Found (*family)(const Sniffer&) : {sniffImage, sniffISOMedia, sniffAudio, sniffVideo, sniffDocument,
                                            sniffArchive, sniffFont, sniffExecutable})
        if (Found f = family(s)) return f;

    // Frame-synchronised audio last: their signatures are the weakest.
    if (Found f = sniffMPEGAudio(s)) return f;
    if (Found f = sniffADTS(s)) return f;
    return std::nullopt;
}

}  // namespace

std::optional<MIMEDetection> detect(ByteView bytes) {
    if (bytes.empty()) return std::nullopt;
    if (bytes.size() > MIMETool::detectionLimit) bytes = bytes.first(MIMETool::detectionLimit);
    const Sniffer sniffer(bytes);
    if (Found f = sniffBinary(sniffer)) return f;
    // Text: a UTF-16 byte order mark, or UTF-8 (with or without its mark).
    if (bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
        return sniffText({}, true);
    ByteView body = bytes;
    if (body.size() >= 3 && body[0] == 0xEF && body[1] == 0xBB && body[2] == 0xBF) body = body.subspan(3);
    if (!isText(body, bytes.size() == MIMETool::detectionLimit)) return std::nullopt;
    if (body.empty()) return found("text/plain", "Plain text", "txt");
    return sniffText(textOf(body), false);
}

}  // namespace tinkerdesk::MIMESniffer
