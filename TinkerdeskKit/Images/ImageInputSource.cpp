/*
 * Sorts pasted text into either picture bytes or an absolute path. parse() trims the text and
 * hands anything starting with "data:" to ImageDataURI::decode(); the rest is unquoted, then read
 * as a file URL or as a plain path whose tilde and escaped spaces are resolved. Failures come back
 * as error values with a message for the user. The password database and $HOME are consulted for
 * tilde paths, but the path itself is not checked for existence. encode() is the opposite
 * direction and builds a URI from bytes.
 */
#include "TinkerdeskKit/Images/ImageInputSource.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Web/URL.h"
#include "TinkerdeskKit/Web/URLTool.h"

namespace tinkerdesk {

namespace {

constexpr std::string_view notBase64 = "The data: URI payload isn't valid base64.";

ImagePackError error(std::string_view message) { return ImagePackError(std::string(message)); }

// An empty user stands for the owner of the running process, looked up by user id. Nothing is
// returned for an unknown user, a failed lookup or a record without a home.
std::optional<std::string> homeOf(std::string_view user) {
    // sysconf gives -1 when the system states no limit, hence the fallback size.
    long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(hint > 0 ? hint : 16384));
    passwd entry{};
    passwd* found = nullptr;
    for (;;) {
        const int status = user.empty()
                               ? getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)
                               : getpwnam_r(std::string(user).c_str(), &entry, buffer.data(), buffer.size(), &found);
        // ERANGE means the record did not fit. The buffer doubles until it reaches 1 MiB, which
        // keeps the loop finite; after that the status counts as a failure.
        if (status == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (status != 0 || found == nullptr || found->pw_dir == nullptr) return std::nullopt;
        // Copied out because pw_dir points into the buffer, which is gone once the function
        // returns.
        return std::string(found->pw_dir);
    }
}

// "~" and "~/…" take the user's home ($HOME first, as shells do); "~name/…"
// takes that user's. An unknown user leaves the text as it is.
std::string expandTilde(std::string text) {
    // The text must begin with "~", since the first character is skipped unseen. For "~name/pics"
    // the slash is at 5, so the user is the 4 characters after the tilde; without a slash the user
    // is everything after it.
    const std::size_t slash = text.find('/');
    const std::string_view user = std::string_view(text).substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    std::optional<std::string> home;
    if (user.empty()) {
        // An empty HOME counts as unset and falls through to the password database.
        if (const char* env = std::getenv("HOME"); env != nullptr && *env != '\0') home = std::string(env);
        else home = homeOf("");
    } else {
        home = homeOf(user);
    }
    if (!home) return text;
    std::string rest = slash == std::string::npos ? std::string() : text.substr(slash);
    while (home->size() > 1 && home->back() == '/') home->pop_back();
    // The rest starts with its own slash, so a home of "/" is dropped: "~/a" becomes "/a" and not
    // "//a". Trailing slashes of longer homes were removed above for the same reason.
    if (*home == "/" && !rest.empty()) return rest;
    return *home + rest;
}

// Accepts the standard alphabet, then at most two "=" and nothing after them. Length is not looked
// at here; decode() pads to a multiple of four first.
bool isStrictBase64(std::string_view text) noexcept {
    std::size_t padding = 0;
    for (char c : text) {
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (c == '=') {
            ++padding;
        } else if (!alphabet || padding > 0) {
            return false;
        }
    }
    return padding <= 2;
}

}  // namespace

// The order of the tests matters: data: URIs first, then quotes off, then file URLs, then paths.
// What is left must be absolute after tilde expansion, otherwise it is refused.
Expected<ImageInputSource, ImagePackError> ImageInputSource::parse(std::string_view input) {
    std::string_view text = Unicode::trimmed(input);
    if (text.empty()) return Unexpected(error("Nothing to open: paste a file path or a data: URI."));
    if (ASCII::startsWithIgnoringCase(text, "data:")) {
        auto decoded = ImageDataURI::decode(text);
        if (!decoded) return Unexpected(decoded.error());
        auto format = ImageFileFormats::fromMIMEType(decoded->mimeType);
        // Reached when the type is absent or not a known picture type. The format may still be
        // empty afterwards; the bytes are returned all the same.
        if (!format) format = ImageFileFormats::sniff(decoded->bytes);
        return ImageInputSource::data(std::move(decoded->bytes), format);
    }
    if (text.size() > 1 && ((text.front() == '\'' && text.back() == '\'') || (text.front() == '"' && text.back() == '"')))
        text = text.substr(1, text.size() - 2);
    if (ASCII::startsWithIgnoringCase(text, "file://")) {
        const auto url = URL::parse(text);
        // Schemes compare without case; the URL keeps the one written.
        if (!url || url->scheme().size() != 4 || !ASCII::startsWithIgnoringCase(url->scheme(), "file")) return Unexpected(error("That file URL isn't valid."));
        // The URL's path is percent-encoded, so "/a%20b.png" has to become "/a b.png" before it
        // can name a file.
        auto path = URLTool::decode(url->path());
        if (!path || path->empty()) return Unexpected(error("That file URL isn't valid."));
        return ImageInputSource::file(std::move(*path));
    }
    std::string path(text);
    // The quotes are already gone here, so a quoted "~/a.png" is expanded as well.
    if (path.starts_with('~')) path = expandTilde(std::move(path));
    std::string unescaped;
    unescaped.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Skips only the backslash; the space is added on the next pass. A backslash before any
        // other character is kept, as it can be part of a file name.
        if (path[i] == '\\' && i + 1 < path.size() && path[i + 1] == ' ') continue;
        unescaped += path[i];
    }
    if (unescaped.starts_with('/')) {
        // A line feed inside the text usually means that several paths were pasted together.
        if (unescaped.find('\n') != std::string::npos) return Unexpected(error("Paste one path at a time."));
        return ImageInputSource::file(std::move(unescaped));
    }
    return Unexpected(error(
        "Not an image path or data: URI. Use an absolute path (/\u2026, ~/\u2026) or data:image/png;base64,\u2026"));
}

namespace ImageDataURI {

// Splits at the first comma into header and payload, decodes the payload, then settles the MIME
// type. The type is empty on success when none was declared and the bytes are not recognised.
Expected<ImageDataURIContent, ImagePackError> decode(std::string_view input) {
    const std::string_view text = Unicode::trimmed(input);
    const std::size_t comma = text.find(',');
    if (!ASCII::startsWithIgnoringCase(text, "data:") || comma == std::string_view::npos)
        return Unexpected(error("Not a data: URI (expected data:image/\u2026;base64,\u2026)."));
    // 5 is the length of "data:". That prefix holds no comma, so the comma is at 5 or later and
    // the length cannot wrap.
    const std::string_view header = text.substr(5, comma - 5);
    const std::string_view payload = text.substr(comma + 1);

    std::vector<std::string_view> fields;
    // Empty fields are skipped, so ";base64" yields the single field "base64". Moving past the end
    // after the last field ends the loop.
    for (std::size_t start = 0; start <= header.size();) {
        std::size_t end = header.find(';', start);
        if (end == std::string_view::npos) end = header.size();
        if (end > start) fields.push_back(Unicode::trimmedHorizontal(header.substr(start, end - start)));
        start = end + 1;
    }
    std::string mime = fields.empty() ? std::string() : Unicode::lowercased(fields.front());
    bool base64 = false;
    for (std::string_view field : fields)
        if (Unicode::lowercased(field) == "base64") base64 = true;
    // "data:;base64,…" and "data:base64,…" declare no type: the marker is not
    // a MIME type, and taking it for one would refuse a valid URI as no image.
    if (mime == "base64") mime.clear();

    Bytes bytes;
    if (base64) {
        std::string compact;
        compact.reserve(payload.size());
        for (std::size_t i = 0; i < payload.size();) {
            // Goes by whole scalars so that whitespace of several bytes is dropped too, such as
            // what wrapped text brings along. Malformed bytes are kept, to be refused by the
            // strict check.
            const auto decoded = Unicode::decodeScalar(payload, i);
            if (decoded.malformed || !Unicode::isWhitespace(decoded.scalar)) {
                const char c = payload[i];
                compact.append(payload.substr(i, decoded.length));
                // "-" and "_" belong to the URL-safe alphabet and are mapped to the standard one,
                // which the strict check and the decoder are given.
                if (c == '-') compact.back() = '+';
                if (c == '_') compact.back() = '/';
            }
            i += decoded.length;
        }
        while (compact.size() % 4 != 0) compact += '=';
        // Padding was filled up to a multiple of four: "QQ" becomes "QQ==". A length of one over,
        // as in "QUJDR", would need three "=" and is refused here.
        if (!isStrictBase64(compact)) return Unexpected(error(notBase64));
        auto decoded = Base64Tool::decodeData(compact);
        if (!decoded) return Unexpected(error(notBase64));
        bytes = std::move(*decoded);
    } else {
        // Without the base64 marker the payload is percent-encoded text.
        auto decoded = URLTool::decode(payload);
        if (!decoded) return Unexpected(error(notBase64));
        bytes = toBytes(*decoded);
    }
    if (bytes.empty()) return Unexpected(error(notBase64));
    if (!mime.empty() && !mime.starts_with("image/"))
        return Unexpected(ImagePackError("The data: URI is " + mime + ", not an image."));
    if (mime.empty())
        if (const auto format = ImageFileFormats::sniff(bytes)) mime = ImageFileFormats::mimeType(*format);
    return ImageDataURIContent{std::move(bytes), std::move(mime)};
}

std::string encode(ByteView bytes, std::string_view mimeType) {
    return "data:" + std::string(mimeType) + ";base64," + Base64Tool::encode(bytes);
}

}  // namespace ImageDataURI

}  // namespace tinkerdesk
