/*
 * Turns a run request and its result into bytes and back, with the encoder and the decoder of a
 * pair walking the same fields in the same order. The two kinds of message open with different
 * magic texts, so one is not taken for the other. A decoder gives a value only when the magic, the
 * fields and the end of the input all agree, and nothing otherwise. A field added on one side must
 * therefore go to the same place on the other.
 */
#include "TinkerdeskKit/Scripts/ScriptHostProtocol.h"

#include <cstdint>

#include "TinkerdeskKit/Support/LittleEndianRecord.h"

namespace tinkerdesk::ScriptHostProtocol {

namespace {

constexpr std::string_view requestMagic = "TDSQ1";
constexpr std::string_view resultMagic = "TDSR1";

class Writer final : public LittleEndianWriter {
public:
    void ranges(const std::vector<ScriptTextRange>& rs) {
        number(rs.size());
        for (const ScriptTextRange& r : rs) {
            signedNumber(r.location);
            signedNumber(r.length);
        }
    }
};

class Reader final : public LittleEndianReader {
public:
    using LittleEndianReader::LittleEndianReader;
    bool ranges(std::vector<ScriptTextRange>& rs) {
        std::uint64_t n;
        // One range takes two 8-byte numbers, hence 16. The count has to pass before rs is
        // resized, so a refused one allocates nothing here.
        if (!count(n, 16)) return false;
        rs.resize(n);
        for (ScriptTextRange& r : rs)
            if (!signedNumber(r.location) || !signedNumber(r.length)) return false;
        return true;
    }
};

}  // namespace

std::string encodeRequest(const Request& request) {
    Writer w;
    w.raw(requestMagic);
    w.text(request.scriptID);
    w.text(request.source);
    w.text(request.document.text);
    w.ranges(request.document.selections);
    // The flag tells no folder from an empty path: the first is written as 0 and an empty text,
    // the second as 1 and an empty text.
    w.number(request.scriptsDirectory ? 1 : 0);
    w.text(request.scriptsDirectory.value_or(""));
    w.real(request.timeout);
    return w.take();
}

std::optional<Request> decodeRequest(std::string_view bytes) {
    Reader r(bytes);
    Request q;
    std::uint64_t hasFolder = 0;
    std::string folder;
    if (!r.raw(requestMagic) || !r.text(q.scriptID) || !r.text(q.source) || !r.text(q.document.text) ||
        !r.ranges(q.document.selections) || !r.number(hasFolder) || hasFolder > 1 || !r.text(folder) ||
        !r.real(q.timeout) || !r.atEnd())
        return std::nullopt;
    if (hasFolder) q.scriptsDirectory = std::move(folder);
    return q;
}

std::string encodeResult(const Result& result) {
    Writer w;
    w.raw(resultMagic);
    if (!result) {
        w.number(0);
        w.text(result.error().message);
        return w.take();
    }
    const ScriptOutcome& o = *result;
    w.number(1);
    w.text(o.text);
    w.ranges(o.selections);
    w.number(o.infos.size());
    for (const std::string& info : o.infos) w.text(info);
    w.signedNumber(o.selectionCount);
    w.number(o.changed ? 1 : 0);
    return w.take();
}

std::optional<Result> decodeResult(std::string_view bytes) {
    Reader r(bytes);
    std::uint64_t ok = 0;
    if (!r.raw(resultMagic) || !r.number(ok) || ok > 1) return std::nullopt;
    // A failed run is still a well-formed message and comes back as a Result holding the error;
    // nullopt is kept for malformed bytes.
    if (!ok) {
        ScriptError e;
        if (!r.text(e.message) || !r.atEnd()) return std::nullopt;
        return Result(Unexpected(std::move(e)));
    }
    ScriptOutcome o;
    std::uint64_t infos = 0, changed = 0;
    // An info takes at least the 8 bytes of its length, which is the size given to count.
    if (!r.text(o.text) || !r.ranges(o.selections) || !r.count(infos, 8)) return std::nullopt;
    o.infos.resize(infos);
    for (std::string& info : o.infos)
        if (!r.text(info)) return std::nullopt;
    if (!r.signedNumber(o.selectionCount) || !r.number(changed) || changed > 1 || !r.atEnd()) return std::nullopt;
    o.changed = changed == 1;
    return Result(std::move(o));
}

}  // namespace tinkerdesk::ScriptHostProtocol
