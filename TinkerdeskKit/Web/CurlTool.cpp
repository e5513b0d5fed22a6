/*
 * Reads a curl command line as a shell would split it and gathers what it says into a CurlRequest.
 * Characters flow from CharacterCursor to WordReader, which builds each word in a WordBuilder;
 * parse pulls the words one at a time, looks options up in optionTable and fills the request.
 * Method, body and query are settled after the last word, because they depend on options that may
 * come in any order. The cursor and the builder hold views into the command text, so that text
 * must outlive them. The first error ends the reading and is returned instead of a request.
 */
#include "TinkerdeskKit/Web/CurlTool.h"

#include <algorithm>
#include <array>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Web/URLTool.h"

namespace tinkerdesk {

// ASCII names, the usual case, are compared in place without allocating. If either name holds
// other characters, both are lowercased by Unicode rules, since their byte lengths may then differ
// although the names match.
bool headerNameEquals(std::string_view a, std::string_view b) {
    if (Unicode::isASCII(a) && Unicode::isASCII(b)) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ASCII::lower(x) == ASCII::lower(y); });
    }
    return Unicode::lowercased(a) == Unicode::lowercased(b);
}

// With repeated names the first one wins, and its value is returned as a copy. A header present
// with an empty value gives an empty string, which differs from nullopt for a missing one.
std::optional<std::string> firstHeader(const std::vector<HeaderPair>& headers, std::string_view name) {
    for (const auto& [key, value] : headers)
        if (headerNameEquals(key, name)) return value;
    return std::nullopt;
}

std::optional<std::string> CurlRequest::header(std::string_view name) const { return firstHeader(headers, name); }

namespace CurlTool {

namespace {

// Besides line feed and carriage return the range 0x0A to 0x0D takes in vertical tab and form
// feed; the others are next line, line separator and paragraph separator.
bool isLineBreakScalar(char32_t c) noexcept { return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

// Looks at the first scalar alone, which is enough for a carriage return and line feed that arrive
// together as one character. Empty input, meaning the end of the command, is not a line break.
bool startsWithLineBreak(std::string_view character) {
    return !character.empty() && isLineBreakScalar(Unicode::decodeScalar(character, 0).scalar);
}

bool isWhitespaceCharacter(std::string_view character) { return Unicode::isWhitespace(character); }

// The command's characters, read once from the front with two of lookahead:
// no list of every character is made, so a command of many megabytes costs
// no more than its words.
class CharacterCursor {
public:
    explicit CharacterCursor(std::string_view text) : walker_(text) {}

    // The character `ahead` places on (0 or 1); empty at the end.
    std::string_view peek(std::size_t ahead = 0) {
        // Reads just as many characters as are asked for. The buffer is a ring of two slots, so
        // ahead must not exceed 1: a third character would overwrite the first.
        while (count_ <= ahead) {
            const std::optional<std::string_view> c = walker_.next();
            if (!c) return {};
            // The new character goes behind those already held. With first_ = 1 and count_ = 1 it
            // lands in slot (1 + 1) % 2 = 0, and count_ becomes 2.
            buffered_[(first_ + count_++) % 2] = *c;
        }
        return buffered_[(first_ + ahead) % 2];
    }

    void advance(std::size_t by = 1) {
        for (std::size_t i = 0; i < by; ++i) {
            // With nothing buffered the character is taken from the walker and dropped at once,
            // without passing through the ring. At the end of the text the call simply stops, so
            // advancing too far does no harm.
            if (count_ == 0 && !walker_.next()) return;
            if (count_ > 0) {
                first_ = (first_ + 1) % 2;
                --count_;
            }
        }
    }

    // An empty view can stand for the end because a real character has at least one byte.
    bool atEnd() { return peek().empty(); }

private:
    Unicode::Characters walker_;
    // Views into the command text, not copies. The valid ones are the count_ slots starting at
    // first_.
    std::array<std::string_view, 2> buffered_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

// A word as it is read. Characters taken straight from the command extend
// one pending run, copied with a single append when something else comes;
// and the storage grows at most to what is left of the command (no word is
// longer than the text it is read from). So a word of many megabytes is held
// about once, not once plus the doubled buffer it is moved into.
class WordBuilder {
public:
    // limit is the number of command bytes left from the start of the word, which no finished word
    // can exceed, since an escape never yields more bytes than it is spelled with.
    explicit WordBuilder(std::size_t limit) : limit_(limit) {}

    // A piece of the command itself.
    void append(std::string_view piece) {
        // The piece extends the run just when it begins at the byte where the run ends. For the
        // word ab'cd' the run "ab" is followed by a quote that is not appended, so "cd" starts a
        // new run.
        if (run_.data() + run_.size() == piece.data() && !run_.empty()) [[likely]] {
            run_ = std::string_view(run_.data(), run_.size() + piece.size());
            return;
        }
        startRun(piece);
    }

    // A byte the command spells with an escape.
    void append(char c) {
        // The pending run comes before this byte in the word, so it has to be written out first or
        // the order would be wrong.
        flush();
        reserveFor(1);
        word_ += c;
    }

    // Both parts count: a word made of plain characters so far sits entirely in run_ while word_
    // is still empty.
    bool empty() const noexcept { return word_.empty() && run_.empty(); }

    // Writes out the last run before giving the string away; without that the tail of the word
    // would be lost. The builder is not meant to be used afterwards.
    std::string take() {
        flush();
        return std::move(word_);
    }

private:
    [[gnu::noinline]] void startRun(std::string_view piece) {
        flush();
        run_ = piece;
    }

    void flush() {
        if (run_.empty()) return;
        reserveFor(run_.size());
        word_.append(run_);
        run_ = {};
    }

    void reserveFor(std::size_t more) {
        const std::size_t needed = word_.size() + more;
        if (needed <= word_.capacity()) return;
        // Doubles the storage as usual but stops at limit_. With capacity 100, 101 bytes needed
        // and a limit of 150 it reserves 150, not 200. Taking the larger of the two with needed
        // guarantees room in either case.
        word_.reserve(std::max(needed, std::min(2 * word_.capacity(), limit_)));
    }

    std::string word_;
    std::string_view run_;
    std::size_t limit_;
};

// Splits a command into words one at a time, by the rules of shellWords.
class WordReader {
public:
    explicit WordReader(std::string_view text) : cursor_(text), end_(text.data() + text.size()) {}

    // The next word, nothing after the last, or the splitting error.
    Expected<std::optional<std::string>, ParseError> next() {
        const std::string_view first = cursor_.peek();
        // Measured from the word's first character to the end of the command, which bounds the
        // builder's storage. At the end of the text there is no character to measure from, so the
        // limit is 0.
        WordBuilder word(first.empty() ? 0 : static_cast<std::size_t>(end_ - first.data()));
        // Tells an empty word from no word: '' and "" set it without adding a character, so -d ''
        // still delivers an empty value.
        bool started = false;
        while (!cursor_.atEnd()) {
            const std::string_view c = cursor_.peek();
            // A backslash before a line break vanishes together with it and does not end the word,
            // so a word may go on in the next line. This test must come before the general
            // backslash rule below, which would keep the line break as a character.
            if (c == "\\" && (cursor_.peek(1) == "\n" || cursor_.peek(1) == "\r\n")) {
                cursor_.advance(2);
                continue;
            }
            // The caret and the backtick are the line continuations of the Windows command prompt
            // and PowerShell. They count just while the word is empty; after other characters, as
            // in "a^", they are ordinary text.
            if ((c == "^" || c == "`") && word.empty() && startsWithLineBreak(cursor_.peek(1))) {
                cursor_.advance(2);
                continue;
            }
            if (isWhitespaceCharacter(c)) {
                cursor_.advance();
                // White space ends a word once one has begun; before that it is skipped, so
                // several blanks in a row make no empty words.
                if (started) return std::optional<std::string>(word.take());
                continue;
            }
            // Inside single quotes a backslash is ordinary text and the next single quote closes.
            // Closing does not end the word: a'b c'd is read as the one word "ab cd".
            if (c == "'") {
                cursor_.advance();
                for (;;) {
                    const std::string_view d = cursor_.peek();
                    if (d.empty()) return Unexpected(ParseError{"Unterminated single quote"});
                    cursor_.advance();
                    if (d == "'") break;
                    word.append(d);
                }
                started = true;
                continue;
            }
            // The $'…' form of bash, where backslash escapes stand for characters. This test has
            // to come before the plain path, which would take the "$" as text and leave the quoted
            // part to the single-quote rule.
            if (c == "$" && cursor_.peek(1) == "'") {
                cursor_.advance(2);
                for (;;) {
                    const std::string_view d = cursor_.peek();
                    if (d.empty()) return Unexpected(ParseError{"Unterminated $'\u2026' string"});
                    if (d == "'") {
                        cursor_.advance();
                        break;
                    }
                    if (d == "\\") {
                        const std::string_view e = cursor_.peek(1);
                        if (e.empty()) return Unexpected(ParseError{"Unterminated $'\u2026' string"});
                        // The escapes for line feed, tab, carriage return and the null character
                        // add one byte the command does not contain, so they use the char
                        // overload. Quotes and backslash are taken from the command itself.
                        if (e == "n") word.append('\n');
                        else if (e == "t") word.append('\t');
                        else if (e == "r") word.append('\r');
                        else if (e == "'" || e == "\"" || e == "\\") word.append(e);
                        else if (e == "0") word.append('\0');
                        else {
                            // An escape outside the list keeps its backslash: \x41 stays the four
                            // characters \x41.
                            word.append(d);
                            word.append(e);
                        }
                        cursor_.advance(2);
                        continue;
                    }
                    word.append(d);
                    cursor_.advance();
                }
                started = true;
                continue;
            }
            if (c == "\"") {
                cursor_.advance();
                for (;;) {
                    const std::string_view d = cursor_.peek();
                    if (d.empty()) return Unexpected(ParseError{"Unterminated double quote"});
                    if (d == "\"") {
                        cursor_.advance();
                        break;
                    }
                    if (d == "\\") {
                        const std::string_view e = cursor_.peek(1);
                        if (e.empty()) return Unexpected(ParseError{"Unterminated double quote"});
                        // Within double quotes a backslash escapes just these four characters and,
                        // below, a line feed, which disappears together with it.
                        if (e == "\"" || e == "\\" || e == "$" || e == "`") {
                            word.append(e);
                            cursor_.advance(2);
                        } else if (e == "\n") {
                            cursor_.advance(2);
                        } else {
                            // Before another character the backslash is text. One character is
                            // skipped, not two, so the next one goes through the loop as usual:
                            // "\d" gives a backslash and a d.
                            word.append(d);
                            cursor_.advance();
                        }
                        continue;
                    }
                    word.append(d);
                    cursor_.advance();
                }
                started = true;
                continue;
            }
            if (c == "\\") {
                const std::string_view e = cursor_.peek(1);
                if (!e.empty()) {
                    word.append(e);
                    cursor_.advance(2);
                } else {
                    word.append(c);
                    cursor_.advance();
                }
                started = true;
                continue;
            }
            word.append(c);
            started = true;
            cursor_.advance();
        }
        // The last word has no white space after it, so it is handed out here. The next call then
        // finds the end at once and returns nothing.
        if (started) return std::optional<std::string>(word.take());
        return std::optional<std::string>();
    }

private:
    CharacterCursor cursor_;
    const char* end_;
};

}  // namespace

// An error anywhere drops the words read so far: the caller gets either the complete list or the
// message.
Expected<std::vector<std::string>, ParseError> shellWords(std::string_view text) {
    WordReader reader(text);
    std::vector<std::string> words;
    for (;;) {
        auto word = reader.next();
        if (!word) return Unexpected(std::move(word).error());
        if (!*word) return words;
        words.push_back(std::move(**word));
    }
}

namespace {

// What an option means to parse. ignoredWithValue options swallow their value and are listed in
// the request's ignored entries; dropped ones, which concern display, failure handling or protocol
// version, leave no trace.
enum class Option {
    method, header, data, dataRaw, dataBinary, dataURLEncode, json, form, user, userAgent, referer, cookie,
    get, head, location, insecure, compressed, url, ignoredWithValue, dropped,
};

struct OptionRow {
    std::string_view word;
    Option option;
};

// Spellings are matched exactly and with regard to case, since -X and -x, or -F and -f, are
// different options. Each spelling has a row of its own, so a long and a short form agree just
// because both rows name the same Option.
constexpr std::array optionTable = {
    OptionRow{"-X", Option::method}, OptionRow{"--request", Option::method},
    OptionRow{"-H", Option::header}, OptionRow{"--header", Option::header},
    OptionRow{"-d", Option::data}, OptionRow{"--data", Option::data}, OptionRow{"--data-ascii", Option::data},
    OptionRow{"--data-raw", Option::dataRaw}, OptionRow{"--data-binary", Option::dataBinary},
    OptionRow{"--data-urlencode", Option::dataURLEncode}, OptionRow{"--json", Option::json},
    OptionRow{"-F", Option::form}, OptionRow{"--form", Option::form}, OptionRow{"--form-string", Option::form},
    OptionRow{"-u", Option::user}, OptionRow{"--user", Option::user},
    OptionRow{"-A", Option::userAgent}, OptionRow{"--user-agent", Option::userAgent},
    OptionRow{"-e", Option::referer}, OptionRow{"--referer", Option::referer},
    OptionRow{"-b", Option::cookie}, OptionRow{"--cookie", Option::cookie},
    OptionRow{"-G", Option::get}, OptionRow{"--get", Option::get},
    OptionRow{"-I", Option::head}, OptionRow{"--head", Option::head},
    OptionRow{"-L", Option::location}, OptionRow{"--location", Option::location},
    OptionRow{"-k", Option::insecure}, OptionRow{"--insecure", Option::insecure},
    OptionRow{"--compressed", Option::compressed}, OptionRow{"--url", Option::url},
    OptionRow{"-o", Option::ignoredWithValue}, OptionRow{"--output", Option::ignoredWithValue},
    OptionRow{"-w", Option::ignoredWithValue}, OptionRow{"--write-out", Option::ignoredWithValue},
    OptionRow{"-m", Option::ignoredWithValue}, OptionRow{"--max-time", Option::ignoredWithValue},
    OptionRow{"--connect-timeout", Option::ignoredWithValue}, OptionRow{"--retry", Option::ignoredWithValue},
    OptionRow{"-x", Option::ignoredWithValue}, OptionRow{"--proxy", Option::ignoredWithValue},
    OptionRow{"--cacert", Option::ignoredWithValue}, OptionRow{"--cert", Option::ignoredWithValue},
    OptionRow{"--key", Option::ignoredWithValue}, OptionRow{"-c", Option::ignoredWithValue},
    OptionRow{"--cookie-jar", Option::ignoredWithValue}, OptionRow{"--resolve", Option::ignoredWithValue},
    OptionRow{"--limit-rate", Option::ignoredWithValue}, OptionRow{"-T", Option::ignoredWithValue},
    OptionRow{"--upload-file", Option::ignoredWithValue},
    // Every other option of curl 7.88 that takes a value (those with an argument in
    // `curl --help all`): noted with it, so that its value is never read as the URL.
    OptionRow{"--abstract-unix-socket", Option::ignoredWithValue}, OptionRow{"--alt-svc", Option::ignoredWithValue},
    OptionRow{"--aws-sigv4", Option::ignoredWithValue}, OptionRow{"--capath", Option::ignoredWithValue},
    OptionRow{"-E", Option::ignoredWithValue},
    OptionRow{"--cert-type", Option::ignoredWithValue}, OptionRow{"--ciphers", Option::ignoredWithValue},
    OptionRow{"-K", Option::ignoredWithValue}, OptionRow{"--config", Option::ignoredWithValue},
    OptionRow{"--connect-to", Option::ignoredWithValue}, OptionRow{"-C", Option::ignoredWithValue},
    OptionRow{"--continue-at", Option::ignoredWithValue}, OptionRow{"--create-file-mode", Option::ignoredWithValue},
    OptionRow{"--crlfile", Option::ignoredWithValue}, OptionRow{"--curves", Option::ignoredWithValue},
    OptionRow{"--delegation", Option::ignoredWithValue}, OptionRow{"--dns-interface", Option::ignoredWithValue},
    OptionRow{"--dns-ipv4-addr", Option::ignoredWithValue}, OptionRow{"--dns-ipv6-addr", Option::ignoredWithValue},
    OptionRow{"--dns-servers", Option::ignoredWithValue}, OptionRow{"--doh-url", Option::ignoredWithValue},
    OptionRow{"-D", Option::ignoredWithValue}, OptionRow{"--dump-header", Option::ignoredWithValue},
    OptionRow{"--egd-file", Option::ignoredWithValue}, OptionRow{"--engine", Option::ignoredWithValue},
    OptionRow{"--etag-compare", Option::ignoredWithValue}, OptionRow{"--etag-save", Option::ignoredWithValue},
    OptionRow{"--expect100-timeout", Option::ignoredWithValue}, OptionRow{"--ftp-account", Option::ignoredWithValue},
    OptionRow{"--ftp-alternative-to-user", Option::ignoredWithValue},
    OptionRow{"--ftp-method", Option::ignoredWithValue}, OptionRow{"-P", Option::ignoredWithValue},
    OptionRow{"--ftp-port", Option::ignoredWithValue}, OptionRow{"--ftp-ssl-ccc-mode", Option::ignoredWithValue},
    OptionRow{"--happy-eyeballs-timeout-ms", Option::ignoredWithValue}, OptionRow{"-h", Option::ignoredWithValue},
    OptionRow{"--help", Option::ignoredWithValue}, OptionRow{"--hostpubmd5", Option::ignoredWithValue},
    OptionRow{"--hostpubsha256", Option::ignoredWithValue}, OptionRow{"--hsts", Option::ignoredWithValue},
    OptionRow{"--interface", Option::ignoredWithValue}, OptionRow{"--keepalive-time", Option::ignoredWithValue},
    OptionRow{"--key-type", Option::ignoredWithValue}, OptionRow{"--krb", Option::ignoredWithValue},
    OptionRow{"--libcurl", Option::ignoredWithValue}, OptionRow{"--local-port", Option::ignoredWithValue},
    OptionRow{"--login-options", Option::ignoredWithValue}, OptionRow{"--mail-auth", Option::ignoredWithValue},
    OptionRow{"--mail-from", Option::ignoredWithValue}, OptionRow{"--mail-rcpt", Option::ignoredWithValue},
    OptionRow{"--max-filesize", Option::ignoredWithValue}, OptionRow{"--max-redirs", Option::ignoredWithValue},
    OptionRow{"--netrc-file", Option::ignoredWithValue}, OptionRow{"--noproxy", Option::ignoredWithValue},
    OptionRow{"--oauth2-bearer", Option::ignoredWithValue}, OptionRow{"--output-dir", Option::ignoredWithValue},
    OptionRow{"--parallel-max", Option::ignoredWithValue}, OptionRow{"--pass", Option::ignoredWithValue},
    OptionRow{"--pinnedpubkey", Option::ignoredWithValue}, OptionRow{"--preproxy", Option::ignoredWithValue},
    OptionRow{"--proto", Option::ignoredWithValue}, OptionRow{"--proto-default", Option::ignoredWithValue},
    OptionRow{"--proto-redir", Option::ignoredWithValue}, OptionRow{"--proxy-cacert", Option::ignoredWithValue},
    OptionRow{"--proxy-capath", Option::ignoredWithValue}, OptionRow{"--proxy-cert", Option::ignoredWithValue},
    OptionRow{"--proxy-cert-type", Option::ignoredWithValue}, OptionRow{"--proxy-ciphers", Option::ignoredWithValue},
    OptionRow{"--proxy-crlfile", Option::ignoredWithValue}, OptionRow{"--proxy-header", Option::ignoredWithValue},
    OptionRow{"--proxy-key", Option::ignoredWithValue}, OptionRow{"--proxy-key-type", Option::ignoredWithValue},
    OptionRow{"--proxy-pass", Option::ignoredWithValue}, OptionRow{"--proxy-pinnedpubkey", Option::ignoredWithValue},
    OptionRow{"--proxy-service-name", Option::ignoredWithValue},
    OptionRow{"--proxy-tls13-ciphers", Option::ignoredWithValue},
    OptionRow{"--proxy-tlsauthtype", Option::ignoredWithValue},
    OptionRow{"--proxy-tlspassword", Option::ignoredWithValue},
    OptionRow{"--proxy-tlsuser", Option::ignoredWithValue}, OptionRow{"-U", Option::ignoredWithValue},
    OptionRow{"--proxy-user", Option::ignoredWithValue}, OptionRow{"--proxy1.0", Option::ignoredWithValue},
    OptionRow{"--pubkey", Option::ignoredWithValue}, OptionRow{"-Q", Option::ignoredWithValue},
    OptionRow{"--quote", Option::ignoredWithValue}, OptionRow{"--random-file", Option::ignoredWithValue},
    OptionRow{"-r", Option::ignoredWithValue}, OptionRow{"--range", Option::ignoredWithValue},
    OptionRow{"--rate", Option::ignoredWithValue}, OptionRow{"--request-target", Option::ignoredWithValue},
    OptionRow{"--retry-delay", Option::ignoredWithValue}, OptionRow{"--retry-max-time", Option::ignoredWithValue},
    OptionRow{"--sasl-authzid", Option::ignoredWithValue}, OptionRow{"--service-name", Option::ignoredWithValue},
    OptionRow{"--socks4", Option::ignoredWithValue}, OptionRow{"--socks4a", Option::ignoredWithValue},
    OptionRow{"--socks5", Option::ignoredWithValue}, OptionRow{"--socks5-gssapi-service", Option::ignoredWithValue},
    OptionRow{"--socks5-hostname", Option::ignoredWithValue}, OptionRow{"-Y", Option::ignoredWithValue},
    OptionRow{"--speed-limit", Option::ignoredWithValue}, OptionRow{"-y", Option::ignoredWithValue},
    OptionRow{"--speed-time", Option::ignoredWithValue}, OptionRow{"--stderr", Option::ignoredWithValue},
    OptionRow{"-t", Option::ignoredWithValue}, OptionRow{"--telnet-option", Option::ignoredWithValue},
    OptionRow{"--tftp-blksize", Option::ignoredWithValue}, OptionRow{"-z", Option::ignoredWithValue},
    OptionRow{"--time-cond", Option::ignoredWithValue}, OptionRow{"--tls-max", Option::ignoredWithValue},
    OptionRow{"--tls13-ciphers", Option::ignoredWithValue}, OptionRow{"--tlsauthtype", Option::ignoredWithValue},
    OptionRow{"--tlspassword", Option::ignoredWithValue}, OptionRow{"--tlsuser", Option::ignoredWithValue},
    OptionRow{"--trace", Option::ignoredWithValue}, OptionRow{"--trace-ascii", Option::ignoredWithValue},
    OptionRow{"--unix-socket", Option::ignoredWithValue}, OptionRow{"--url-query", Option::ignoredWithValue},
    OptionRow{"-s", Option::dropped}, OptionRow{"--silent", Option::dropped}, OptionRow{"-S", Option::dropped},
    OptionRow{"--show-error", Option::dropped}, OptionRow{"-v", Option::dropped}, OptionRow{"--verbose", Option::dropped},
    OptionRow{"-i", Option::dropped}, OptionRow{"--include", Option::dropped}, OptionRow{"-f", Option::dropped},
    OptionRow{"--fail", Option::dropped}, OptionRow{"--http1.1", Option::dropped}, OptionRow{"--http2", Option::dropped},
    OptionRow{"-#", Option::dropped}, OptionRow{"--progress-bar", Option::dropped}, OptionRow{"-N", Option::dropped},
    OptionRow{"--no-buffer", Option::dropped},
};

// A linear search through the table, which runs once per word and once per letter of bundled
// flags. Nothing comes back for a word that is not in the table, and parse then decides whether it
// is bundled flags, an unknown option or the URL.
std::optional<Option> option(std::string_view word) {
    for (const OptionRow& row : optionTable)
        if (row.word == word) return row.option;
    return std::nullopt;
}

// Options take a value unless they are listed here. A new Option without one has to be added to
// the list, or parse will swallow the following word, possibly the URL, as its value.
bool takesValue(Option option) {
    switch (option) {
    case Option::get:
    case Option::head:
    case Option::location:
    case Option::insecure:
    case Option::compressed:
    case Option::dropped: return false;
    default: return true;
    }
}

// Trims in place, so a long value is not copied.
void trimBlanksInPlace(std::string& text) {
    // The end is cut first, so that erasing the front moves fewer bytes. A text of blanks alone
    // ends up empty at the resize, and the second loop then does nothing.
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    text.resize(end);
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    text.erase(0, start);
}

void removeLineBreaks(std::string& text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
}

bool hasHeader(const std::vector<HeaderPair>& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const HeaderPair& header) { return headerNameEquals(header.first, name); });
}

}  // namespace

// The words are read as they are split, not gathered first, so a long
// command is held about once more (its words), whatever its shape. Words an
// option splits off ("--data=a=1", "-XPOST") are put back to be read next.
Expected<CurlRequest, ParseError> parse(std::string_view command) {
    // Surrounding white space goes first. The reader works on a view of command, so nothing is
    // copied until a word is finished.
    WordReader reader(Unicode::trimmed(command));
    std::vector<std::string> putBack;  // read from the back
    // Words put back come before those still in the command. The main loop and the reading of
    // option values both go through here, so a value split off "--data=a=1" reaches its option.
    const auto nextWord = [&]() -> Expected<std::optional<std::string>, ParseError> {
        if (putBack.empty()) return reader.next();
        std::string word = std::move(putBack.back());
        putBack.pop_back();
        return std::optional<std::string>(std::move(word));
    };
    // Accepts the bare name, the Windows name and a path such as /usr/bin/curl. The size is tested
    // first so that the subtraction cannot wrap around for shorter words.
    const auto isCurl = [](std::string_view word) {
        return word == "curl" || word == "curl.exe" || (word.size() >= 5 && word.substr(word.size() - 5) == "/curl");
    };
    auto first = reader.next();
    if (!first) return Unexpected(std::move(first).error());
    if (!*first || !isCurl(**first)) {
        // A splitting error anywhere in the command comes first.
        for (;;) {
            // The rest is read just to find a splitting error, such as an unclosed quote, which is
            // reported in preference to the message below. The words themselves are thrown away.
            auto rest = reader.next();
            if (!rest) return Unexpected(std::move(rest).error());
            if (!*rest) break;
        }
        return Unexpected(ParseError{"The command must start with curl"});
    }

    CurlRequest request;
    bool urlSet = false;
    bool queryMode = false;
    // Set by -X, -I and --head, with the last one winning. It stays apart from request.method
    // until the end, because the default method depends on data and -G, which may still follow.
    std::optional<std::string> methodOverride;
    std::vector<std::string> dataParts;
    // Set with each part added, even an empty one: -d '' still makes an empty body and, without
    // other options, a POST.
    bool hasData = false;
    for (;;) {
        auto next = nextWord();
        if (!next) return Unexpected(std::move(next).error());
        if (!*next) break;
        std::string word = std::move(**next);
        if (word.size() >= 2 && word.compare(0, 2, "--") == 0) {
            // The first "=" splits, so "--data=a=1" becomes "--data" and "a=1". This applies to
            // words with two dashes; a short option such as -d keeps any "=" in its value.
            const std::size_t equals = word.find('=');
            if (equals != std::string::npos) {
                // The value keeps the word's storage, so a long one is not copied.
                std::string name = word.substr(0, equals);
                word.erase(0, equals + 1);
                putBack.push_back(std::move(word));
                word = std::move(name);
            }
        }
        const auto found = option(word);
        if (!found) {
            // Single-dash words of three characters or more are not in the table, so they are
            // either an option with its value attached or several flags in one. Characters are
            // counted rather than bytes, so a dash with one non-ASCII character is not taken for a
            // bundle.
            if (word.size() >= 2 && word[0] == '-' && word[1] != '-' && Unicode::characterCount(word) >= 3) {
                const std::string_view letters = "XHduAebF";
                if (letters.find(word[1]) != std::string_view::npos) {
                    std::string letter = word.substr(0, 2);
                    word.erase(0, 2);
                    // putBack is read from its end, so the value is pushed before its option.
                    // "-XPOST" leaves "POST" and then "-X" there, and the next two reads give "-X"
                    // and "POST".
                    putBack.push_back(std::move(word));
                    putBack.push_back(std::move(letter));
                    continue;
                }
                // A letter that takes a value ends the flags, as in curl itself:
                // the rest of the word, or else the next word, is its value, so
                // the output name of ‘-so out.json’ is never read as the URL.
                for (std::size_t k = 1; k < word.size(); ++k) {
                    // Table rows with a single dash are ASCII, so bytes of longer characters are
                    // not looked up one by one.
                    if (static_cast<unsigned char>(word[k]) < 0x80) {
                        std::string letter{'-', word[k]};
                        if (const auto lettered = option(letter); lettered && takesValue(*lettered)) {
                            // For "-sXPOST" the letter s takes no value, then X puts back "POST"
                            // and "-X". For "-so" nothing follows the o, so just "-o" goes back
                            // and its value comes from the next word. The break leaves the loop
                            // over the letters.
                            if (k + 1 < word.size()) putBack.push_back(word.substr(k + 1));
                            putBack.push_back(std::move(letter));
                            break;
                        }
                    }
                    // Just these letters change the request here; the long and separate forms of
                    // the same flags do the same in the switch further down.
                    switch (word[k]) {
                    case 'L': request.followRedirects = true; break;
                    case 'k': request.insecure = true; break;
                    case 'G': queryMode = true; break;
                    case 'I': methodOverride = "HEAD"; break;
                    default: break;
                    }
                }
                continue;
            }
            if (!word.empty() && word[0] == '-') {
                // An unknown option is listed without a value, because whether it takes one cannot
                // be told; the word after it is read on its own.
                request.ignored.push_back(std::move(word));
            } else if (!urlSet) {
                // The first word that is not an option becomes the URL, and later ones are passed
                // over. A --url sets urlSet as well, so it also keeps a later plain word from
                // replacing it.
                request.url = std::move(word);
                urlSet = true;
            }
            continue;
        }
        std::string value;
        if (takesValue(*found)) {
            // The next word is the value whatever it looks like, so a value beginning with a dash
            // is not read as an option. If the command ends here, the message names the option.
            auto valueWord = nextWord();
            if (!valueWord) return Unexpected(std::move(valueWord).error());
            if (!*valueWord) return Unexpected(ParseError{"Missing value for " + word});
            value = std::move(**valueWord);
        }
        // For data given as @name. The file is not opened: the option goes to the ignored list,
        // and an empty part stands in its place so that the request still has a body and its
        // method is still POST.
        const auto fileReference = [&] {
            request.ignored.push_back(word + " " + value + " (file contents not read)");
            dataParts.emplace_back();
            hasData = true;
        };
        switch (*found) {
        case Option::method:
            // As curl reads it: an empty -X puts the method back to what the
            // rest of the command implies.
            if (value.empty())
                methodOverride.reset();
            else
                methodOverride = Unicode::uppercased(value);
            break;
        case Option::header: {
            const std::size_t colon = value.find(':');
            if (colon != std::string::npos) {
                std::string name = std::string(ASCII::trimmed(std::string_view(value).substr(0, colon), ASCII::spacesAndTabs));
                value.erase(0, colon + 1);
                trimBlanksInPlace(value);
                request.headers.emplace_back(std::move(name), std::move(value));
            }
            break;
        }
        case Option::data:
            if (!value.empty() && value[0] == '@') fileReference();
            else {
                // Line breaks are removed for -d, --data and --data-ascii alone; the raw, binary
                // and JSON forms keep the text byte for byte.
                removeLineBreaks(value);
                dataParts.push_back(std::move(value));
                hasData = true;
            }
            break;
        case Option::dataBinary:
            if (!value.empty() && value[0] == '@') fileReference();
            else {
                dataParts.push_back(std::move(value));
                hasData = true;
            }
            break;
        case Option::dataRaw:
            // Unlike -d and --data-binary this form gives a leading @ no meaning, so "@name" is
            // sent as text.
            dataParts.push_back(std::move(value));
            hasData = true;
            break;
        case Option::dataURLEncode: {
            const std::size_t equals = value.find('=');
            // Without "=" the whole value is encoded. With one, the name before the first "=" is
            // kept as it stands and the part after it is encoded, so the separator itself
            // survives.
            if (equals == std::string::npos) dataParts.push_back(URLTool::encode(value, false));
            else dataParts.push_back(value.substr(0, equals) + "=" + URLTool::encode(value.substr(equals + 1), false));
            hasData = true;
            break;
        }
        case Option::json:
            dataParts.push_back(std::move(value));
            hasData = true;
            // A header given earlier in the command is kept. The Content-Type added here also
            // stops the form-encoded default from being added after the loop.
            if (!hasHeader(request.headers, "Content-Type")) request.headers.emplace_back("Content-Type", "application/json");
            if (!hasHeader(request.headers, "Accept")) request.headers.emplace_back("Accept", "application/json");
            break;
        case Option::form: {
            const std::size_t equals = value.find('=');
            // A field needs a "=", and the first one splits name from value. A word without it
            // adds no field, so if no other field is given the form stays empty and does not turn
            // the request into a POST.
            if (equals != std::string::npos) {
                std::string name = value.substr(0, equals);
                value.erase(0, equals + 1);
                request.form.emplace_back(std::move(name), std::move(value));
            }
            break;
        }
        // The last -u wins, as user holds one value, while the three options below append a header
        // each time they appear.
        case Option::user: request.user = std::move(value); break;
        case Option::userAgent: request.headers.emplace_back("User-Agent", std::move(value)); break;
        case Option::referer: request.headers.emplace_back("Referer", std::move(value)); break;
        case Option::cookie: request.headers.emplace_back("Cookie", std::move(value)); break;
        case Option::get: queryMode = true; break;
        case Option::head: methodOverride = "HEAD"; break;
        case Option::location: request.followRedirects = true; break;
        case Option::insecure: request.insecure = true; break;
        case Option::compressed: request.compressed = true; break;
        case Option::url:
            // Replaces a URL found before, whereas a plain word is taken just when none has been
            // set.
            request.url = std::move(value);
            urlSet = true;
            break;
        case Option::ignoredWithValue: request.ignored.push_back(word + " " + value); break;
        case Option::dropped: break;
        }
    }
    if (!urlSet) return Unexpected(ParseError{"No URL found in the command"});
    if (request.url.find("://") == std::string::npos) request.url = "http://" + request.url;
    if (hasData) {
        std::string joined;
        if (dataParts.size() == 1) {
            // A single part, however large, is moved instead of copied.
            joined = std::move(dataParts.front());
        } else {
            // Counting one extra byte per part covers the "&" signs, of which there is one fewer
            // than parts. "a=1" and "b=2" reserve 8 bytes and use the 7 of "a=1&b=2".
            std::size_t size = dataParts.size();
            for (const std::string& part : dataParts) size += part.size();
            joined.reserve(size);
            for (std::size_t k = 0; k < dataParts.size(); ++k) {
                if (k > 0) joined += '&';
                joined += dataParts[k];
            }
        }
        // Frees the separate parts before the joined text is added to the URL, so that a large
        // body is not held longer than needed.
        dataParts.clear();
        if (queryMode) {
            request.url += request.url.find('?') != std::string::npos ? "&" : "?";
            request.url += joined;
        } else {
            request.body = std::move(joined);
            if (!hasHeader(request.headers, "Content-Type"))
                request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        }
    }
    // An explicit method comes first, then -G, then POST when there is a body or a form, and GET
    // otherwise. The body must be settled by now, because its presence decides between the last
    // two.
    if (methodOverride) request.method = *methodOverride;
    else if (queryMode) request.method = "GET";
    else if (request.body || !request.form.empty()) request.method = "POST";
    else request.method = "GET";
    return request;
}

bool looksLikeCurl(std::string_view text) {
    const std::string_view t = Unicode::trimmed(text);
    // A cheap test that spares most texts a full parse. substr shortens its count at the end of
    // the text, so very short input simply fails to match. A path before curl, which parse
    // accepts, is not recognised here.
    if (t.substr(0, 5) != "curl " && t.substr(0, 9) != "curl.exe ") return false;
    // The whole command must parse, so an unclosed quote, a missing option value or a missing URL
    // gives false. The request itself is discarded, and a caller that wants it has to call parse
    // again.
    return parse(t).has_value();
}

}  // namespace CurlTool

}  // namespace tinkerdesk
