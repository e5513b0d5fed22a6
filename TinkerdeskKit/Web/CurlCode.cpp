/*
 * Turns a curl request into the source text of a small program. run turns blank input away, parses
 * the command and passes the request to generate, which hands it to one of three writers. Each
 * writer collects its program line by line in a Parts, in the order the program will run, and
 * joins the lines at the end. URL, header, form and body text passes through swiftLiteral or
 * singleQuotedLiteral, so that quotes and backslashes in it cannot end a literal early. In all
 * three writers a form wins over a body. Nothing is kept between calls.
 */
#include "TinkerdeskKit/Web/CurlCode.h"

#include <algorithm>
#include <vector>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk::CurlTool {

namespace {

constexpr char upperHex[] = "0123456789ABCDEF";

// Digits come out lowest first, so they are gathered in a buffer and then appended backwards: 0x1B
// with minimumDigits 4 gathers B, 1, 0, 0 and appends 001B. The do loop runs at least once, so 0
// gives one digit. The buffer holds the eight digits of a 32-bit value, and minimumDigits must not
// exceed eight.
void appendHex(std::string& out, unsigned value, int minimumDigits) {
    char buffer[8];
    int length = 0;
    do {
        buffer[length++] = upperHex[value & 0xF];
        value >>= 4;
    } while (value != 0 || length < minimumDigits);
    while (length > 0) out.push_back(buffer[--length]);
}

// The delimiter of a raw Swift literal holding text: one "#" more than the
// longest run of "#" after a triple quote (which would end the literal) or
// after a backslash (which would start an escape or an interpolation).
std::string rawDelimiter(std::string_view text) {
    std::size_t longest = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '#') {
            ++i;
            continue;
        }
        // The whole run is measured at once and then skipped, so each "#" is looked at a fixed
        // number of times however long the run is.
        std::size_t end = i;
        while (end < text.size() && text[end] == '#') ++end;
        // Runs elsewhere in the text are harmless and do not lengthen the delimiter. A triple
        // quote followed by "##" makes longest 2 and the delimiter "###", which those two signs
        // can no longer complete.
        const bool afterQuotes = i >= 3 && text.substr(i - 3, 3) == "\"\"\"";
        const bool afterBackslash = i >= 1 && text[i - 1] == '\\';
        if (afterQuotes || afterBackslash) longest = std::max(longest, end - i);
        i = end;
    }
    // Without such a run longest stays 0 and the delimiter is a single "#". That is already enough
    // to make a bare triple quote or backslash in the text an ordinary character.
    return std::string(longest + 1, '#');
}

struct Parts {
    std::vector<std::string> lines;
    void add(std::string line) { lines.push_back(std::move(line)); }
    std::string joined() const {
        std::string out;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (k > 0) out.push_back('\n');
            out.append(lines[k]);
        }
        return out;
    }
};

// curl sends an Authorization header given with -H instead of the one -u
// would make; every target does the same.
bool sendsBasicCredentials(const CurlRequest& request) { return request.user && !request.header("Authorization"); }

// The marker is the comment sign of the target language: "//" for Swift and JavaScript, "#" for
// Python. With nothing ignored, not even the separating blank line is added.
void appendUntranslated(Parts& parts, const CurlRequest& request, std::string_view marker) {
    if (request.ignored.empty()) return;
    std::string line(marker);
    line += " Not translated: ";
    for (std::size_t k = 0; k < request.ignored.size(); ++k) {
        if (k > 0) line += ", ";
        line += request.ignored[k];
    }
    parts.add("");
    parts.add(std::move(line));
}

std::string swiftProgram(const CurlRequest& request) {
    const auto lit = swiftLiteral;
    Parts p;
    p.add("import Foundation");
    p.add("");
    p.add("let url = URL(string: " + lit(request.url) + ")!");
    p.add("var request = URLRequest(url: url)");
    p.add("request.httpMethod = " + lit(request.method));
    for (const auto& [name, value] : request.headers)
        p.add("request.setValue(" + lit(value) + ", forHTTPHeaderField: " + lit(name) + ")");
    if (sendsBasicCredentials(request)) {
        // The generated Swift program does the Base64 step itself, so the user and password stay
        // readable in it, whereas fetchProgram encodes them here and writes the finished header
        // value.
        p.add("let credentials = Data(" + lit(*request.user) + ".utf8).base64EncodedString()");
        p.add(R"~(request.setValue("Basic \(credentials)", forHTTPHeaderField: "Authorization"))~");
    }
    if (!request.form.empty()) {
        p.add("");
        p.add(R"~(let boundary = "Boundary-\(UUID().uuidString)")~");
        // This line has to follow the request's own headers. setValue replaces an earlier value of
        // the same field, so a Content-Type given with -H gives way to the one that names the
        // boundary used in the body.
        p.add(R"~(request.setValue("multipart/form-data; boundary=\(boundary)", forHTTPHeaderField: "Content-Type"))~");
        p.add("var body = Data()");
        p.add("let fields: [(String, String)] = [");
        for (const auto& [name, value] : request.form) p.add("    (" + lit(name) + ", " + lit(value) + "),");
        p.add("]");
        p.add("for (name, value) in fields {");
        // Raw C++ strings keep the backslashes, so \(boundary) and \r\n reach the Swift source as
        // written and are worked out when that program runs, not here.
        p.add(R"~(    body.append(Data("--\(boundary)\r\nContent-Disposition: form-data; name=\"\(name)\"\r\n\r\n\(value)\r\n".utf8)))~");
        p.add("}");
        p.add(R"~(body.append(Data("--\(boundary)--\r\n".utf8)))~");
        p.add("request.httpBody = body");
    } else if (request.body) {
        // The bytes curl sends, not a reformatted copy (even of JSON).
        p.add("request.httpBody = Data(" + lit(*request.body) + ".utf8)");
    }
    p.add("");
    if (request.insecure) {
        p.add("// Note: curl -k (skip TLS verification) has no one-line URLSession equivalent;");
        p.add("// implement urlSession(_:didReceive:completionHandler:) in a delegate if you really need it.");
    }
    if (!request.followRedirects) p.add("// URLSession follows redirects by default (curl needs -L).");
    p.add("let (data, response) = try await URLSession.shared.data(for: request)");
    p.add("if let http = response as? HTTPURLResponse {");
    p.add(R"~(    print("Status:", http.statusCode))~");
    p.add("}");
    p.add("print(String(decoding: data, as: UTF8.self))");
    appendUntranslated(p, request, "//");
    return p.joined();
}

bool isContentType(std::string_view name) { return Unicode::lowercased(name) == "content-type"; }

std::string fetchProgram(const CurlRequest& request) {
    const auto lit = singleQuotedLiteral;
    // A copy, because credentials may be added and a Content-Type taken out, while the request
    // itself is const.
    std::vector<HeaderPair> headers = request.headers;
    if (sendsBasicCredentials(request))
        headers.emplace_back("Authorization", "Basic " + Base64Tool::encode(std::string_view(*request.user)));
    // With a FormData body fetch writes the Content-Type itself, including the boundary it has
    // chosen. A header carried over from the command would hide that boundary and the server could
    // not split the parts.
    if (!request.form.empty())
        headers.erase(std::remove_if(headers.begin(), headers.end(), [](const HeaderPair& h) { return isContentType(h.first); }),
                      headers.end());
    Parts p;
    if (!request.form.empty()) {
        p.add("const form = new FormData();");
        for (const auto& [name, value] : request.form) p.add("form.append(" + lit(name) + ", " + lit(value) + ");");
        p.add("");
    }
    p.add("const response = await fetch(" + lit(request.url) + ", {");
    p.add("  method: " + lit(request.method) + ",");
    if (!headers.empty()) {
        p.add("  headers: {");
        for (const auto& [name, value] : headers) p.add("    " + lit(name) + ": " + lit(value) + ",");
        p.add("  },");
    }
    if (!request.form.empty()) {
        p.add("  body: form,");
    } else if (request.body) {
        p.add("  body: " + lit(*request.body) + ",");
    }
    // fetch follows redirects unless told otherwise, so the option is written just for commands
    // without -L; with -L the default already matches.
    if (!request.followRedirects) p.add("  redirect: 'manual', // curl doesn't follow redirects without -L");
    p.add("});");
    p.add("console.log(response.status);");
    p.add("console.log(await response.text());");
    if (request.insecure) p.add("// Note: curl -k (skip TLS verification) has no fetch equivalent.");
    appendUntranslated(p, request, "//");
    return p.joined();
}

// The methods for which requests has a function of the same name in lower case. The comparison is
// case-sensitive and relies on parse having put the method in upper case.
bool isPythonShorthand(std::string_view method) {
    static constexpr std::string_view methods[] = {"GET", "POST", "PUT", "PATCH", "DELETE", "HEAD", "OPTIONS"};
    return std::find(std::begin(methods), std::end(methods), method) != std::end(methods);
}

std::string pythonProgram(const CurlRequest& request) {
    const auto lit = singleQuotedLiteral;
    Parts p;
    p.add("import requests");
    p.add("");
    // Arguments are gathered in call order: the URL is positional and must stay first, and
    // everything added later is a keyword argument.
    std::vector<std::string> arguments{lit(request.url)};

    std::vector<HeaderPair> headers = request.headers;
    if (!request.form.empty())
        headers.erase(std::remove_if(headers.begin(), headers.end(), [](const HeaderPair& h) { return isContentType(h.first); }),
                      headers.end());
    if (!headers.empty()) {
        p.add("headers = {");
        for (const auto& [name, value] : headers) p.add("    " + lit(name) + ": " + lit(value) + ",");
        p.add("}");
        arguments.emplace_back("headers=headers");
    }
    if (!request.form.empty()) {
        p.add("files = {");
        // In requests a None file name marks a plain field, and passing it through files= rather
        // than data= is what makes the body multipart, as curl -F does.
        for (const auto& [name, value] : request.form) p.add("    " + lit(name) + ": (None, " + lit(value) + "),");
        p.add("}");
        arguments.emplace_back("files=files");
    } else if (request.body) {
        // data= sends the text as it is; json= would send requests' own
        // serialisation of it.
        p.add("data = " + lit(*request.body));
        arguments.emplace_back("data=data");
    }
    if (sendsBasicCredentials(request)) {
        const std::string& user = *request.user;
        const std::size_t colon = user.find(':');
        const std::string_view name = std::string_view(user).substr(0, colon);
        // The first colon splits, so "ann:a:b" gives the name "ann" and the password "a:b".
        // Without a colon the name is the whole text and the password is empty; this case needs
        // its own branch because npos + 1 wraps to 0 and would repeat the name as password.
        const std::string_view password =
            colon == std::string::npos ? std::string_view() : std::string_view(user).substr(colon + 1);
        arguments.push_back("auth=(" + lit(name) + ", " + lit(password) + ")");
    }
    if (!request.followRedirects) arguments.emplace_back("allow_redirects=False");
    if (request.insecure) arguments.emplace_back("verify=False");

    std::string joined;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        if (k > 0) joined += ", ";
        joined += arguments[k];
    }
    p.add("");
    // GET becomes requests.get(url, …), while a method without a function of its own, such as
    // PURGE, becomes requests.request('PURGE', url, …), where the method comes before the URL.
    if (isPythonShorthand(request.method))
        p.add("response = requests." + Unicode::lowercased(request.method) + "(" + joined + ")");
    else
        p.add("response = requests.request(" + lit(request.method) + ", " + joined + ")");
    p.add("print(response.status_code)");
    p.add("print(response.text)");
    appendUntranslated(p, request, "#");
    return p.joined();
}

}  // namespace

std::string swiftLiteral(std::string_view text) {
    std::string out;
    if (text.find('\n') != std::string_view::npos) {
        const std::string delimiter = rawDelimiter(text);
        out.reserve(text.size() + 2 * delimiter.size() + 8);
        out += delimiter;
        // Swift leaves out the line feed after the opening quotes and the one before the closing
        // quotes, so both can be added without changing the text. The closing quotes stand at the
        // start of their line, so no indentation is stripped from the text either.
        out += "\"\"\"\n";
        out += text;
        out += "\n\"\"\"";
        out += delimiter;
        return out;
    }
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (const char c : text) {
        // char may be signed, and then the bytes of non-ASCII characters would be negative and
        // count as below 0x20. As unsigned values they are 0x80 or more and pass through unchanged
        // as UTF-8.
        const unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default:
                if (u < 0x20) {
                    out += "\\u{";
                    appendHex(out, u, 1);
                    out.push_back('}');
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
    return out;
}

// Shared by the JavaScript and Python writers, so it keeps to escapes that both languages read
// alike. A line feed becomes \n, which keeps the literal on one line.
std::string singleQuotedLiteral(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('\'');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
            case '\t': out += "\\t"; continue;
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\'': out += "\\'"; continue;
            case '\\': out += "\\\\"; continue;
            default: break;
        }
        if (u < 0x20) {
            out += "\\u";
            appendHex(out, u, 4);
        } else if (u == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            // U+2028 and U+2029 end a line in JavaScript source.
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            // The character takes three bytes, E2 80 A8 or E2 80 A9; two are skipped here and the
            // loop's own step skips the third.
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    out.push_back('\'');
    return out;
}

std::string generate(const CurlRequest& request, CurlTarget target) {
    switch (target) {
        case CurlTarget::swift: return swiftProgram(request);
        case CurlTarget::fetch: return fetchProgram(request);
        case CurlTarget::python: return pythonProgram(request);
    }
    // Reached just for a value outside the enumeration. Leaving default out of the switch lets
    // compilers warn when a new target is not handled.
    return swiftProgram(request);
}

TextOutcome run(std::string_view command, CurlTarget target) {
    if (Unicode::isBlank(command)) return TextOutcome::empty();
    const auto request = parse(command);
    if (!request) return TextOutcome::failure(request.error().message);
    return TextOutcome{generate(*request, target)};
}

}  // namespace tinkerdesk::CurlTool
