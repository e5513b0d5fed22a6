#include "TinkerdeskKit/Scripts/ScriptHostProtocol.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace tinkerdesk::ScriptHostProtocol {

namespace {

constexpr std::string_view requestMagic = "TDSQ1";
constexpr std::string_view resultMagic = "TDSR1";

class Writer {
public:
    void number(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void signedNumber(std::int64_t v) { number(static_cast<std::uint64_t>(v)); }
    void real(double v) { number(std::bit_cast<std::uint64_t>(v)); }
    void text(std::string_view t) {
        number(t.size());
        out_.append(t);
    }
    void raw(std::string_view t) { out_.append(t); }
    void ranges(const std::vector<ScriptTextRange>& rs) {
        number(rs.size());
        for (const ScriptTextRange& r : rs) {
            signedNumber(r.location);
            signedNumber(r.length);
        }
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool number(std::uint64_t& v) {
        if (in_.size() < 8) return false;
        v = 0;
        for (int i = 0; i < 8; ++i) v |= std::uint64_t(static_cast<unsigned char>(in_[i])) << (8 * i);
        in_.remove_prefix(8);
        return true;
    }
    bool signedNumber(std::int64_t& v) {
        std::uint64_t u;
        if (!number(u)) return false;
        v = static_cast<std::int64_t>(u);
        return true;
    }
    bool real(double& v) {
        std::uint64_t u;
        if (!number(u)) return false;
        v = std::bit_cast<double>(u);
        return true;
    }
    bool text(std::string& t) {
        std::uint64_t n;
        if (!number(n) || n > in_.size()) return false;
        t.assign(in_.substr(0, n));
        in_.remove_prefix(n);
        return true;
    }
    bool raw(std::string_view expected) {
        if (in_.substr(0, expected.size()) != expected) return false;
        in_.remove_prefix(expected.size());
        return true;
    }
    bool count(std::uint64_t& n, std::size_t itemBytes) {
        // Never reserve more items than the bytes left could hold.
        return number(n) && n <= in_.size() / itemBytes;
    }
    bool ranges(std::vector<ScriptTextRange>& rs) {
        std::uint64_t n;
        if (!count(n, 16)) return false;
        rs.resize(n);
        for (ScriptTextRange& r : rs)
            if (!signedNumber(r.location) || !signedNumber(r.length)) return false;
        return true;
    }
    bool atEnd() const { return in_.empty(); }

private:
    std::string_view in_;
};

}  // namespace

std::string encodeRequest(const Request& request) {
    Writer w;
    w.raw(requestMagic);
    w.text(request.scriptID);
    w.text(request.source);
    w.text(request.document.text);
    w.ranges(request.document.selections);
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
    if (!ok) {
        ScriptError e;
        if (!r.text(e.message) || !r.atEnd()) return std::nullopt;
        return Result(Unexpected(std::move(e)));
    }
    ScriptOutcome o;
    std::uint64_t infos = 0, changed = 0;
    if (!r.text(o.text) || !r.ranges(o.selections) || !r.count(infos, 8)) return std::nullopt;
    o.infos.resize(infos);
    for (std::string& info : o.infos)
        if (!r.text(info)) return std::nullopt;
    if (!r.signedNumber(o.selectionCount) || !r.number(changed) || changed > 1 || !r.atEnd()) return std::nullopt;
    o.changed = changed == 1;
    return Result(std::move(o));
}

}  // namespace tinkerdesk::ScriptHostProtocol
