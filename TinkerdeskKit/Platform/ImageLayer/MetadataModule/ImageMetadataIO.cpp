// Metadata through exiv2: the property tree and XMP tags the metadata engines
// read, the blocks carried into encoded copies, and stripped copies written
// without re-encoding. exiv2 throws on bad input; nothing thrown leaves here.
// Built into the metadata module, not the layer: the layer's own functions it
// calls reach the layer through the module's host table.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>

#include <exiv2/exiv2.hpp>

#include "TinkerdeskKit/Platform/ImageLayer/ImageLayerInternal.h"
#include "TinkerdeskKit/Platform/Numbers.h"

namespace tinkerdesk {

namespace ImageLayerDetail {

namespace {

// The local static is built on first use. prepareExiv2 takes its address before it registers the
// exit handler, so at exit the mutex is destroyed after that handler has run.
std::mutex& xmpMutex() {
    static std::mutex mutex;
    return mutex;
}

// The callback exiv2's XMP toolkit calls around its shared state, with the pointer that was given
// to XmpParser::initialize: true to enter, false to leave.
void lockXMP(void* data, bool lock) {
    auto* mutex = static_cast<std::mutex*>(data);
    if (lock) mutex->lock();
    else mutex->unlock();
}

}  // namespace

// Has to run before any exiv2 parser is used; openExiv2 and the HEIC branch of readBlocks both
// call it. Later calls cost only the flag check, and threads that arrive during the first call
// wait until it has finished.
void prepareExiv2() {
    static std::once_flag once;
    std::call_once(once, [] {
        // exiv2 prints warnings about odd files to stderr by default. Muting the level and
        // removing the handler keeps damaged input from filling the program's output.
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::LogMsg::setHandler(nullptr);
        Exiv2::XmpParser::initialize(lockXMP, &xmpMutex());
        // The namespaces the toolkit registers while it reads are freed only
        // by its terminate, which runs at exit before exiv2's own tables go:
        // without it, opened after the program started, their names outlive
        // the tables that point to them and the leak checker reports them.
        std::atexit([] { Exiv2::XmpParser::terminate(); });
    });
}

}  // namespace ImageLayerDetail

namespace {

using namespace ImageLayerDetail;
using Kind = ImageMetaValue::Kind;

// What a file says about itself, from exiv2 or, for HEIC, from libheif's blocks.
struct Blocks {
    Exiv2::ExifData exif;
    // Stays empty for HEIC, where readBlocks fills the EXIF, XMP and colour profile alone.
    Exiv2::IptcData iptc;
    Exiv2::XmpData xmp;
    // Used for the top-level properties. carried() does not encode it, so a colour profile never
    // travels with the carried metadata.
    Bytes icc;
};

// Gives a null pointer for empty or oversized input and throws on bytes exiv2 cannot parse, so
// callers test the pointer and run inside a try block. The image reads from the caller's buffer
// without taking a copy first, so the bytes must outlive it.
Exiv2::Image::AutoPtr openExiv2(ByteView bytes) {
    prepareExiv2();
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(ImageCodec::maxFileBytes)) return Exiv2::Image::AutoPtr();
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(bytes.data(), static_cast<long>(bytes.size()));
    // Opening only recognises the format. Without this call the EXIF, IPTC and XMP containers
    // would be empty for every file.
    if (image.get() != nullptr) image->readMetadata();
    return image;
}

// Copies the profile out, because the buffer belongs to the image and goes with it. No profile, a
// null buffer and a zero size all give empty bytes.
Bytes iccOf(Exiv2::Image& image) {
    if (!image.iccProfileDefined()) return {};
    const Exiv2::DataBuf* icc = image.iccProfile();
    if (icc == nullptr || icc->pData_ == nullptr || icc->size_ <= 0) return {};
    return Bytes(icc->pData_, icc->pData_ + icc->size_);
}

// Nothing comes back when there are no bytes, no HEIC information or no exiv2 image. A throw
// instead returns the blocks as filled so far: a HEIC file whose EXIF makes exiv2 throw still
// keeps its colour profile, while for other formats a failed parse leaves all blocks empty.
std::optional<Blocks> readBlocks(const ImageSource& source) {
    if (!source.bytes) return std::nullopt;
    Blocks blocks;
    try {
        // HEIC goes through libheif's extracted blocks, so exiv2 acts only as a decoder for the
        // raw EXIF and XMP and never opens the container. That path skips openExiv2, hence the
        // separate prepareExiv2 call.
        if (source.format == ImageFileFormat::heic) {
            prepareExiv2();
            const auto info = heifInfo(*source.bytes);
            if (!info) return std::nullopt;
            blocks.icc = info->icc;
            if (!info->exif.empty())
                Exiv2::ExifParser::decode(blocks.exif, info->exif.data(), static_cast<std::uint32_t>(info->exif.size()));
            if (!info->xmp.empty()) Exiv2::XmpParser::decode(blocks.xmp, info->xmp);
            return blocks;
        }
        Exiv2::Image::AutoPtr image = openExiv2(*source.bytes);
        if (image.get() == nullptr) return std::nullopt;
        // These are copies: the image is destroyed on return, and the callers edit the blocks
        // freely afterwards.
        blocks.exif = image->exifData();
        blocks.iptc = image->iptcData();
        blocks.xmp = image->xmpData();
        blocks.icc = iccOf(*image);
        return blocks;
    } catch (...) {
        // A file exiv2 cannot parse still has pixels; it simply has no metadata here.
        return blocks;
    }
}

// ---- values ----

double rationalValue(const Exiv2::Value& value, long i) {
    // Both parts become doubles before the division, so 1/200 gives 0.005 and not 0. A zero
    // denominator gives an infinity or NaN instead of an integer division trap; timeStamp checks
    // for that with isfinite.
    const auto r = value.toRational(i);
    return static_cast<double>(r.first) / static_cast<double>(r.second);
}

// Picks the accessor by stored type. Integers go through toLong, because a float cannot hold every
// 32-bit integer exactly: 16777217 would turn into 16777216.
double numberAt(const Exiv2::Value& value, long i) {
    switch (value.typeId()) {
        case Exiv2::unsignedRational:
        case Exiv2::signedRational: return rationalValue(value, i);
        case Exiv2::tiffFloat:
        case Exiv2::tiffDouble: return static_cast<double>(value.toFloat(i));
        default: return static_cast<double>(value.toLong(i));
    }
}

// Undefined bytes, text and comments are deliberately not numeric; convertExif handles those after
// this test. readProperties uses the same test to refuse a tag stored with an unexpected type.
bool isNumeric(Exiv2::TypeId type) {
    switch (type) {
        case Exiv2::unsignedByte: case Exiv2::unsignedShort: case Exiv2::unsignedLong: case Exiv2::unsignedRational:
        case Exiv2::signedByte: case Exiv2::signedShort: case Exiv2::signedLong: case Exiv2::signedRational:
        case Exiv2::tiffFloat: case Exiv2::tiffDouble: case Exiv2::tiffIfd: return true;
        default: return false;
    }
}

// A single value becomes a bare number unless the caller wants a list: an ISO of 400 reads as 400
// here, but as [400] with alwaysArray. No values at all give an empty array.
ImageMetaValue numbers(const Exiv2::Value& value, bool alwaysArray) {
    const long count = value.count();
    if (count == 1 && !alwaysArray) return ImageMetaValue::fromNumber(numberAt(value, 0));
    std::vector<ImageMetaValue> items;
    // The cap keeps a tag with a huge count from filling the tree; values past the first 4096 are
    // dropped.
    for (long i = 0; i < count && i < 4096; ++i) items.push_back(ImageMetaValue::fromNumber(numberAt(value, i)));
    return ImageMetaValue::array(std::move(items));
}

// EXIF text carries a terminating NUL and some writers pad with more. Only the trailing ones are
// cut, so a field made of nothing but NULs becomes an empty string.
std::string asciiText(const Exiv2::Value& value) {
    std::string text = value.toString();
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

// Versions stored as four ASCII digits ("0232") read as their parts [2, 3, 2].
ImageMetaValue versionValue(const Exiv2::Value& value) {
    // ASCII digits turn into their value, other bytes keep their own. This lets one function read
    // both "0232" and a GPS version stored as the plain bytes 2 3 0 0.
    std::vector<int> digits;
    for (long i = 0; i < value.count(); ++i) {
        const long b = value.toLong(i);
        digits.push_back(b >= '0' && b <= '9' ? static_cast<int>(b - '0') : static_cast<int>(b));
    }
    std::vector<ImageMetaValue> parts;
    // The first two digits together form the major number, so "0232" gives 0 * 10 + 2 = 2, then 3
    // and 2. Values of another type or length skip this and list each byte: 2 3 0 0 stays [2, 3,
    // 0, 0].
    if (value.typeId() == Exiv2::undefined && digits.size() == 4) {
        parts.push_back(ImageMetaValue::fromNumber(digits[0] * 10 + digits[1]));
        parts.push_back(ImageMetaValue::fromNumber(digits[2]));
        // A zero in the last place is left out: "0100" reads as [1, 0], not [1, 0, 0].
        if (digits[3] != 0) parts.push_back(ImageMetaValue::fromNumber(digits[3]));
    } else {
        for (int d : digits) parts.push_back(ImageMetaValue::fromNumber(d));
    }
    return ImageMetaValue::array(std::move(parts));
}

// Sums degrees, minutes and seconds, dividing by 1, 60 and 3600: 48, 51, 30 gives 48 + 0.85 +
// 0.00833 = 48.85833. Missing minutes or seconds add nothing. The result carries no hemisphere
// sign; that stays in the separate Ref tag.
ImageMetaValue degrees(const Exiv2::Value& value) {
    double result = 0, scale = 1;
    for (long i = 0; i < value.count() && i < 3; ++i, scale *= 60) result += numberAt(value, i) / scale;
    return ImageMetaValue::fromNumber(result);
}

// Builds text from hour, minute and second: 9, 5, 7 becomes "09:05:07.00". With fewer than three
// values exiv2's own text is used. A part that is not finite, such as one with a zero denominator,
// counts as 0, since casting it to an integer would be undefined.
ImageMetaValue timeStamp(const Exiv2::Value& value) {
    if (value.count() < 3) return ImageMetaValue::string(value.toString());
    const auto two = [](double d) {
        const std::string text = Numbers::integerText(static_cast<std::int64_t>(std::isfinite(d) ? d : 0));
        return text.size() < 2 ? "0" + text : text;
    };
    std::string seconds = Numbers::fixed(std::isfinite(numberAt(value, 2)) ? numberAt(value, 2) : 0, 2);
    // Pads to five characters, two digits, the point and two decimals: "7.00" becomes "07.00".
    if (seconds.size() < 5) seconds.insert(0, 5 - seconds.size(), '0');
    return ImageMetaValue::string(two(numberAt(value, 0)) + ":" + two(numberAt(value, 1)) + ":" + seconds);
}

// How convertExif turns a value into a tree entry. For IPTC rows addIPTC looks only at whether the
// shape is array, since all its values are text.
enum class Shape { plain, array, bytes, version, degrees, time, comment };

// The one table from exiv2 keys to the tree's names, for the tags whose name
// or value shape differs from exiv2's; every other tag keeps exiv2's name
// (GPS tags without their "GPS" prefix) and its natural shape.
struct KeyRow {
    // The first is the full exiv2 key with family and group, the second the bare name inside the
    // tree's dictionary.
    std::string_view exiv2, name;
    Shape shape;
};
// Some rows repeat exiv2's name because only their shape differs, as with ISOSpeedRatings. EXIF
// and IPTC share the table; the full key keeps their names apart.
constexpr KeyRow keyTable[] = {
    {"Exif.Photo.FocalLengthIn35mmFilm", "FocalLenIn35mmFilm", Shape::plain},
    {"Exif.Photo.SubSecTime", "SubsecTime", Shape::plain},
    {"Exif.Photo.SubSecTimeOriginal", "SubsecTimeOriginal", Shape::plain},
    {"Exif.Photo.SubSecTimeDigitized", "SubsecTimeDigitized", Shape::plain},
    {"Exif.Photo.ISOSpeedRatings", "ISOSpeedRatings", Shape::array},
    {"Exif.Photo.SubjectArea", "SubjectArea", Shape::array},
    {"Exif.Photo.LensSpecification", "LensSpecification", Shape::array},
    {"Exif.Photo.ExifVersion", "ExifVersion", Shape::version},
    {"Exif.Photo.FlashpixVersion", "FlashPixVersion", Shape::version},
    {"Exif.Photo.ComponentsConfiguration", "ComponentsConfiguration", Shape::bytes},
    {"Exif.Photo.UserComment", "UserComment", Shape::comment},
    {"Exif.GPSInfo.GPSVersionID", "GPSVersion", Shape::version},
    {"Exif.GPSInfo.GPSLatitude", "Latitude", Shape::degrees},
    {"Exif.GPSInfo.GPSLongitude", "Longitude", Shape::degrees},
    {"Exif.GPSInfo.GPSDestLatitude", "DestLatitude", Shape::degrees},
    {"Exif.GPSInfo.GPSDestLongitude", "DestLongitude", Shape::degrees},
    {"Exif.GPSInfo.GPSTimeStamp", "TimeStamp", Shape::time},
    {"Iptc.Application2.Caption", "Caption/Abstract", Shape::plain},
    {"Iptc.Application2.Byline", "By-line", Shape::array},
    {"Iptc.Application2.BylineTitle", "By-lineTitle", Shape::array},
    {"Iptc.Application2.Keywords", "Keywords", Shape::array},
    {"Iptc.Application2.SuppCategory", "SupplementalCategory", Shape::array},
    {"Iptc.Application2.Contact", "Contact", Shape::array},
    {"Iptc.Application2.ProvinceState", "Province/State", Shape::plain},
    {"Iptc.Application2.CountryName", "Country/PrimaryLocationName", Shape::plain},
    {"Iptc.Application2.CountryCode", "Country/PrimaryLocationCode", Shape::plain},
    {"Iptc.Application2.SubLocation", "Sub-location", Shape::plain},
    {"Iptc.Application2.Copyright", "CopyrightNotice", Shape::plain},
    {"Iptc.Application2.Writer", "Writer/Editor", Shape::array},
    {"Iptc.Application2.TransmissionReference", "OriginalTransmissionReference", Shape::plain},
    {"Iptc.Application2.Program", "OriginatingProgram", Shape::plain},
    {"Iptc.Application2.SpecialInstructions", "SpecialInstructions", Shape::plain},
};

// Exact match on the full key. Null means the tag has no row and the caller keeps its default name
// and shape.
const KeyRow* keyRow(std::string_view key) {
    for (const KeyRow& row : keyTable)
        if (row.exiv2 == key) return &row;
    return nullptr;
}

// Tags that locate other data or repeat blocks the tree gives elsewhere.
constexpr std::string_view structuralTags[] = {
    "ImageWidth", "ImageLength", "BitsPerSample", "Compression", "PhotometricInterpretation", "StripOffsets",
    "SamplesPerPixel", "RowsPerStrip", "StripByteCounts", "PlanarConfiguration", "TileWidth", "TileLength",
    "TileOffsets", "TileByteCounts", "ExtraSamples", "SampleFormat", "JPEGInterchangeFormat",
    "JPEGInterchangeFormatLength", "SubIFDs", "Predictor", "FillOrder", "NewSubfileType", "SubfileType",
    "ExifTag", "GPSTag", "InteroperabilityTag", "InterColorProfile", "XMLPacket", "IPTCNAA", "ImageResources",
    "PixelXDimension", "PixelYDimension", "MakerNote", "YCbCrSubSampling", "YCbCrPositioning", "ColorMap",
};

// Takes the tag name without its group. Both addExif and prepareForCopy depend on it, so a name
// added to the list disappears from the property tree and from the metadata of re-encoded copies.
bool isStructural(std::string_view tag) {
    return std::find(std::begin(structuralTags), std::end(structuralTags), tag) != std::end(structuralTags);
}

// "{MakerCanon}" for exiv2's "Canon", "CanonCs"...; unknown makers keep their group's name.
std::string makerDictionary(std::string_view group) {
    // Matching is by prefix, so several groups of one maker end up in a single dictionary, where a
    // tag name that occurs in two groups keeps the later value. strippedCopyIsClean recognises
    // maker notes by the "{Maker" start of the result, so the two must change together.
    static constexpr std::pair<std::string_view, std::string_view> makers[] = {
        {"Canon", "Canon"}, {"Nikon", "Nikon"}, {"Minolta", "Minolta"}, {"Fujifilm", "Fuji"}, {"Olympus", "Olympus"},
        {"Pentax", "Pentax"}, {"Apple", "Apple"}, {"Sony", "Sony"}, {"Panasonic", "Panasonic"}, {"Samsung", "Samsung"},
        {"Sigma", "Sigma"}, {"Casio", "Casio"},
    };
    for (const auto& [prefix, name] : makers)
        if (group.starts_with(prefix)) return "{Maker" + std::string(name) + "}";
    return "{Maker" + std::string(group) + "}";
}

// The table's shape decides first; shapes that do not settle the matter fall through to the stored
// type. An unexpected type under a special shape can still throw from exiv2, which readProperties
// catches.
ImageMetaValue convertExif(const Exiv2::Exifdatum& datum, Shape shape) {
    const Exiv2::Value& value = datum.value();
    switch (shape) {
        case Shape::version: return versionValue(value);
        case Shape::degrees: return degrees(value);
        case Shape::time: return timeStamp(value);
        // Undefined-type bytes that are codes (1 2 3 0: Y, Cb, Cr, none), not
        // the ASCII digits of a version.
        case Shape::bytes: return numbers(value, true);
        case Shape::comment:
            // Stored as undefined bytes, but exiv2 keeps it as a comment value
            // that knows its eight-byte character set prefix.
            if (const auto* comment = dynamic_cast<const Exiv2::CommentValue*>(&value))
                return ImageMetaValue::string(comment->comment());
            // A UserComment that exiv2 did not keep as a comment value is converted by its type
            // below, like any other tag.
            break;
        default: break;
    }
    const Exiv2::TypeId type = value.typeId();
    // The array shape has an effect here only; text ignores it.
    if (isNumeric(type)) return numbers(value, shape == Shape::array);
    if (type == Exiv2::asciiString || type == Exiv2::string) return ImageMetaValue::string(asciiText(value));
    // Has to come before the test for undefined bytes, because a comment value reports the
    // undefined type as well and a one-character comment could otherwise be read as a code.
    if (const auto* comment = dynamic_cast<const Exiv2::CommentValue*>(&value)) return ImageMetaValue::string(comment->comment());
    // One undefined byte (SceneType, FileSource) is a code, not a blob.
    if (type == Exiv2::undefined && value.count() == 1) return ImageMetaValue::fromNumber(static_cast<double>(value.toLong(0)));
    // Other binary values are represented by their size alone; the bytes do not enter the tree.
    return ImageMetaValue::data(value.size());
}

// Finds or creates the nested dictionary and returns a reference into the tree, so writes through
// it land there directly. An entry of another kind under that key is replaced.
ImageMetaMap& dictionary(ImageMetaMap& tree, const std::string& key) {
    ImageMetaValue& entry = tree[key];
    if (entry.kind != Kind::dictionary) entry = ImageMetaValue::dictionary({});
    return entry.entries;
}

// Each tag passes from its group to a dictionary, then through the structural filter, the key
// table and the conversion. When the same name occurs twice in one dictionary, the later one wins.
void addExif(ImageMetaMap& tree, const Exiv2::ExifData& exif) {
    for (const Exiv2::Exifdatum& datum : exif) {
        // The tag and key stay untouched while name changes: the structural list holds exiv2's tag
        // names and the table its full keys, so neither lookup may see the shortened GPS name.
        const std::string group = datum.groupName(), tag = datum.tagName(), key = datum.key();
        std::string dictionaryKey;
        std::string name = tag;
        if (group == "Image") dictionaryKey = "{TIFF}";
        else if (group == "Photo") dictionaryKey = "{Exif}";
        else if (group == "GPSInfo") {
            dictionaryKey = "{GPS}";
            // GPSAltitude becomes Altitude. A table row found below still overrides this, which is
            // how GPSVersionID ends as GPSVersion and not as VersionID.
            if (name.starts_with("GPS")) name.erase(0, 3);
        } else if (Exiv2::ExifTags::isMakerGroup(group)) {
            dictionaryKey = makerDictionary(group);
        } else {
            continue;  // thumbnail, interoperability and sub-image directories
        }
        if (dictionaryKey != "{GPS}" && isStructural(tag)) continue;
        Shape shape = Shape::plain;
        if (const KeyRow* row = keyRow(key)) {
            name = row->name;
            shape = row->shape;
        }
        if (name.empty() || name.rfind("0x", 0) == 0) continue;  // tags exiv2 does not know
        // The right side of an assignment is evaluated first, so when exiv2 throws during the
        // conversion no empty dictionary or entry is left behind.
        dictionary(tree, dictionaryKey)[name] = convertExif(datum, shape);
    }
}

// exiv2 lists a repeated IPTC field as separate items, and this gathers them under one name. Two
// Keywords "a" and "b" give first ["a"], then ["a", "b"].
void addIPTC(ImageMetaMap& tree, const Exiv2::IptcData& iptc) {
    for (const Exiv2::Iptcdatum& datum : iptc) {
        // Only the application record holds descriptive fields; its version number says something
        // about the block, not the picture.
        if (datum.recordName() != "Application2" || datum.tagName() == "RecordVersion") continue;
        std::string name = datum.tagName();
        bool array = false;
        if (const KeyRow* row = keyRow(datum.key())) {
            name = row->name;
            array = row->shape == Shape::array;
        }
        if (name.rfind("0x", 0) == 0) continue;
        ImageMetaMap& iptcMap = dictionary(tree, "{IPTC}");
        const ImageMetaValue text = ImageMetaValue::string(asciiText(datum.value()));
        auto found = iptcMap.find(name);
        if (found == iptcMap.end()) {
            // A known list is an array from its first value on, so readers see the same kind
            // whether a file has one keyword or ten.
            iptcMap[name] = array ? ImageMetaValue::array({text}) : text;
        } else if (found->second.kind == Kind::array) {
            found->second.items.push_back(text);
        } else {
            // A repeated field that is not known as a list becomes one.
            found->second = ImageMetaValue::array({found->second, text});
        }
    }
}


// Reads four bytes, highest first: 00 00 01 2C gives 300. The caller must make sure that at + 3 is
// inside the buffer. The widening to 32 bits before each shift keeps the top byte out of the sign
// bit of an int.
std::uint32_t be32(const Bytes& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// ---- XMP ----

// exiv2's short names for two IPTC namespaces differ from the prefixes files
// and the metadata engines use.
constexpr std::pair<std::string_view, std::string_view> xmpPrefixes[] = {
    {"iptc", "Iptc4xmpCore"},
    {"iptcExt", "Iptc4xmpExt"},
};

// From exiv2's prefix to the one in files: "iptc" becomes "Iptc4xmpCore". Prefixes without a row
// pass through unchanged, here and in the reverse lookup below.
std::string xmpPrefix(const std::string& exiv2Prefix) {
    for (const auto& [ours, theirs] : xmpPrefixes)
        if (ours == exiv2Prefix) return std::string(theirs);
    return exiv2Prefix;
}

// The reverse direction, needed by removeLocation to build exiv2 keys from tag names written with
// the files' prefixes.
std::string exiv2Prefix(std::string_view prefix) {
    for (const auto& [ours, theirs] : xmpPrefixes)
        if (theirs == prefix) return std::string(ours);
    return std::string(prefix);
}

// Values with no content give nothing, so xmpTags makes no entry for them. Everything else becomes
// text or a list of texts; XMP numbers and dates are not parsed.
std::optional<ImageMetaValue> convertXMP(const Exiv2::Xmpdatum& datum) {
    const Exiv2::Value& value = datum.value();
    switch (value.typeId()) {
        case Exiv2::langAlt: {
            const auto& alternatives = static_cast<const Exiv2::LangAltValue&>(value).value_;
            if (alternatives.empty()) return std::nullopt;
            // Of the translations, the default one is preferred; without it the first in the map's
            // order is taken. The empty case is handled above, because begin() of an empty map
            // must not be read.
            const auto preferred = alternatives.find("x-default");
            return ImageMetaValue::string(preferred != alternatives.end() ? preferred->second : alternatives.begin()->second);
        }
        case Exiv2::xmpBag:
        case Exiv2::xmpSeq:
        case Exiv2::xmpAlt: {
            if (value.count() == 0) return std::nullopt;
            std::vector<ImageMetaValue> items;
            for (long i = 0; i < value.count(); ++i) items.push_back(ImageMetaValue::string(value.toString(i)));
            return ImageMetaValue::array(std::move(items));
        }
        default: {
            const std::string text = value.toString();
            if (text.empty()) return std::nullopt;
            return ImageMetaValue::string(text);
        }
    }
}

// Rebuilds nested values from exiv2's flat paths. For "LocationShown[1]/Iptc4xmpExt:City" the cut
// is at 13, the key is "Iptc4xmpExt:LocationShown", the index picks the first item, and the text
// is stored in that item under "Iptc4xmpExt:City".
ImageMetaMap xmpTags(const Exiv2::XmpData& xmp) {
    ImageMetaMap out;
    for (const Exiv2::Xmpdatum& datum : xmp) {
        const std::string path = datum.tagName();
        const std::string prefix = xmpPrefix(datum.groupName());
        // npos is the largest size value, so the minimum is the earlier of the two separators, and
        // stays npos only when the path has neither. In that case substr returns the whole name.
        const std::size_t cut = std::min(path.find('['), path.find('/'));
        const std::string name = path.substr(0, cut);
        const std::string key = prefix.empty() ? (name.empty() ? "?" : name) : prefix + ":" + (name.empty() ? "?" : name);
        auto converted = convertXMP(datum);
        if (!converted) continue;
        if (cut == std::string::npos) {
            out[key] = std::move(*converted);
            continue;
        }
        // A nested field ("LocationShown[1]/Iptc4xmpExt:City") lands in its item or struct.
        std::string rest = path.substr(cut);
        ImageMetaValue* target = &out[key];
        if (rest.front() == '[') {
            const std::size_t close = rest.find(']');
            const auto index = Numbers::parseInteger(rest.substr(1, close == std::string::npos ? 0 : close - 1));
            // XMP counts items from 1. The upper limit also bounds the padding loop below, which
            // would otherwise grow the list to whatever index a file states.
            if (!index || *index < 1 || *index > 4096) continue;
            if (target->kind != Kind::array) *target = ImageMetaValue::array({});
            while (target->items.size() < static_cast<std::size_t>(*index)) target->items.push_back(ImageMetaValue::dictionary({}));
            // Taken only after the list has its final length for this step, because push_back may
            // move the items and leave an earlier pointer dangling.
            target = &target->items[static_cast<std::size_t>(*index - 1)];
            rest = close == std::string::npos ? "" : rest.substr(close + 1);
        }
        // The path ended with the index, as in "name[2]", so the value is the list item itself.
        if (rest.empty()) {
            *target = std::move(*converted);
            continue;
        }
        // A field needs a dictionary to live in, so a plain value stored at this place earlier
        // gives way to one.
        if (target->kind != Kind::dictionary) *target = ImageMetaValue::dictionary({});
        // One level is unfolded. A deeper path stays joined in the key: "/a:b/c:d" is stored as
        // "a:b/c:d".
        target->entries[rest.front() == '/' ? rest.substr(1) : rest] = std::move(*converted);
    }
    return out;
}

// ---- writing ----

Bytes encodeExif(const Exiv2::ExifData& exif) {
    // Empty bytes mean that there is no such block; the IPTC and XMP encoders below follow the
    // same rule.
    if (exif.empty()) return {};
    Exiv2::Blob blob;
    // The byte order is free to choose, because the encoded block starts with a TIFF header that
    // states it.
    Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
    return Bytes(blob.begin(), blob.end());
}

Bytes encodeIPTC(const Exiv2::IptcData& iptc) {
    if (iptc.empty()) return {};
    const Exiv2::DataBuf buffer = Exiv2::IptcParser::encode(iptc);
    if (buffer.pData_ == nullptr || buffer.size_ <= 0) return {};
    return Bytes(buffer.pData_, buffer.pData_ + buffer.size_);
}

std::string encodeXMP(const Exiv2::XmpData& xmp) {
    if (xmp.empty()) return {};
    std::string packet;
    // The packet is written without its xpacket wrapper and padding. A failure is reported by the
    // return code, and the XMP is then left out.
    if (Exiv2::XmpParser::encode(packet, xmp, Exiv2::XmpParser::omitPacketWrapper) != 0) return {};
    return packet;
}

// Erasing invalidates the iterator, so the loop continues from the one erase returns and advances
// by itself only when the tag stays.
void eraseExif(Exiv2::ExifData& exif, const std::function<bool(const Exiv2::Exifdatum&)>& test) {
    for (auto it = exif.begin(); it != exif.end();) it = test(*it) ? exif.erase(it) : std::next(it);
}

// The location of `gpsOnly`: the GPS directory, the IPTC place fields and the XMP location tags.
void removeLocation(Blocks& blocks, const ImageMetadataStripPlan& plan) {
    eraseExif(blocks.exif, [](const Exiv2::Exifdatum& d) { return d.groupName() == "GPSInfo"; });
    for (auto it = blocks.iptc.begin(); it != blocks.iptc.end();) {
        const std::string tag = it->tagName();
        const bool place = it->recordName() == "Application2" &&
                           (tag == "City" || tag == "ProvinceState" || tag == "CountryName" || tag == "SubLocation");
        it = place ? blocks.iptc.erase(it) : std::next(it);
    }
    // A copy, since the plan is constant and the fixed place fields are appended to it.
    std::vector<std::string> tags = plan.removeXMPTags;
    for (const char* fixed : {"photoshop:City", "photoshop:State", "photoshop:Country", "Iptc4xmpCore:Location"}) tags.emplace_back(fixed);
    std::vector<std::string> stems;
    for (const std::string& tag : tags) {
        const std::size_t colon = tag.find(':');
        if (colon == std::string::npos) continue;
        // Turns file names into exiv2 keys: "Iptc4xmpCore:Location" becomes "Xmp.iptc.Location". A
        // tag without a colon has no prefix to translate and is skipped above.
        stems.push_back("Xmp." + exiv2Prefix(std::string_view(tag).substr(0, colon)) + "." + tag.substr(colon + 1));
    }
    for (auto it = blocks.xmp.begin(); it != blocks.xmp.end();) {
        const std::string key = it->key();
        // Matches the tag itself and anything nested in it, such as an item "[1]" or a field after
        // "/". A longer name that merely begins the same is not matched. Reading key[stem.size()]
        // is in range, because an equal key was already accepted by the first test.
        const bool located = std::any_of(stems.begin(), stems.end(), [&](const std::string& stem) {
            return key == stem || (key.starts_with(stem) && (key[stem.size()] == '[' || key[stem.size()] == '/'));
        });
        // Everything that the location check itself counts as a location goes too.
        const bool flagged = ImageMetadataStrip::isXMPLocationTag(xmpPrefix(it->groupName()) + ":" + it->tagName());
        it = located || flagged ? blocks.xmp.erase(it) : std::next(it);
    }
}

void removeAll(Blocks& blocks, const ImageMetadataStripPlan& plan) {
    blocks.exif.clear();
    blocks.iptc.clear();
    blocks.xmp.clear();
    // Set after the clearing, which would remove it again. Rewriting in place leaves the pixels as
    // stored, so a photo that relies on this tag would be shown turned without it.
    if (plan.keepOrientation) blocks.exif["Exif.Image.Orientation"] = static_cast<std::uint16_t>(*plan.keepOrientation);
}

// Carried into an upright copy: everything but what describes the old pixels.
void prepareForCopy(Blocks& blocks) {
    // The "Image" test drops numbered directories such as Image2 but not the main one. MakerNote
    // is on the structural list to keep it out of the tree, yet it is content worth carrying,
    // hence its exception.
    eraseExif(blocks.exif, [](const Exiv2::Exifdatum& d) {
        const std::string group = d.groupName();
        if (group == "Thumbnail" || group == "Iop" || group.starts_with("SubImage") || (group.starts_with("Image") && group != "Image"))
            return true;
        return (group == "Image" || group == "Photo") && isStructural(d.tagName()) && d.tagName() != "MakerNote";
    });
    // The copy's pixels are already turned upright, so an old value such as 6 would make viewers
    // turn them a second time. Without any EXIF nothing is added, which avoids creating a block
    // for this one tag; the XMP twin is likewise changed only where it exists.
    if (!blocks.exif.empty()) blocks.exif["Exif.Image.Orientation"] = std::uint16_t{1};
    if (const auto found = blocks.xmp.findKey(Exiv2::XmpKey("Xmp.tiff.Orientation")); found != blocks.xmp.end())
        blocks.xmp["Xmp.tiff.Orientation"] = "1";
}

// All or nothing: if one encoder throws, the blocks that were already encoded are dropped too.
ImageCarriedMetadata carried(const Blocks& blocks) {
    ImageCarriedMetadata out;
    try {
        out.exif = encodeExif(blocks.exif);
        out.iptc = encodeIPTC(blocks.iptc);
        out.xmp = encodeXMP(blocks.xmp);
    } catch (...) {
        return {};
    }
    return out;
}

// Only dictionaries and arrays can be empty here; a number or text counts as content whatever its
// value.
bool isNonEmptyValue(const ImageMetaValue& value) {
    if (const auto* dictionary = value.dictionaryValue()) return !dictionary->empty();
    if (value.kind == ImageMetaValue::Kind::array) return !value.items.empty();
    return true;
}

// What "all" may leave in a dictionary it clears: in {TIFF} only, how the
// pixels display, which a TIFF file always states and readers need: the
// orientation the plan keeps (or upright) and the resolution the file's
// header gives anyway.
bool onlyDisplayFacts(const std::string& key, const ImageMetaValue& value, const ImageMetadataStripPlan& plan) {
    const auto* dictionary = value.dictionaryValue();
    if (key != "{TIFF}" || dictionary == nullptr) return false;
    for (const auto& [tag, tagValue] : *dictionary) {
        if (tag == "XResolution" || tag == "YResolution" || tag == "ResolutionUnit") continue;
        if (tag != "Orientation") return false;
        const auto orientation = tagValue.doubleValue();
        // With a plan that keeps 6, both 1 and 6 pass and 8 fails; with no orientation to keep,
        // only 1 passes.
        if (!orientation || (*orientation != 1 && *orientation != static_cast<double>(plan.keepOrientation.value_or(1)))) return false;
    }
    return true;
}

// PNG keeps free text (author, camera, comments, software) and a modification
// time in chunks of their own that exiv2 leaves alone; a copy without any
// metadata drops them. The text chunks exiv2 itself writes (its raw EXIF
// profile, XMP) already hold only what the plan keeps. Every other chunk is
// copied as it is; nothing when the chunk structure is broken.
std::optional<Bytes> withoutPNGText(const Bytes& png) {
    constexpr std::size_t signature = 8;
    if (png.size() < signature) return std::nullopt;
    Bytes out(png.begin(), png.begin() + signature);
    std::size_t at = signature;
    while (at < png.size()) {
        // A chunk takes at least 12 bytes: four each for length, type and checksum. Testing this
        // first keeps be32 inside the buffer and the subtraction below from wrapping around.
        if (png.size() - at < 12) return std::nullopt;
        const std::uint64_t length = be32(png, at);
        // Compares against what is left instead of adding the length to the position, so a huge
        // stated length cannot overflow.
        if (length > png.size() - at - 12) return std::nullopt;
        const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        // The header chunk at 8 with 13 data bytes ends at 8 + 12 + 13 = 33, where the next one
        // starts.
        const std::size_t next = at + 12 + static_cast<std::size_t>(length);
        const bool text = type == "tEXt" || type == "zTXt" || type == "iTXt";
        std::string keyword;
        // The keyword runs up to the first NUL. PNG allows it 79 bytes, so the cap loses nothing
        // valid, and the bound on the chunk's data stops the loop when there is no NUL.
        for (std::size_t i = at + 8; text && i < at + 8 + length && png[i] != 0 && keyword.size() < 80; ++i)
            keyword += static_cast<char>(png[i]);
        const bool exiv2Own = keyword.starts_with("Raw profile type ") || keyword == "XML:com.adobe.xmp";
        if ((!text || exiv2Own) && type != "tIME")
            out.insert(out.end(), png.begin() + static_cast<std::ptrdiff_t>(at), png.begin() + static_cast<std::ptrdiff_t>(next));
        at = next;
        // The end chunk is copied and closes the file; bytes after it are not taken over.
        if (type == "IEND") break;
    }
    return out;
}

// The same pixels with new metadata: WebP through its muxer, which keeps every
// other chunk, the others through exiv2's writer.
template <class Strip>
std::optional<Bytes> strippedInPlace(const Bytes& bytes, ImageFileFormat format, const Strip& strip, ImageMetadataStripMode mode) {
    try {
        Exiv2::Image::AutoPtr image = openExiv2(bytes);
        if (image.get() == nullptr) return std::nullopt;
        // The strip step works on copies, which are then handed back to the image or, for WebP,
        // encoded for the muxer. The colour profile is left empty because it is not part of what
        // gets replaced.
        Blocks blocks{image->exifData(), image->iptcData(), image->xmpData(), {}};
        strip(blocks);
        if (format == ImageFileFormat::webp) {
            auto copy = webpReplaceMetadata(bytes, carried(blocks));
            return copy ? std::optional(std::move(*copy)) : std::nullopt;
        }
        image->setExifData(blocks.exif);
        image->setIptcData(blocks.iptc);
        // Makes exiv2 write the XMP from the edited properties and not from the raw packet it
        // read, which still has everything that was just removed.
        image->writeXmpFromPacket(false);
        image->setXmpData(blocks.xmp);
        // The file comment is separate from the three blocks, so clearing those does not touch it.
        // It goes only when all metadata is to go.
        if (mode == ImageMetadataStripMode::all) image->clearComment();
        image->writeMetadata();
        Exiv2::BasicIo& io = image->io();
        // Writing leaves the position anywhere in the memory file, so it is rewound before the
        // whole result is read.
        io.seek(0, Exiv2::BasicIo::beg);
        const Exiv2::DataBuf out = io.read(static_cast<long>(io.size()));
        if (out.pData_ == nullptr || out.size_ <= 0) return std::nullopt;
        Bytes copy(out.pData_, out.pData_ + out.size_);
        // Runs on the written result, so that it sees the final chunks, including the ones exiv2
        // has just added. A broken chunk structure gives nothing, and writeStrippedCopy then
        // re-encodes.
        if (format == ImageFileFormat::png && mode == ImageMetadataStripMode::all) return withoutPNGText(copy);
        return copy;
    } catch (...) {
        // The re-encode needs nothing from exiv2's writer.
        return std::nullopt;
    }
}

// Formats for which strippedInPlace has a writer. Any other goes straight to the re-encode in
// writeStrippedCopy.
bool rewritesInPlace(ImageFileFormat format) {
    return format == ImageFileFormat::jpeg || format == ImageFileFormat::png || format == ImageFileFormat::tiff ||
           format == ImageFileFormat::webp;
}

}  // namespace

namespace ImageLayerDetail {

// Falls back to 1, upright, for every obstacle: no image, no tag, an empty tag, a value outside 1
// to 8 or an exception. Callers therefore always get a valid EXIF orientation.
int exifOrientation(ByteView bytes) {
    try {
        Exiv2::Image::AutoPtr image = openExiv2(bytes);
        if (image.get() == nullptr) return 1;
        const Exiv2::ExifData& exif = image->exifData();
        const auto found = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        if (found == exif.end() || found->count() == 0) return 1;
        const long value = found->toLong(0);
        return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    } catch (...) {
        return 1;
    }
}

// Replaces the metadata of an encoded file as a whole. The containers start empty, so a block
// missing from the argument removes that kind from the file instead of keeping the old one.
Expected<Bytes, ImagePackError> rewriteMetadata(ByteView bytes, const ImageCarriedMetadata& metadata) {
    const ImagePackError failure("Writing the metadata failed.");
    if (ImageFileFormats::sniff(bytes) == ImageFileFormat::webp) return webpReplaceMetadata(bytes, metadata);
    try {
        Exiv2::Image::AutoPtr image = openExiv2(bytes);
        if (image.get() == nullptr) return Unexpected(failure);
        Exiv2::ExifData exif;
        if (!metadata.exif.empty()) Exiv2::ExifParser::decode(exif, metadata.exif.data(), static_cast<std::uint32_t>(metadata.exif.size()));
        Exiv2::IptcData iptc;
        if (!metadata.iptc.empty() &&
            Exiv2::IptcParser::decode(iptc, metadata.iptc.data(), static_cast<std::uint32_t>(metadata.iptc.size())) != 0)
            return Unexpected(failure);
        Exiv2::XmpData xmp;
        if (!metadata.xmp.empty() && Exiv2::XmpParser::decode(xmp, metadata.xmp) != 0) return Unexpected(failure);
        image->setExifData(exif);
        image->setIptcData(iptc);
        image->writeXmpFromPacket(false);
        image->setXmpData(xmp);
        image->writeMetadata();
        Exiv2::BasicIo& io = image->io();
        io.seek(0, Exiv2::BasicIo::beg);
        const Exiv2::DataBuf out = io.read(static_cast<long>(io.size()));
        if (out.pData_ == nullptr || out.size_ <= 0) return Unexpected(failure);
        return Bytes(out.pData_, out.pData_ + out.size_);
    } catch (...) {
        return Unexpected(failure);
    }
}

}  // namespace ImageLayerDetail

namespace ImageCodec {

ImageMetaMap readProperties(const ImageSource& source) {
    ImageMetaMap tree;
    if (!source.bytes) return tree;
    // Missing blocks are replaced by empty ones, so a file without readable metadata still gets
    // its top-level entries.
    Blocks blocks = readBlocks(source).value_or(Blocks{});
    try {
        addTopLevel(
            tree, source,
            [&](const char* key) -> std::optional<double> {
                const auto found = blocks.exif.findKey(Exiv2::ExifKey(key));
                // A tag that is absent, empty or not stored as a number counts as not given, so
                // text in a numeric tag never reaches numberAt.
                if (found == blocks.exif.end() || found->count() == 0 || !isNumeric(found->typeId())) return std::nullopt;
                return numberAt(found->value(), 0);
            },
            blocks.icc);
        // An exception in the EXIF walk also skips the IPTC fields; the entries already in the
        // tree remain.
        addExif(tree, blocks.exif);
        addIPTC(tree, blocks.iptc);
    } catch (...) {
        // Keep what was read before the value exiv2 refused.
    }
    return tree;
}

// Unlike readProperties this keeps no partial result: a value exiv2 refuses gives an empty map.
ImageMetaMap readXMPTags(const ImageSource& source) {
    const auto blocks = readBlocks(source);
    if (!blocks) return {};
    try {
        return xmpTags(blocks->xmp);
    } catch (...) {
        return {};
    }
}

// For encoded copies with upright pixels, since prepareForCopy resets the orientation. If that
// step throws, nothing is carried rather than half-edited blocks.
ImageCarriedMetadata carryMetadata(const ImageSource& source, bool keepMetadata) {
    if (!keepMetadata) return {};
    auto blocks = readBlocks(source);
    if (!blocks) return {};
    try {
        prepareForCopy(*blocks);
    } catch (...) {
        return {};
    }
    return carried(*blocks);
}

// Judges the finished bytes, not the intended edits: the copy is reopened and read with the same
// functions that show a file's metadata. A copy that cannot be opened fails. For gpsOnly the
// location test alone decides.
bool strippedCopyIsClean(ByteView copy, ImageMetadataStripMode mode, const ImageMetadataStripPlan& plan) {
    auto reopened = openBytes(copy, "The stripped copy");
    if (!reopened) return false;
    const ImageMetaMap properties = readProperties(*reopened);
    const ImageMetaMap xmp = readXMPTags(*reopened);
    if (ImageMetadata::hasLocation(properties, xmp)) return false;
    if (mode != ImageMetadataStripMode::all) return true;
    // A copy that says it holds no metadata must not keep any: no maker
    // notes, no XMP, and nothing in the dictionaries the plan cleared.
    if (!xmp.empty()) return false;
    for (const auto& [key, value] : properties) {
        if (key.starts_with("{Maker")) return false;
        const bool removed = std::find(plan.removeDictionaries.begin(), plan.removeDictionaries.end(), key) !=
                             plan.removeDictionaries.end();
        // A dictionary the plan removes may still appear if it is empty or, for {TIFF}, if it
        // holds nothing but display facts.
        if (removed && isNonEmptyValue(value) && !onlyDisplayFacts(key, value, plan)) return false;
    }
    return true;
}

// Tries two routes: a rewrite that leaves the pixels alone, then a decode and re-encode. Both
// results must pass strippedCopyIsClean before they are returned.
Expected<Bytes, ImagePackError> writeStrippedCopy(const ImageSource& source, const ImageMetadataStripPlan& plan,
                                                  ImageMetadataStripMode mode) {
    if (!source.bytes) return Unexpected(ImagePackError("Unknown image type."));
    const auto strip = [&](Blocks& blocks) {
        if (mode == ImageMetadataStripMode::all) removeAll(blocks, plan);
        else removeLocation(blocks, plan);
    };

    const auto clean = [&](const Bytes& copy) { return strippedCopyIsClean(copy, mode, plan); };
    if (rewritesInPlace(source.format)) {
        // A rewrite that failed or did not pass the check is dropped without an error, and the
        // re-encode below gets its turn.
        if (auto copy = strippedInPlace(*source.bytes, source.format, strip, mode); copy && clean(*copy))
            return std::move(*copy);
    }

    // Checked only now, because the rewrite above needs no encoder for the format.
    const auto& writable = writableTypeIdentifiers();
    if (std::find(writable.begin(), writable.end(), ImageFileFormats::utType(source.format)) == writable.end())
        return Unexpected(ImagePackError("This computer can't write this format."));
    const ImagePackError failed("Writing the stripped copy failed.");
    auto image = decodeOriented(source);
    if (!image) return Unexpected(failed);
    // Stays empty when everything is to go. Not even the orientation is needed then, as
    // decodeOriented has already turned the pixels.
    ImageCarriedMetadata metadata;
    if (mode == ImageMetadataStripMode::gpsOnly) {
        auto blocks = readBlocks(source);
        if (blocks) {
            try {
                prepareForCopy(*blocks);
                strip(*blocks);
            } catch (...) {
                // After an exception the blocks may be half edited and still hold a location, so
                // all of them are given up.
                blocks = Blocks{};
            }
            metadata = carried(*blocks);
        }
    }
    auto copy = encodeImage(*image, source.format, 1.0, metadata);
    if (!copy) return Unexpected(failed);
    // No further route is left at this point, so leftovers end in an error and the copy is not
    // handed out.
    if (!clean(*copy))
        return Unexpected(ImagePackError("This computer kept some metadata in this format: the copy wasn't saved."));
    return copy;
}

}  // namespace ImageCodec

}  // namespace tinkerdesk
