/*
 * Checks how pasted text becomes either a file path or decoded image bytes, and which message
 * comes back when it becomes neither. The first two tests send paths, file URLs and tildes through
 * ImageInputSource::parse. The third sends data URIs through the same call, and the last drives
 * ImageDataURI::decode directly, where the MIME type is visible. Failures are compared by their
 * full text in most cases, so rewording a message means changing the tables here too.
 */
#include "TinkerdeskKit/Images/ImageInputSource.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tinkerdesk {
namespace {

// These eight bytes encode to iVBORw0KGgo=, the payload most of the URI cases below carry, and
// they are enough for the PNG type to be recognised when none is declared.
const Bytes pngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Returns a marker on success, so an input that parses by mistake shows up as a plain text
// mismatch and error() is never read from a successful result.
std::string errorOf(std::string_view text) {
    const auto parsed = ImageInputSource::parse(text);
    return parsed ? std::string("<no error>") : parsed.error().message;
}

TEST(ImageInputSource, Paths) {
    const std::pair<std::string_view, std::string_view> files[] = {
        {"/Users/me/a.png", "/Users/me/a.png"},
        {"  /tmp/a.png \n", "/tmp/a.png"},
        {"'/tmp/my photo.png'", "/tmp/my photo.png"},
        {"\"/tmp/x.png\"", "/tmp/x.png"},
        {"/tmp/my\\ photo.png", "/tmp/my photo.png"},
        {"file:///tmp/my%20photo.png", "/tmp/my photo.png"},
        {"FILE:///tmp/a.png", "/tmp/a.png"},
        {"'file:///tmp/q.png'", "/tmp/q.png"},
    };
    for (const auto& [text, path] : files) {
        const auto parsed = ImageInputSource::parse(text);
        // ASSERT leaves the test here on failure, so the dereference below never touches an empty
        // result.
        ASSERT_TRUE(parsed.has_value()) << text << ": " << parsed.error();
        EXPECT_EQ(*parsed, ImageInputSource::file(std::string(path))) << text;
    }
    // A line break inside the text means several paths, even within one pair of quotes, while
    // breaks at the ends are merely trimmed. A lone quote has no partner to strip, so it is
    // reported as not being a path.
    const std::pair<std::string_view, std::string_view> errors[] = {
        {"", "Nothing to open: paste a file path or a data: URI."},
        {" \n\t", "Nothing to open: paste a file path or a data: URI."},
        {"/tmp/a.png\n/tmp/b.png", "Paste one path at a time."},
        {"'/tmp/a.png\n/tmp/b.png'", "Paste one path at a time."},
        {"photos/a.png", "Not an image path or data: URI. Use an absolute path (/\u2026, ~/\u2026) or data:image/png;base64,\u2026"},
        {"'", "Not an image path or data: URI. Use an absolute path (/\u2026, ~/\u2026) or data:image/png;base64,\u2026"},
        {"file://[bad/x.png", "That file URL isn't valid."},
        {"file:///tmp/%zz.png", "That file URL isn't valid."},
    };
    for (const auto& [text, message] : errors) EXPECT_EQ(errorOf(text), message) << text;
}

TEST(ImageInputSource, TildeExpandsToTheHome) {
    const char* saved = std::getenv("HOME");
    // Copied before setenv, since changing the variable may invalidate the pointer getenv
    // returned. After that, the pointer serves only to tell whether HOME was set at all.
    const std::string previous = saved ? saved : "";
    setenv("HOME", "/home/tester", 1);
    EXPECT_EQ(ImageInputSource::parse("~/Pictures/a.png").value(), ImageInputSource::file("/home/tester/Pictures/a.png"));
    EXPECT_EQ(ImageInputSource::parse("~").value(), ImageInputSource::file("/home/tester"));
    // root exists on every system, and its home is an absolute folder.
    const auto root = ImageInputSource::parse("~root/a.png");
    ASSERT_TRUE(root.has_value());
    EXPECT_TRUE(root->path.starts_with('/') && root->path.ends_with("/a.png")) << root->path;
    // An unknown user leaves the tilde unexpanded, so the text is refused like a relative path.
    EXPECT_TRUE(errorOf("~no-such-user-here-42/a.png").starts_with("Not an image path or data: URI."));
    // An unset HOME is removed again rather than left as an empty string, which later tests would
    // see as a different environment.
    if (saved) setenv("HOME", previous.c_str(), 1);
    else unsetenv("HOME");
}

TEST(ImageInputSource, DataURIs) {
    const std::string png = ImageDataURI::encode(pngSignature, "image/png");
    EXPECT_EQ(png, "data:image/png;base64,iVBORw0KGgo=");
    EXPECT_EQ(ImageInputSource::parse(png).value(), ImageInputSource::data(pngSignature, ImageFileFormat::png));
    // No declared type: the bytes decide, or nothing does.
    EXPECT_EQ(ImageInputSource::parse("data:;base64,iVBORw0KGgo").value(),
              ImageInputSource::data(pngSignature, ImageFileFormat::png));
    EXPECT_EQ(ImageInputSource::parse("data:,hello").value(), ImageInputSource::data(toBytes("hello"), std::nullopt));
    // A declared type that names no known format falls back to the bytes.
    EXPECT_EQ(ImageInputSource::parse("data:image/x-foo;base64,iVBORw0KGgo=").value(),
              ImageInputSource::data(pngSignature, ImageFileFormat::png));
    // A declared type that is not an image is refused outright, whereas the undeclared text above
    // is accepted with no format.
    EXPECT_EQ(errorOf("data:text/plain,hi"), "The data: URI is text/plain, not an image.");
}

TEST(ImageDataURI, Decode) {
    // Type and base64 flag match in any case, and spaces, empty parameters and missing padding are
    // tolerated. The URL alphabet works too: - is 62, _ is 63 and 8 is 60, giving the bits
    // 11111011 11111111, or FB FF. Only the first comma separates header from payload, so the
    // later one in the SVG case is kept as data. With no declared type the MIME type is taken from
    // the bytes, or stays empty for abc.
    const std::tuple<std::string_view, Bytes, std::string_view> cases[] = {
        {"DATA:IMAGE/PNG;BASE64,iVBORw0KGgo=", pngSignature, "image/png"},
        {"data:image/png;base64,iVBORw0KGgo", pngSignature, "image/png"},
        {"data:image/png;base64,iVBOR\nw0K Ggo=", pngSignature, "image/png"},
        {"  data:image/png ; charset=x ; base64 ,iVBORw0KGgo=\n", pngSignature, "image/png"},
        {"data:;;base64,iVBORw0KGgo=", pngSignature, "image/png"},
        {"data:BASE64,iVBORw0KGgo=", pngSignature, "image/png"},
        {"data:image/gif;base64,-_8=", Bytes{0xFB, 0xFF}, "image/gif"},
        {"data:image/svg+xml,%3Csvg%2F%3E,x", toBytes("<svg/>,x"), "image/svg+xml"},
        {"data:,%3csvg/%3e", toBytes("<svg/>"), "image/svg+xml"},
        {"data:,abc", toBytes("abc"), ""},
    };
    for (const auto& [text, bytes, mime] : cases) {
        const auto decoded = ImageDataURI::decode(text);
        ASSERT_TRUE(decoded.has_value()) << text << ": " << decoded.error();
        EXPECT_EQ(decoded->bytes, bytes) << text;
        EXPECT_EQ(decoded->mimeType, mime) << text;
    }
    constexpr std::string_view notURI = "Not a data: URI (expected data:image/\u2026;base64,\u2026).";
    // Also the message for an empty payload and for bad percent-encoded ones, not just for base64.
    // A single A carries six bits, too few for a byte, and AA=A has data after its padding.
    constexpr std::string_view notBase64 = "The data: URI payload isn't valid base64.";
    const std::pair<std::string_view, std::string_view> errors[] = {
        {"image/png;base64,AAAA", notURI},
        {"data:image/png;base64", notURI},
        {"data:image/png;base64,", notBase64},
        {"data:image/png,", notBase64},
        {"data:image/png;base64,iVB*Rw0KGgo=", notBase64},
        {"data:image/png;base64,A", notBase64},
        {"data:image/png;base64,AA=A", notBase64},
        {"data:image/png,%G1", notBase64},
        {"data:image/png,%FF", notBase64},
        {"data:text/plain;base64,aGk=", "The data: URI is text/plain, not an image."},
        {"data:Application/PDF,x", "The data: URI is application/pdf, not an image."},
    };
    for (const auto& [text, message] : errors) {
        const auto decoded = ImageDataURI::decode(text);
        ASSERT_FALSE(decoded.has_value()) << text;
        EXPECT_EQ(decoded.error().message, message) << text;
    }
}

}  // namespace
}  // namespace tinkerdesk
