#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "TinkerdeskKit/Security/MIMETool.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

using namespace tinkerdesk;
using namespace std::string_literals;

namespace {

Bytes bytes(const std::string& text) { return toBytes(text); }

// Bytes with `at` filled by `magic`, zeros elsewhere.
Bytes placed(std::size_t size, std::size_t at, const std::string& magic) {
    Bytes out(size, 0);
    std::copy(magic.begin(), magic.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    return out;
}

std::string le16(unsigned v) { return {char(v & 0xFF), char(v >> 8 & 0xFF)}; }
std::string le32(unsigned v) { return le16(v & 0xFFFF) + le16(v >> 16); }
std::string be32(unsigned v) { return {char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)}; }

// One ZIP local file header with its (stored) data.
std::string zipEntry(const std::string& name, const std::string& data = "") {
    return "PK\x03\x04"s + le16(20) + le16(0) + le16(0) + le32(0) + le32(0) + le32(unsigned(data.size())) +
           le32(unsigned(data.size())) + le16(unsigned(name.size())) + le16(0) + name + data;
}

std::string ftyp(const std::string& major, const std::string& compatible) {
    return be32(unsigned(16 + compatible.size())) + "ftyp" + major + "\0\0\0\0"s + compatible;
}

std::string utf16(const std::string& ascii) {
    std::string out;
    for (char c : ascii) out += std::string{c, '\0'};
    return out;
}

// Two MPEG-1 layer III frames at 128 kbit/s and 44.1 kHz (417 bytes each).
std::string mp3Frames() {
    std::string frame = "\xFF\xFB\x90\x64"s;
    frame.resize(417, '\0');
    return frame + frame;
}

std::string elf(unsigned type, bool interpreter) {
    std::string e = "\x7F" "ELF\x02\x01\x01"s;
    e.resize(16, '\0');
    e += le16(type) + le16(62) + le32(1);
    e += std::string(8, '\0');                       // entry
    e += le32(64) + le32(0);                         // program headers at 64
    e += std::string(8, '\0') + le32(0) + le16(64);  // section headers, flags, header size
    e += le16(56) + le16(1);                         // one program header of 56 bytes
    e.resize(64, '\0');
    e += le32(interpreter ? 3 : 1);
    e.resize(64 + 56, '\0');
    return e;
}

std::string pe(unsigned characteristics) {
    std::string p = "MZ";
    p.resize(0x3C, '\0');
    p += le32(0x40) + "PE\0\0"s + le16(0x8664) + le16(1) + le32(0) + le32(0) + le32(0) + le16(0xF0) +
         le16(characteristics);
    p.resize(0x200, '\0');
    return p;
}

std::string ole(const std::string& stream) {
    std::string o = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"s;
    o.resize(1024, '\0');
    return o + utf16("Root Entry") + std::string(10, '\0') + utf16(stream);
}

struct Signature {
    const char* name;
    Bytes data;
    const char* type;
    const char* ext;
};

std::vector<Signature> signatures() {
    const std::string riffSize = le32(100);
    std::string ogg = "OggS"s + std::string(22, '\0') + "\x01\x13"s + "OpusHead";
    std::string ts(188 * 4, '\0');
    for (std::size_t i = 0; i < ts.size(); i += 188) ts[i] = 0x47;
    std::string bmp = "BM"s + le32(70) + le32(0) + le32(54) + le32(40) + std::string(40, '\0');
    std::string ico = "\0\0\1\0\1\0"s + "\x10\x10\0\0\1\0\x20\0"s + std::string(8, '\0');
    std::string ttf = "\0\1\0\0"s + "\0\x0A\0\x80\0\x03\0\x20"s;
    std::string otf = "OTTO"s + "\0\x0A\0\x80\0\x03\0\x20"s;
    std::string tar(512, '\0');
    tar.replace(0, 8, "file.txt");
    tar.replace(257, 6, "ustar\0"s);
    return {
        // Images
        {"PNG", bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s), "image/png", "png"},
        {"APNG", bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x08" "acTL\0\0\0\0IDAT"s), "image/apng", "apng"},
        {"JPEG", bytes("\xFF\xD8\xFF\xE0\0\x10JFIF"s), "image/jpeg", "jpg"},
        {"GIF", bytes("GIF89a\x01\0\x01\0"s), "image/gif", "gif"},
        {"WebP", bytes("RIFF" + riffSize + "WEBPVP8 "), "image/webp", "webp"},
        {"TIFF", bytes("II*\0\x08\0\0\0"s), "image/tiff", "tiff"},
        {"BMP", bytes(bmp), "image/bmp", "bmp"},
        {"ICO", bytes(ico), "image/vnd.microsoft.icon", "ico"},
        {"PSD", bytes("8BPS\0\1"s), "image/vnd.adobe.photoshop", "psd"},
        {"HEIC", bytes(ftyp("heic", "mif1heic")), "image/heic", "heic"},
        {"AVIF", bytes(ftyp("avif", "avifmif1")), "image/avif", "avif"},
        {"HEIF brand with AVIF inside", bytes(ftyp("mif1", "avifmiaf")), "image/avif", "avif"},
        {"JPEG XL", bytes("\xFF\x0A\xFA"s), "image/jxl", "jxl"},
        {"Netpbm", bytes("P6\n640 480\n255\n"), "image/x-portable-pixmap", "ppm"},
        // Audio
        {"MP3 with ID3", bytes("ID3\x04\0\0\0\0\0\x21"s), "audio/mpeg", "mp3"},
        {"MP3 frames", bytes(mp3Frames()), "audio/mpeg", "mp3"},
        {"FLAC", bytes("fLaC\0\0\0\x22"s), "audio/flac", "flac"},
        {"Ogg Opus", bytes(ogg), "audio/ogg", "opus"},
        {"WAVE", bytes("RIFF" + riffSize + "WAVEfmt "), "audio/wav", "wav"},
        {"AIFF", bytes("FORM\0\0\0\x20" "AIFFCOMM"s), "audio/aiff", "aiff"},
        {"MIDI", bytes("MThd\0\0\0\x06\0\1"s), "audio/midi", "mid"},
        {"M4A", bytes(ftyp("M4A ", "M4A mp42isom")), "audio/mp4", "m4a"},
        // Video
        {"MP4", bytes(ftyp("isom", "isomiso2avc1mp41")), "video/mp4", "mp4"},
        {"QuickTime", bytes(ftyp("qt  ", "qt  ")), "video/quicktime", "mov"},
        {"3GP", bytes(ftyp("3gp5", "3gp5isom")), "video/3gpp", "3gp"},
        {"WebM", bytes("\x1A\x45\xDF\xA3\xA3\x42\x86\x81\x01\x42\x82\x84webm"s), "video/webm", "webm"},
        {"Matroska", bytes("\x1A\x45\xDF\xA3\xA3\x42\x86\x81\x01\x42\x82\x88matroska"s), "video/x-matroska", "mkv"},
        {"AVI", bytes("RIFF" + riffSize + "AVI LIST"), "video/x-msvideo", "avi"},
        {"FLV", bytes("FLV\x01\x05"s), "video/x-flv", "flv"},
        {"MPEG transport stream", bytes(ts), "video/mp2t", "ts"},
        // Documents
        {"PDF", bytes("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n"s), "application/pdf", "pdf"},
        {"Word 97", bytes(ole("WordDocument")), "application/msword", "doc"},
        {"Excel 97", bytes(ole("Workbook")), "application/vnd.ms-excel", "xls"},
        {"OLE of another kind", bytes(ole("Contents")), "application/x-cfb", "cfb"},
        {"DOCX", bytes(zipEntry("[Content_Types].xml", "<Types/>") + zipEntry("word/document.xml")),
         "application/vnd.openxmlformats-officedocument.wordprocessingml.document", "docx"},
        {"XLSX", bytes(zipEntry("[Content_Types].xml") + zipEntry("_rels/.rels") + zipEntry("xl/workbook.xml")),
         "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "xlsx"},
        {"ODT", bytes(zipEntry("mimetype", "application/vnd.oasis.opendocument.text") + zipEntry("content.xml")),
         "application/vnd.oasis.opendocument.text", "odt"},
        {"EPUB", bytes(zipEntry("mimetype", "application/epub+zip") + zipEntry("META-INF/container.xml")),
         "application/epub+zip", "epub"},
        {"SQLite", bytes("SQLite format 3\0\x10\0"s), "application/vnd.sqlite3", "sqlite"},
        // Archives
        {"ZIP", bytes(zipEntry("notes.txt", "hello")), "application/zip", "zip"},
        {"JAR", bytes(zipEntry("META-INF/MANIFEST.MF", "Manifest-Version: 1.0")), "application/java-archive", "jar"},
        {"APK", bytes(zipEntry("AndroidManifest.xml") + zipEntry("classes.dex")),
         "application/vnd.android.package-archive", "apk"},
        {"gzip", bytes("\x1F\x8B\x08\0\0\0\0\0"s), "application/gzip", "gz"},
        {"bzip2", bytes("BZh91AY&SY"), "application/x-bzip2", "bz2"},
        {"xz", bytes("\xFD" "7zXZ\0\0"s), "application/x-xz", "xz"},
        {"Zstandard", bytes("\x28\xB5\x2F\xFD\x04"s), "application/zstd", "zst"},
        {"7-Zip", bytes("7z\xBC\xAF\x27\x1C\0\x04"s), "application/x-7z-compressed", "7z"},
        {"RAR 5", bytes("Rar!\x1A\x07\x01\0"s), "application/vnd.rar", "rar"},
        {"tar", bytes(tar), "application/x-tar", "tar"},
        {"Debian package", bytes("!<arch>\ndebian-binary   "), "application/vnd.debian.binary-package", "deb"},
        {"RPM", bytes("\xED\xAB\xEE\xDB\x03\0"s), "application/x-rpm", "rpm"},
        {"ISO 9660", placed(0x8010, 0x8001, "CD001"), "application/x-iso9660-image", "iso"},
        // Fonts
        {"TrueType", bytes(ttf), "font/ttf", "ttf"},
        {"OpenType", bytes(otf), "font/otf", "otf"},
        {"WOFF", bytes("wOFF\0\1\0\0"s), "font/woff", "woff"},
        {"WOFF2", bytes("wOF2\0\1\0\0"s), "font/woff2", "woff2"},
        // Executables
        {"ELF executable", bytes(elf(2, false)), "application/x-executable", ""},
        {"ELF position-independent executable", bytes(elf(3, true)), "application/x-executable", ""},
        {"ELF shared library", bytes(elf(3, false)), "application/x-sharedlib", "so"},
        {"ELF object", bytes(elf(1, false)), "application/x-object", "o"},
        {"Mach-O dylib", bytes("\xCF\xFA\xED\xFE\x07\0\0\x01\x03\0\0\0\x06\0\0\0"s), "application/x-mach-binary",
         "dylib"},
        {"Mach-O universal", bytes("\xCA\xFE\xBA\xBE\0\0\0\x02"s), "application/x-mach-binary", ""},
        {"Java class", bytes("\xCA\xFE\xBA\xBE\0\0\0\x41"s), "application/java-vm", "class"},
        {"Windows executable", bytes(pe(0x0102)), "application/vnd.microsoft.portable-executable", "exe"},
        {"Windows DLL", bytes(pe(0x2102)), "application/vnd.microsoft.portable-executable", "dll"},
        {"WebAssembly", bytes("\0asm\x01\0\0\0"s), "application/wasm", "wasm"},
        // Text
        {"plain text", bytes("hello\nworld\n"), "text/plain", "txt"},
        {"UTF-8 text", bytes("Grüße, 世界 🎉\n"), "text/plain", "txt"},
        {"UTF-8 text with a byte order mark", bytes("\xEF\xBB\xBFhello"), "text/plain", "txt"},
        {"UTF-16 text", bytes("\xFF\xFEh\0i\0"s), "text/plain", "txt"},
        {"SVG", bytes("<?xml version=\"1.0\"?>\n<!-- logo -->\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>"),
         "image/svg+xml", "svg"},
        {"HTML", bytes("<!DOCTYPE html>\n<html lang=\"en\"><head>"), "text/html", "html"},
        {"XML", bytes("<?xml version=\"1.0\"?><note><to>Ada</to></note>"), "application/xml", "xml"},
        {"RSS", bytes("<?xml version=\"1.0\"?><rss version=\"2.0\">"), "application/rss+xml", "rss"},
        {"property list", bytes("<?xml version=\"1.0\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">"),
         "application/x-plist", "plist"},
        {"Python script", bytes("#!/usr/bin/env python3\nprint('hi')\n"), "text/x-python", "py"},
        {"shell script", bytes("#!/bin/bash\necho hi\n"), "application/x-sh", "sh"},
        {"PEM", bytes("-----BEGIN CERTIFICATE-----\nMIIB\n"), "application/x-pem-file", "pem"},
        {"iCalendar", bytes("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"), "text/calendar", "ics"},
        {"PostScript", bytes("%!PS-Adobe-3.0\n"), "application/postscript", "ps"},
        {"RTF", bytes("{\\rtf1\\ansi "), "application/rtf", "rtf"},
    };
}

}  // namespace

TEST(MIMETool, TableHoldsEachTypeAndExtensionOnce) {
    const std::vector<MIMEEntry>& table = MIMETool::table();
    EXPECT_EQ(MIMETool::typeCount(), table.size());
    EXPECT_GT(MIMETool::typeCount(), 200u);
    std::set<std::string> types, extensions;
    std::size_t extensionCount = 0;
    for (const MIMEEntry& entry : table) {
        EXPECT_TRUE(types.insert(entry.type).second) << entry.type;
        EXPECT_FALSE(entry.extensions.empty()) << entry.type;
        for (const std::string& ext : entry.extensions) {
            EXPECT_TRUE(extensions.insert(ext).second) << ext << " is listed twice";
            EXPECT_EQ(ext.find('.'), std::string::npos) << ext;
            ++extensionCount;
        }
    }
    EXPECT_EQ(MIMETool::extensionCount(), extensionCount);
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                               [](const MIMEEntry& a, const MIMEEntry& b) { return a.type < b.type; }));
}

TEST(MIMETool, TypeForExtensionReadsExtensionsNamesAndPaths) {
    const struct {
        const char* text;
        std::optional<std::string> type;
    } cases[] = {
        {"png", "image/png"},
        {".webp", "image/webp"},
        {"report.pdf", "application/pdf"},
        {"  PHOTO.JPEG  ", "image/jpeg"},
        {"/var/backups/site.tar.gz", "application/gzip"},
        {"C:/Users/ada/notes.md", "text/markdown"},
        {"my holiday.mov", "video/quicktime"},
        {"archive.Z", "application/x-compress"},  // only as written: "z" is no extension of ours
        {"woff2", "font/woff2"},
        {"README", std::nullopt},
        {"photo.", std::nullopt},
        {"", std::nullopt},
        {"file.unknownext", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(MIMETool::typeForExtension(c.text), c.type) << c.text;
}

TEST(MIMETool, LookupGivesOneRowPerDistinctQuery) {
    const std::vector<MIMELookupRow> rows =
        MIMETool::lookup("report.pdf\n.webp\napplication/json\nwoff2, report.pdf\tContent-Type: text/html; "
                         "charset=utf-8\r\nimage/x-nothing\n\n  \nIMAGE/PNG\nnope\nx-foo/json");
    const std::vector<MIMELookupRow> expected = {
        {"report.pdf", "application/pdf", {"pdf"}},
        {".webp", "image/webp", {"webp"}},
        {"application/json", "application/json", {"json", "map"}},
        {"woff2", "font/woff2", {"woff2"}},
        {"Content-Type: text/html; charset=utf-8", "text/html", {"html", "htm", "shtml"}},
        // A known top-level name: read as a type, which the table lacks.
        {"image/x-nothing", std::nullopt, {}},
        {"IMAGE/PNG", "image/png", {"png"}},
        {"nope", std::nullopt, {}},
        // An unknown top-level name: read as a path, whose last part is "json".
        {"x-foo/json", "application/json", {"json", "map"}},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(MIMETool::lookup("").empty());
    EXPECT_TRUE(MIMETool::lookup(" ,\t\n").empty());
}

TEST(MIMETool, SearchMatchesTypesAndExtensionStarts) {
    EXPECT_EQ(MIMETool::search("   ").size(), MIMETool::typeCount());
    const auto types = [](const std::vector<MIMEEntry>& entries) {
        std::vector<std::string> out;
        for (const MIMEEntry& e : entries) out.push_back(e.type);
        return out;
    };
    EXPECT_EQ(types(MIMETool::search(".PNG")),
              (std::vector<std::string>{"application/x-pcapng", "image/apng", "image/png"}));
    // "jp" starts the extensions of JPEG and JPEG 2000; no type contains it.
    EXPECT_EQ(types(MIMETool::search("jp")), (std::vector<std::string>{"image/jp2", "image/jpeg"}));
    // Dots inside the filter stay: a dotted type can be found by name.
    EXPECT_EQ(types(MIMETool::search("vnd.ms-excel.sheet.macro")),
              (std::vector<std::string>{"application/vnd.ms-excel.sheet.macroEnabled.12"}));
    EXPECT_TRUE(MIMETool::search("xyz").empty());
}

TEST(MIMETool, DetectsCommonFormatsBySignature) {
    for (const Signature& s : signatures()) {
        const std::optional<MIMEDetection> d = MIMETool::detect(s.data);
        ASSERT_TRUE(d.has_value()) << s.name;
        EXPECT_EQ(d->type, s.type) << s.name;
        EXPECT_EQ(d->ext, s.ext) << s.name;
        EXPECT_FALSE(d->description.empty()) << s.name;
        // The typical extension leads back to the detected type, so a file
        // named the usual way is never flagged as a mismatch.
        if (!d->ext.empty()) {
            EXPECT_EQ(MIMETool::typeForExtension(d->ext), d->type) << s.name;
        } else {
            EXPECT_FALSE(MIMETool::extensions(d->type).empty()) << s.name;
        }
    }
}

TEST(MIMETool, RecognisesNothingInNoiseAndNoBytes) {
    EXPECT_FALSE(MIMETool::detect({}).has_value());
    SeededGenerator random(7);
    for (int round = 0; round < 50; ++round) {
        Bytes noise(4096);
        for (Byte& b : noise) b = static_cast<Byte>(random.next() >> 56);
        // Give the generator no chance of a lucky signature: no known format
        // starts with 0x00 0x9E.
        noise[0] = 0x00;
        noise[1] = 0x9E;
        EXPECT_FALSE(MIMETool::detect(noise).has_value()) << round;
    }
    // Signatures need their whole shape, not their first bytes alone.
    EXPECT_FALSE(MIMETool::detect(bytes("\xFF\xFB\x90\x64\x01\x02"s)).has_value());  // one frame cut short, then noise
    EXPECT_FALSE(MIMETool::detect(bytes("\0\1\0\0\0\0\0\0\x01"s)).has_value());       // TrueType magic, no tables
    // Text whose first word looks like a Netpbm header is still text.
    EXPECT_EQ(MIMETool::detect(bytes("P1 meeting notes\n"))->type, "text/plain");
}

TEST(MIMETool, ReadsOnlyTheFirst64KiB) {
    // Text to the limit, binary after it: only the text counts.
    Bytes data(MIMETool::detectionLimit, 'a');
    data.insert(data.end(), {0, 1, 2, 3});
    EXPECT_EQ(MIMETool::detect(data)->type, "text/plain");
    // A UTF-8 sequence cut by the limit is not an encoding error...
    Bytes cut(MIMETool::detectionLimit - 1, 'a');
    for (const char c : std::string("é")) cut.push_back(static_cast<Byte>(c));
    EXPECT_EQ(MIMETool::detect(cut)->type, "text/plain");
    // ...but a file that ends inside one is not text.
    EXPECT_FALSE(MIMETool::detect(bytes("abc\xC3"s)).has_value());
}
