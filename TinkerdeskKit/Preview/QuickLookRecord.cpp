/*
 * Turns a preview result, or a failure message, into one length-prefixed little-endian byte string
 * and turns such bytes back into values. The fields carry no names or tags, so the writing and
 * reading halves must visit them in the same order with the same widths, and a change to one needs
 * its twin in the other. Encoding reserves the length, writes a magic and the fields, then patches
 * the length in. Decoding checks the length, the magic, each enum byte, text range and number, and
 * the absence of leftover bytes, and gives nothing at the first mismatch instead of a partial
 * result.
 */
#include "TinkerdeskKit/Preview/QuickLookRecord.h"

#include <cmath>
#include <type_traits>

#include "TinkerdeskKit/Support/LittleEndianRecord.h"

namespace tinkerdesk::QuickLookRecord {

namespace {

// Both magics are five bytes and differ in the fourth, so neither is a prefix of the other and
// decodeReplyBody can pick its branch from the first bytes alone.
constexpr std::string_view magic = "TDQL1";
constexpr std::string_view failureMagic = "TDQE1";

// Bodies, in the variant's order.
enum class BodyTag : std::uint8_t { code, certificates, token, failure };

// The mirror of Reader: every method here has a reading method of the same name, apart from the
// two that open and close a record.
class Writer final : public LittleEndianWriter {
public:
    // A count, then the entries; the reader needs the count first to size its vector before
    // filling it.
    void texts(const std::vector<std::string>& list) {
        number(list.size());
        for (const std::string& t : list) text(t);
    }
    void optionalText(const std::optional<std::string>& t) {
        flag(t.has_value());
        if (t) text(*t);
    }
    void code(const QuickLookCode& c) {
        text(c.text);
        byte(static_cast<std::uint8_t>(c.language));
        number(c.tokens.size());
        for (const SyntaxToken& token : c.tokens) {
            // Nine bytes per token, 4 + 4 + 1, which is the minimum Reader::code passes to count;
            // adding a field here changes that figure too.
            number32(static_cast<std::uint32_t>(token.location));
            number32(static_cast<std::uint32_t>(token.length));
            byte(static_cast<std::uint8_t>(token.kind));
        }
        optionalText(c.error);
    }
    void names(const std::vector<NameAttribute>& list) {
        number(list.size());
        for (const NameAttribute& a : list) {
            text(a.name);
            text(a.value);
        }
    }
    void certificate(const CertificateInfo& c) {
        signedNumber(c.version);
        text(c.serialNumber);
        text(c.signatureAlgorithm);
        names(c.subject);
        names(c.issuer);
        // Stored as a bare tick count that the reader rebuilds with std::chrono::seconds, so the
        // two agree as long as this date type counts whole seconds.
        signedNumber(c.notBefore.time_since_epoch().count());
        signedNumber(c.notAfter.time_since_epoch().count());
        text(c.publicKeyAlgorithm);
        flag(c.publicKeyBits.has_value());
        if (c.publicKeyBits) signedNumber(*c.publicKeyBits);
        texts(c.subjectAltNames);
        // Three states in one byte: 0 for unknown, 1 for false, 2 for true. The reader refuses
        // anything above 2.
        byte(c.isCA ? (*c.isCA ? 2 : 1) : 0);
        flag(c.pathLength.has_value());
        if (c.pathLength) number(*c.pathLength);
        texts(c.keyUsage);
        texts(c.extendedKeyUsage);
        optionalText(c.subjectKeyID);
        optionalText(c.authorityKeyID);
        texts(c.ocspURLs);
        texts(c.caIssuerURLs);
        texts(c.crlURLs);
        text(c.sha1);
        text(c.sha256);
        signedNumber(c.derByteCount);
        optionalText(c.systemSummary);
    }
    // The parser that made these values bounds their depth, so recursion is safe.
    void json(const JSONValue& v) {
        // The kind byte comes first and alone decides what follows; a null is this single byte and
        // nothing more.
        byte(static_cast<std::uint8_t>(v.kind()));
        switch (v.kind()) {
        case JSONValueKind::object:
            number(v.members().size());
            for (const JSONMember& m : v.members()) {
                text(m.key.view());
                json(m.value);
            }
            break;
        case JSONValueKind::array:
            number(v.elements().size());
            for (const JSONValue& e : v.elements()) json(e);
            break;
        case JSONValueKind::string: text(v.stringValue().value_or("")); break;
        // Numbers travel as their text, so no digits are lost to a floating-point conversion. The
        // fallback has to be a valid JSON number, since the reader rejects an empty one.
        case JSONValueKind::number: text(v.numberText().value_or("0")); break;
        case JSONValueKind::boolean: flag(v.boolValue().value_or(false)); break;
        case JSONValueKind::null: break;
        }
    }
    // A presence flag, then the seconds as a double if there are any.
    void instant(const std::optional<JWTInstant>& t) {
        flag(t.has_value());
        if (t) real(t->time_since_epoch().count());
    }
    void token(const DecodedJWT& t) {
        json(t.header);
        json(t.payload);
        text(t.headerJSON);
        text(t.payloadJSON);
        text(t.signature);
        optionalText(t.algorithm);
        number(t.dates.size());
        for (const JWTClaimDate& d : t.dates) {
            text(d.claim);
            text(d.label);
            real(d.date.time_since_epoch().count());
        }
        instant(t.expiresAt);
        instant(t.notBefore);
        instant(t.issuedAt);
    }
    // The length field goes first and is filled in once the body is whole.
    void startRecord() { number(0); }
    // The stored length counts the bytes after the prefix, not the prefix itself, which is the
    // same figure decode compares against.
    std::string takeRecord() {
        patchNumber(0, size() - prefixBytes);
        return take();
    }
};

// The UTF-16 length of valid UTF-8 (no surrogates, no overlong forms);
// nothing for anything else.
std::optional<std::uint64_t> utf16Length(std::string_view text) {
    std::uint64_t units = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char b = *p;
        int extra = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++p;
            ++units;
            continue;
        }
        // Lead bytes C0 and C1 could only start overlong two-byte forms, so the range begins at
        // C2. Bytes 80 to BF are continuations and F5 upward lies past Unicode's end; both fall
        // through to the refusal.
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return std::nullopt;
        }
        // The sequence needs extra + 1 bytes. With two bytes left and extra at 2 the character is
        // cut off, and the loop below would read past the end.
        if (end - p <= extra) return std::nullopt;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return std::nullopt;
            // Six payload bits are added per continuation byte: C3 A9 starts at 3 and becomes 3 *
            // 64 + 0x29 = 0xE9.
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Catches what the lead byte alone can't: E0 80 80 gives 0, an overlong form; ED A0 80
        // gives D800, a surrogate; F4 90 80 80 gives 110000, past the last code point.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return std::nullopt;
        // Code points from 10000 up take a surrogate pair in UTF-16, so F0 9F 98 80 (1F600) adds
        // two units and shorter sequences add one.
        units += extra == 3 ? 2 : 1;
        p += extra + 1;
    }
    return units;
}

// JSON's number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJSONNumber(std::string_view t) {
    std::size_t i = 0;
    // Moves i past a run of digits and tells whether there was at least one, which is what refuses
    // "-", "1." and "1e".
    auto digits = [&] {
        const std::size_t start = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i > start;
    };
    if (i < t.size() && t[i] == '-') ++i;
    // A leading zero stands alone: for "01" only the 0 is taken here, and the leftover 1 fails the
    // final length test.
    if (i < t.size() && t[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == t.size();
}

// Each method returns false at the first field that doesn't fit and may leave its output half
// filled, so callers drop the whole value on failure.
class Reader final : public LittleEndianReader {
public:
    using LittleEndianReader::LittleEndianReader;
    // Only finite values: no date or claim is infinite or not a number.
    bool real(double& v) { return LittleEndianReader::real(v) && std::isfinite(v); }
    // The byte is compared with the number of cases before the cast, so no value outside the enum
    // is produced. This relies on the enumerators running from 0 without gaps.
    template <typename Enum>
    bool enumCase(Enum& v, std::size_t caseCount) {
        std::uint8_t b;
        if (!byte(b) || b >= caseCount) return false;
        v = static_cast<Enum>(b);
        return true;
    }
    bool texts(std::vector<std::string>& list) {
        std::uint64_t n;
        // The second argument to count is the smallest number of bytes one entry can take, here 8
        // for an empty text. The same reckoning gives 16 for a name and value pair and 24 for a
        // claim date made of two texts and a double.
        if (!count(n, 8)) return false;
        list.resize(n);
        for (std::string& t : list)
            if (!text(t)) return false;
        return true;
    }
    bool optionalText(std::optional<std::string>& t) {
        bool has = false;
        if (!flag(has)) return false;
        if (!has) return true;
        t.emplace();
        return text(*t);
    }
    bool code(QuickLookCode& c) {
        std::uint64_t n;
        if (!text(c.text) || !enumCase(c.language, allSyntaxLanguages.size()) || !count(n, 9)) return false;
        // Token positions count UTF-16 units while the text is stored as UTF-8, so the length has
        // to be worked out before any range can be judged. Text that isn't valid UTF-8 ends the
        // decoding here.
        const std::optional<std::uint64_t> units = utf16Length(c.text);
        if (!units) return false;
        c.tokens.resize(n);
        // In a text of 10 units, location 8 with length 2 passes and length 3 fails. Location is
        // tested before units - location is formed, because the unsigned subtraction would
        // otherwise wrap.
        for (SyntaxToken& token : c.tokens) {
            std::uint32_t location, length;
            if (!number32(location) || !number32(length) || !enumCase(token.kind, allSyntaxKinds.size()))
                return false;
            // Every token is a non-empty range inside the text.
            if (length == 0 || location > *units || length > *units - location) return false;
            token.location = static_cast<std::int32_t>(location);
            token.length = static_cast<std::int32_t>(length);
        }
        // A range past 2^31 units fails the test above: no text is that long here.
        return optionalText(c.error);
    }
    bool names(std::vector<NameAttribute>& list) {
        std::uint64_t n;
        if (!count(n, 16)) return false;
        list.resize(n);
        for (NameAttribute& a : list)
            if (!text(a.name) || !text(a.value)) return false;
        return true;
    }
    bool certificate(CertificateInfo& c) {
        std::int64_t notBefore, notAfter;
        bool hasBits = false, hasPath = false;
        std::uint8_t isCA;
        if (!signedNumber(c.version) || !text(c.serialNumber) || !text(c.signatureAlgorithm) ||
            !names(c.subject) || !names(c.issuer) || !signedNumber(notBefore) || !signedNumber(notAfter) ||
            !text(c.publicKeyAlgorithm) || !flag(hasBits))
            return false;
        c.notBefore = CertificateInfo::Date(std::chrono::seconds(notBefore));
        c.notAfter = CertificateInfo::Date(std::chrono::seconds(notAfter));
        // The value is present in the bytes only when its flag is set, so emplace must not run
        // without it: reading anyway would shift every later field.
        if (hasBits && !signedNumber(c.publicKeyBits.emplace())) return false;
        if (!texts(c.subjectAltNames) || !byte(isCA) || isCA > 2) return false;
        // A 0 leaves the optional empty, which keeps unknown apart from a definite false.
        if (isCA) c.isCA = isCA == 2;
        if (!flag(hasPath) || (hasPath && !number(c.pathLength.emplace()))) return false;
        return texts(c.keyUsage) && texts(c.extendedKeyUsage) && optionalText(c.subjectKeyID) &&
               optionalText(c.authorityKeyID) && texts(c.ocspURLs) && texts(c.caIssuerURLs) &&
               texts(c.crlURLs) && text(c.sha1) && text(c.sha256) && signedNumber(c.derByteCount) &&
               c.derByteCount >= 0 && optionalText(c.systemSummary);
    }
    // Rebuilds a tree by recursion, with depth 0 at the root. The depth test comes before any byte
    // of the level is read, so nesting in the input can't drive the recursion beyond maxJSONDepth.
    bool json(JSONValue& v, int depth) {
        JSONValueKind kind;
        if (depth > maxJSONDepth || !enumCase(kind, 6)) return false;
        switch (kind) {
        case JSONValueKind::object: {
            std::uint64_t n;
            // The smallest member is 9 bytes: 8 for an empty key and 1 for a null's kind byte. An
            // array element has no key, hence the 1 further down.
            if (!count(n, 9)) return false;
            JSONValue::Members members(n);
            for (JSONMember& m : members) {
                std::string key;
                if (!text(key) || !json(m.value, depth + 1)) return false;
                m.key = JSONText(key);
            }
            v = JSONValue::object(std::move(members));
            return true;
        }
        case JSONValueKind::array: {
            std::uint64_t n;
            if (!count(n, 1)) return false;
            JSONValue::Elements elements(n);
            for (JSONValue& e : elements)
                if (!json(e, depth + 1)) return false;
            v = JSONValue::array(std::move(elements));
            return true;
        }
        case JSONValueKind::string: {
            std::string t;
            if (!text(t)) return false;
            v = JSONValue::string(t);
            return true;
        }
        case JSONValueKind::number: {
            // The writer prints a number's text as it stands: it must be one.
            std::string t;
            if (!text(t) || !isJSONNumber(t)) return false;
            v = JSONValue::number(t);
            return true;
        }
        case JSONValueKind::boolean: {
            bool b;
            if (!flag(b)) return false;
            v = JSONValue::boolean(b);
            return true;
        }
        case JSONValueKind::null: v = JSONValue::null(); return true;
        }
        // Not reached at run time, since enumCase admits six kinds and each case returns; it gives
        // the function a value on every path.
        return false;
    }
    bool instant(std::optional<JWTInstant>& t) {
        bool has = false;
        double seconds;
        if (!flag(has)) return false;
        if (!has) return true;
        if (!real(seconds)) return false;
        t = jwtInstant(seconds);
        return true;
    }
    // Header and payload are separate trees, so each starts its own depth count at 0.
    bool token(DecodedJWT& t) {
        std::uint64_t n;
        if (!json(t.header, 0) || !json(t.payload, 0) || !text(t.headerJSON) || !text(t.payloadJSON) ||
            !text(t.signature) || !optionalText(t.algorithm) || !count(n, 24))
            return false;
        t.dates.resize(n);
        for (JWTClaimDate& d : t.dates) {
            double seconds;
            if (!text(d.claim) || !text(d.label) || !real(seconds)) return false;
            d.date = jwtInstant(seconds);
        }
        return instant(t.expiresAt) && instant(t.notBefore) && instant(t.issuedAt);
    }
};

}  // namespace

std::string encode(const QuickLookPreviewResult& result) {
    Writer w;
    w.startRecord();
    w.raw(magic);
    w.byte(static_cast<std::uint8_t>(result.kind));
    w.text(result.chip);
    w.flag(result.isTruncated);
    // The variant's index is written as it stands and read back as a BodyTag, so reordering the
    // variant's alternatives means reordering that enum as well.
    w.byte(static_cast<std::uint8_t>(result.body.index()));
    std::visit(
        [&w](const auto& body) {
            using Body = std::decay_t<decltype(body)>;
            // Chosen at compile time for each alternative. The last branch takes whatever the
            // earlier ones don't name, so a new alternative needs its own branch before it.
            if constexpr (std::is_same_v<Body, QuickLookCode>) {
                w.code(body);
            } else if constexpr (std::is_same_v<Body, QuickLookPreviewResult::Certificates>) {
                w.number(body.list.size());
                for (const CertificateInfo& c : body.list) w.certificate(c);
            } else if constexpr (std::is_same_v<Body, QuickLookPreviewResult::Token>) {
                w.token(body.token);
                w.code(body.header);
                w.code(body.payload);
            } else {
                w.text(body.text);
            }
        },
        result.body);
    return w.takeRecord();
}

// This is distinct from a result whose body is a Failure: that one is a preview with a kind and a
// chip, while this carries a message and no preview at all.
std::string encodeFailure(std::string_view message) {
    Writer w;
    w.startRecord();
    w.raw(failureMagic);
    w.text(message);
    return w.takeRecord();
}

// Expects the bytes after the length prefix. An empty optional means the bytes are malformed; a
// Reply holding an Unexpected means they were well formed and carried a failure message.
std::optional<Reply> decodeReplyBody(std::string_view body) {
    if (body.starts_with(failureMagic)) {
        Reader r(body.substr(failureMagic.size()));
        std::string message;
        if (!r.text(message) || !r.atEnd()) return std::nullopt;
        return Reply(Unexpected(std::move(message)));
    }
    std::optional<QuickLookPreviewResult> result = decodeBody(body);
    if (!result) return std::nullopt;
    return Reply(std::move(*result));
}

// Looks at the first prefixBytes bytes alone, so it accepts a bare prefix as well as a whole
// record. A length above maxBodyBytes is refused, as is a prefix that is too short.
std::optional<std::uint64_t> bodyLength(std::string_view prefix) {
    if (prefix.size() < prefixBytes) return std::nullopt;
    std::uint64_t n = 0;
    Reader r(prefix.substr(0, prefixBytes));
    if (!r.number(n) || n > maxBodyBytes) return std::nullopt;
    return n;
}

std::optional<QuickLookPreviewResult> decode(std::string_view record) {
    const std::optional<std::uint64_t> length = bodyLength(record);
    // The sizes must match exactly, so both a cut record and one with extra bytes are refused. The
    // subtraction can't wrap, because bodyLength has already required a full prefix.
    if (!length || record.size() - prefixBytes != *length) return std::nullopt;
    return decodeBody(record.substr(prefixBytes));
}

std::optional<QuickLookPreviewResult> decodeBody(std::string_view bytes) {
    // Repeated here because decodeReplyBody calls in directly, without passing through bodyLength.
    if (bytes.size() > maxBodyBytes) return std::nullopt;
    Reader r(bytes);
    QuickLookPreviewResult result;
    BodyTag tag;
    if (!r.raw(magic) || !r.enumCase(result.kind, allQuickLookFileKinds().size()) || !r.text(result.chip) ||
        !r.flag(result.isTruncated) || !r.enumCase(tag, 4))
        return std::nullopt;
    switch (tag) {
    case BodyTag::code: {
        QuickLookCode code;
        if (!r.code(code)) return std::nullopt;
        result.body = std::move(code);
        break;
    }
    case BodyTag::certificates: {
        QuickLookPreviewResult::Certificates certificates;
        std::uint64_t n;
        // The builder never gives an empty list: a file without one is a failure.
        if (!r.count(n, 64) || n == 0) return std::nullopt;
        certificates.list.resize(n);
        for (CertificateInfo& c : certificates.list)
            if (!r.certificate(c)) return std::nullopt;
        result.body = std::move(certificates);
        break;
    }
    case BodyTag::token: {
        QuickLookPreviewResult::Token token;
        if (!r.token(token.token) || !r.code(token.header) || !r.code(token.payload)) return std::nullopt;
        result.body = std::move(token);
        break;
    }
    case BodyTag::failure: {
        QuickLookPreviewResult::Failure failure;
        if (!r.text(failure.text)) return std::nullopt;
        result.body = std::move(failure);
        break;
    }
    }
    // Bytes left over after the body mean the reader and the data disagree about the layout, so
    // the result is dropped even though its fields all parsed.
    if (!r.atEnd()) return std::nullopt;
    return result;
}

}  // namespace tinkerdesk::QuickLookRecord
