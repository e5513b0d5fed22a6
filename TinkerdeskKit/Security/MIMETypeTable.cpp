/*
 * Holds the fixed list of types with their extensions and answers exact lookups in it by type or
 * by extension. The first call of any function here turns the compact rows into a vector of
 * entries plus two hash maps that point into it by position; later calls reuse that same index.
 * Both lookups go through a map to a position and return a pointer to the entry there, or null.
 * After it is built the index is never changed, so entries, pointers and counts stay consistent
 * with each other.
 */
#include "TinkerdeskKit/Security/MIMETypeTable.h"

#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>

#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk::MIMETypeTable {

namespace {

// The source form of one entry: two string literals, so the whole list is a compile-time constant
// and needs no work until the index is built. A new row is picked up by the lookups and by both
// counts without any other change in this file.
struct TableRow {
    const char* type;
    // The order counts, because it is kept in the entry and the first extension is the typical
    // one. The single space counts too: "gz  tgz" with two spaces would give "gz", an empty
    // extension and "tgz", and the empty one would be counted and indexed as well.
    const char* extensions;  // separated by single spaces
};

// Sorted by type, so Browse reads like a reference. Each extension appears
// once in the whole table (a test holds us to it).
constexpr TableRow tableRows[] = {
    {"application/andrew-inset", "ez"},
    {"application/atom+xml", "atom"},
    {"application/cbor", "cbor"},
    {"application/dash+xml", "mpd"},
    {"application/dicom", "dcm"},
    {"application/epub+zip", "epub"},
    {"application/geo+json", "geojson"},
    {"application/gpx+xml", "gpx"},
    {"application/gzip", "gz tgz"},
    {"application/java-archive", "jar war ear"},
    {"application/java-serialized-object", "ser"},
    {"application/java-vm", "class"},
    {"application/json", "json map"},
    {"application/ld+json", "jsonld"},
    {"application/manifest+json", "webmanifest"},
    {"application/marc", "mrc"},
    {"application/mathml+xml", "mathml mml"},
    {"application/mbox", "mbox"},
    {"application/msword", "doc dot"},
    {"application/mxf", "mxf"},
    {"application/n-quads", "nq"},
    {"application/n-triples", "nt"},
    {"application/octet-stream", "bin dat"},
    {"application/ogg", "ogx"},
    {"application/onenote", "one"},
    {"application/pdf", "pdf"},
    {"application/pgp-encrypted", "pgp gpg"},
    {"application/pgp-signature", "asc sig"},
    {"application/pkcs10", "p10 csr"},
    {"application/pkcs12", "p12 pfx"},
    {"application/pkcs7-mime", "p7m p7c"},
    {"application/pkcs7-signature", "p7s"},
    {"application/pkcs8", "p8"},
    {"application/pkix-cert", "cer"},
    {"application/pkix-crl", "crl"},
    {"application/postscript", "ps eps ai"},
    {"application/rdf+xml", "rdf"},
    {"application/rss+xml", "rss"},
    {"application/rtf", "rtf"},
    {"application/sql", "sql"},
    {"application/toml", "toml"},
    {"application/vnd.amazon.ebook", "azw"},
    {"application/vnd.android.package-archive", "apk"},
    {"application/vnd.apache.parquet", "parquet"},
    {"application/vnd.apple.installer+xml", "mpkg"},
    {"application/vnd.apple.keynote", "key"},
    {"application/vnd.apple.mpegurl", "m3u8"},
    {"application/vnd.apple.numbers", "numbers"},
    {"application/vnd.apple.pages", "pages"},
    {"application/vnd.comicbook+zip", "cbz"},
    {"application/vnd.comicbook-rar", "cbr"},
    {"application/vnd.debian.binary-package", "deb udeb"},
    {"application/vnd.google-earth.kml+xml", "kml"},
    {"application/vnd.google-earth.kmz", "kmz"},
    {"application/vnd.microsoft.portable-executable", "exe dll sys efi ocx cpl scr"},
    {"application/vnd.ms-cab-compressed", "cab"},
    {"application/vnd.ms-excel", "xls xlt xla"},
    {"application/vnd.ms-excel.sheet.binary.macroEnabled.12", "xlsb"},
    {"application/vnd.ms-excel.sheet.macroEnabled.12", "xlsm"},
    {"application/vnd.ms-fontobject", "eot"},
    {"application/vnd.ms-htmlhelp", "chm"},
    {"application/vnd.ms-outlook", "msg"},
    {"application/vnd.ms-powerpoint", "ppt pps pot"},
    {"application/vnd.ms-powerpoint.presentation.macroEnabled.12", "pptm"},
    {"application/vnd.ms-project", "mpp"},
    {"application/vnd.ms-visio.drawing.main+xml", "vsdx"},
    {"application/vnd.ms-word.document.macroEnabled.12", "docm"},
    {"application/vnd.ms-xpsdocument", "xps"},
    {"application/vnd.oasis.opendocument.chart", "odc"},
    {"application/vnd.oasis.opendocument.formula", "odf"},
    {"application/vnd.oasis.opendocument.graphics", "odg"},
    {"application/vnd.oasis.opendocument.presentation", "odp"},
    {"application/vnd.oasis.opendocument.spreadsheet", "ods"},
    {"application/vnd.oasis.opendocument.text", "odt"},
    {"application/vnd.oasis.opendocument.text-template", "ott"},
    {"application/vnd.openxmlformats-officedocument.presentationml.presentation", "pptx"},
    {"application/vnd.openxmlformats-officedocument.presentationml.slideshow", "ppsx"},
    {"application/vnd.openxmlformats-officedocument.presentationml.template", "potx"},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "xlsx"},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.template", "xltx"},
    {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", "docx"},
    {"application/vnd.openxmlformats-officedocument.wordprocessingml.template", "dotx"},
    {"application/vnd.rar", "rar"},
    {"application/vnd.rn-realmedia", "rm"},
    {"application/vnd.sqlite3", "sqlite sqlite3 db"},
    {"application/vnd.tcpdump.pcap", "pcap"},
    {"application/vnd.visio", "vsd"},
    {"application/vnd.wordperfect", "wpd"},
    {"application/wasm", "wasm"},
    {"application/x-7z-compressed", "7z"},
    {"application/x-apple-diskimage", "dmg"},
    {"application/x-archive", "a"},
    {"application/x-bittorrent", "torrent"},
    {"application/x-bzip2", "bz2 tbz tbz2"},
    {"application/x-cfb", "cfb"},
    {"application/x-chrome-extension", "crx"},
    {"application/x-compress", "Z"},
    {"application/x-coredump", "core"},
    {"application/x-cpio", "cpio"},
    {"application/x-csh", "csh"},
    {"application/x-dvi", "dvi"},
    {"application/x-executable", "elf"},
    {"application/x-font-type1", "pfa pfb"},
    {"application/x-hdf5", "h5 hdf5"},
    {"application/x-httpd-php", "php"},
    {"application/x-ipynb+json", "ipynb"},
    {"application/x-iso9660-image", "iso"},
    {"application/x-java-jnlp-file", "jnlp"},
    {"application/x-latex", "latex"},
    {"application/x-lz4", "lz4"},
    {"application/x-lzip", "lz"},
    {"application/x-lzma", "lzma"},
    {"application/x-mach-binary", "dylib bundle"},
    {"application/x-mobipocket-ebook", "mobi"},
    {"application/x-ms-shortcut", "lnk"},
    {"application/x-msaccess", "mdb accdb"},
    {"application/x-msi", "msi"},
    {"application/x-ndjson", "ndjson jsonl"},
    {"application/x-object", "o"},
    {"application/x-pcapng", "pcapng"},
    {"application/x-pem-file", "pem"},
    {"application/x-perl", "pl pm"},
    {"application/x-pkcs7-certificates", "p7b spc"},
    {"application/x-plist", "plist"},
    {"application/x-python-code", "pyc"},
    {"application/x-rpm", "rpm"},
    {"application/x-ruby", "rb"},
    {"application/x-sh", "sh bash zsh"},
    {"application/x-sharedlib", "so"},
    {"application/x-shockwave-flash", "swf"},
    {"application/x-subrip", "srt"},
    {"application/x-tar", "tar"},
    {"application/x-tex", "tex"},
    {"application/x-x509-ca-cert", "crt der"},
    {"application/x-xpinstall", "xpi"},
    {"application/x-xz", "xz txz"},
    {"application/xhtml+xml", "xhtml xht"},
    {"application/xml", "xml xsd"},
    {"application/xml-dtd", "dtd"},
    {"application/xslt+xml", "xslt xsl"},
    {"application/yaml", "yaml yml"},
    {"application/zip", "zip"},
    {"application/zstd", "zst"},
    {"audio/aac", "aac adts"},
    {"audio/ac3", "ac3"},
    {"audio/aiff", "aiff aif aifc"},
    {"audio/amr", "amr"},
    {"audio/amr-wb", "awb"},
    {"audio/basic", "au snd"},
    {"audio/flac", "flac"},
    {"audio/midi", "mid midi kar"},
    {"audio/mp4", "m4a m4b"},
    {"audio/mpeg", "mp3 mp2 mpga m2a"},
    {"audio/ogg", "ogg oga opus spx"},
    {"audio/wav", "wav"},
    {"audio/webm", "weba"},
    {"audio/x-ape", "ape"},
    {"audio/x-caf", "caf"},
    {"audio/x-matroska", "mka"},
    {"audio/x-mpegurl", "m3u"},
    {"audio/x-ms-wma", "wma"},
    {"audio/x-scpls", "pls"},
    {"audio/x-wavpack", "wv"},
    {"font/collection", "ttc"},
    {"font/otf", "otf"},
    {"font/ttf", "ttf"},
    {"font/woff", "woff"},
    {"font/woff2", "woff2"},
    {"image/apng", "apng"},
    {"image/avif", "avif"},
    {"image/bmp", "bmp dib"},
    {"image/emf", "emf"},
    {"image/gif", "gif"},
    {"image/heic", "heic"},
    {"image/heic-sequence", "heics"},
    {"image/heif", "heif"},
    {"image/heif-sequence", "heifs"},
    {"image/jp2", "jp2 jpg2"},
    {"image/jpeg", "jpg jpeg jpe jfif"},
    {"image/jxl", "jxl"},
    {"image/png", "png"},
    {"image/svg+xml", "svg svgz"},
    {"image/tiff", "tiff tif"},
    {"image/vnd.adobe.photoshop", "psd"},
    {"image/vnd.djvu", "djvu djv"},
    {"image/vnd.microsoft.icon", "ico cur"},
    {"image/vnd.ms-dds", "dds"},
    {"image/webp", "webp"},
    {"image/wmf", "wmf"},
    {"image/x-adobe-dng", "dng"},
    {"image/x-canon-cr2", "cr2"},
    {"image/x-canon-cr3", "cr3"},
    {"image/x-exr", "exr"},
    {"image/x-icns", "icns"},
    {"image/x-nikon-nef", "nef"},
    {"image/x-portable-anymap", "pnm"},
    {"image/x-portable-bitmap", "pbm"},
    {"image/x-portable-graymap", "pgm"},
    {"image/x-portable-pixmap", "ppm"},
    {"image/x-sony-arw", "arw"},
    {"image/x-tga", "tga"},
    {"image/x-xcf", "xcf"},
    {"message/rfc822", "eml"},
    {"model/3mf", "3mf"},
    {"model/gltf+json", "gltf"},
    {"model/gltf-binary", "glb"},
    {"model/mtl", "mtl"},
    {"model/obj", "obj"},
    {"model/stl", "stl"},
    {"model/vnd.usdz+zip", "usdz"},
    {"model/vrml", "wrl"},
    {"multipart/related", "mht mhtml"},
    {"text/calendar", "ics ifb"},
    {"text/css", "css"},
    {"text/csv", "csv"},
    {"text/html", "html htm shtml"},
    {"text/javascript", "js mjs cjs"},
    {"text/markdown", "md markdown"},
    {"text/plain", "txt text conf def list log ini cfg"},
    {"text/tab-separated-values", "tsv"},
    {"text/troff", "roff tr man"},
    {"text/vcard", "vcf vcard"},
    {"text/vtt", "vtt"},
    {"text/x-asm", "asm s"},
    {"text/x-c", "c h"},
    {"text/x-c++", "cpp cc cxx hpp hh"},
    {"text/x-csharp", "cs"},
    {"text/x-go", "go"},
    {"text/x-haskell", "hs"},
    {"text/x-java-source", "java"},
    {"text/x-kotlin", "kt kts"},
    {"text/x-less", "less"},
    {"text/x-lua", "lua"},
    {"text/x-patch", "patch diff"},
    {"text/x-python", "py pyw"},
    {"text/x-rust", "rs"},
    {"text/x-sass", "sass"},
    {"text/x-scss", "scss"},
    {"text/x-swift", "swift"},
    {"text/x-typescript", "tsx"},
    {"video/3gpp", "3gp 3gpp"},
    {"video/3gpp2", "3g2"},
    {"video/mp2t", "ts m2ts mts"},
    {"video/mp4", "mp4 mp4v mpg4"},
    {"video/mpeg", "mpg mpeg mpe m1v m2v"},
    {"video/ogg", "ogv"},
    {"video/quicktime", "mov qt"},
    {"video/webm", "webm"},
    {"video/x-flv", "flv"},
    {"video/x-m4v", "m4v"},
    {"video/x-matroska", "mkv mk3d"},
    {"video/x-ms-asf", "asf asx"},
    {"video/x-ms-wmv", "wmv"},
    {"video/x-msvideo", "avi"},
};

// The searchable form of the rows. Both maps store positions in entries, not pointers or copies,
// so they hold only as long as entries keeps its order; sorting it or removing from it after the
// build would make lookups return the wrong entry.
struct Index {
    std::vector<MIMEEntry> entries;
    // Case is kept so that "Z" remains a key of its own. Callers that want "PNG" to match must
    // lower-case it themselves, as MIMETool::typeForExtension does.
    std::unordered_map<std::string, std::size_t> byExtension;  // as written in the table
    // Some types are written with capitals, such as those ending in ".macroEnabled.12".
    // Lower-casing the key here and the query in entryForType makes them match in any case, while
    // the entry keeps its registered spelling.
    std::unordered_map<std::string, std::size_t> byType;       // lower-cased
    // Summed over the rows during the build, so asking for it costs no walk through the entries.
    std::size_t extensionCount = 0;
};

// The one way to the shared index; every public function below goes through it.
const Index& index() {
    // A function-local static is built once, on first use, and the language makes other threads
    // wait until it is ready. Being const afterwards, it can be read from several threads without
    // a lock. The builder must not call entryForType or anything else that comes back to index(),
    // since re-entering the initialisation of a static is undefined behaviour.
    static const Index built = [] {
        Index index;
        // One entry is made per row, so this is the exact final size and the vector does not
        // regrow while it is filled.
        index.entries.reserve(std::size(tableRows));
        for (const TableRow& row : tableRows) {
            MIMEEntry entry{row.type, {}};
            std::string_view list = row.extensions;
            // Worked through for "gz tgz": the space is at 2, "gz" is stored and "tgz" remains;
            // then no space is found, "tgz" is stored and the list becomes empty, which ends the
            // loop.
            while (!list.empty()) {
                const std::size_t space = list.find(' ');
                // Without a space the count is npos, and substr then takes everything that is
                // left, so the last or only extension needs no case of its own.
                entry.extensions.emplace_back(list.substr(0, space));
                // The test for npos is needed for the loop to end: npos + 1 wraps to 0, and
                // substr(0) would give the same list again for ever.
                list = space == std::string_view::npos ? std::string_view() : list.substr(space + 1);
            }
            // Taken before the entry is added, so the current size is the position the entry is
            // about to get.
            const std::size_t position = index.entries.size();
            // emplace leaves an existing key alone, so if two rows listed the same extension, the
            // earlier row would own it, although the later entry would still show it in its list.
            for (const std::string& ext : entry.extensions) index.byExtension.emplace(ext, position);
            index.extensionCount += entry.extensions.size();
            index.byType.emplace(ASCII::lowercased(entry.type), position);
            // Last on purpose: the steps above still read the entry's type and extensions, which
            // the move gives away.
            index.entries.push_back(std::move(entry));
        }
        return index;
    }();
    return built;
}

}  // namespace

// Refers to the shared vector itself, in row order and not a copy. It stays valid until static
// objects are destroyed at program exit, as do the pointers returned below.
const std::vector<MIMEEntry>& entries() { return index().entries; }

// Counts what the rows list, not the keys of the map, so an extension listed twice would count
// twice.
std::size_t extensionCount() { return index().extensionCount; }

// Expects a bare type. Only case is evened out: "IMAGE/PNG" is found, but " image/png" or
// "text/html; charset=utf-8" gives null, so spaces and parameters have to be removed by the
// caller, as MIMETool's lookup does.
const MIMEEntry* entryForType(std::string_view type) {
    const Index& table = index();
    const auto found = table.byType.find(ASCII::lowercased(type));
    // The pointer leads into the shared entries; the caller does not own it and must check for
    // null before use.
    return found == table.byType.end() ? nullptr : &table.entries[found->second];
}

// Expects the extension alone, in the table's own spelling: "png" is found, ".png" and "PNG" give
// null. An empty text gives null as well, as long as no row yields an empty extension.
const MIMEEntry* entryForExtension(std::string_view extension) {
    const Index& table = index();
    // The map's default hash takes only std::string keys, so the view has to be copied into one
    // for the search.
    const auto found = table.byExtension.find(std::string(extension));
    return found == table.byExtension.end() ? nullptr : &table.entries[found->second];
}

}  // namespace tinkerdesk::MIMETypeTable
