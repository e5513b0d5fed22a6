/*
 * Turns a path into the text of an autostart entry, and such a text back into fields and
 * arguments. Writing applies two layers in a fixed order, as make does: quoteExecArgument first,
 * then escapeString over its result. Reading takes them off in reverse: read undoes the string
 * escapes, and execArguments then takes the quotes and doubled percents off the exec field.
 * Swapping the layers on one side alone would break the round trip for a path holding a backslash
 * or a dollar sign. No state is kept between calls.
 */
#include "TinkerdeskKit/Platform/AutostartEntry.h"

#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk::AutostartEntry {

namespace {

// Any other text, such as an empty value or "True" with a capital, comes back unset, which
// startsAtLogin does not count as switching the entry off.
std::optional<bool> boolean(std::string_view value) {
    value = ASCII::trimmedEnd(value, ASCII::whitespace);
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    return std::nullopt;
}

std::string unescaped(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has nothing to escape and is kept; the same test keeps
        // value[i + 1] below within bounds.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[i + 1]) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        // Not an escape: kept as written.
        default: out += value[i]; continue;
        }
        // Reached only after a known escape, to step over its letter. An unknown one such as \q
        // has already gone on to the next round, where the q is read as an ordinary character.
        ++i;
    }
    return out;
}

// The percent sign is not listed because quoteExecArgument doubles it whether or not it quotes.
// The cast matters where char is signed: a UTF-8 byte above 0x7F would be negative there and pass
// for a control character.
bool isReserved(char c) {
    switch (c) {
    case ' ': case '\t': case '\n': case '\r': case '"': case '\'': case '\\': case '>': case '<': case '~':
    case '|': case '&': case ';': case '$': case '*': case '?': case '#': case '(': case ')': case '`':
        return true;
    // Not reserved, but a control character would be taken for the space
    // around the equals sign: quoted too, as any argument may be.
    default: return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    }
}

bool isWordBreak(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Pairs are taken from the left, so %%u gives %u. A single % stays as written, which leaves a
// field code such as %u unexpanded in the argument.
std::string withPercentsRead(std::string_view word) {
    std::string out;
    out.reserve(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        out += word[i];
        if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == '%') ++i;
    }
    return out;
}

}  // namespace

std::filesystem::path location(std::string_view configHome, std::string_view home) {
    std::filesystem::path base;
    if (!configHome.empty() && configHome.front() == '/') base = std::filesystem::path(configHome);
    else base = std::filesystem::path(home) / ".config";
    return base / "autostart" / fileName;
}

Fields read(std::string_view text) {
    Fields fields;
    bool inMain = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The line is cut off before any continue below, so each round shortens the text and the
        // loop ends. A last line without a newline takes all that is left.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        line = ASCII::trimmedStart(line, ASCII::whitespace);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            const std::string_view header = ASCII::trimmedEnd(line, ASCII::whitespace);
            // A header without its closing bracket is passed over and leaves the current group as
            // it was.
            if (header.back() == ']' && header.size() >= 2) {
                inMain = header == "[Desktop Entry]";
                fields.hasMainGroup = fields.hasMainGroup || inMain;
            }
            continue;
        }
        if (!inMain) continue;
        // The first equals sign splits the line, so a value may hold more of them, as in Exec=env
        // A=1 app.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = ASCII::trimmedEnd(line.substr(0, equals), ASCII::whitespace);
        std::string_view value = ASCII::trimmedStart(line.substr(equals + 1), ASCII::whitespace);
        // A file written on another system may end its lines with CR LF.
        if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
        // Keys are compared whole, so a localised one such as Name[de] does not replace the plain
        // Name.
        if (key == "Type") fields.type = unescaped(value);
        else if (key == "Name") fields.name = unescaped(value);
        else if (key == "Exec") fields.exec = unescaped(value);
        else if (key == "Hidden") fields.hidden = boolean(value);
        else if (key == "X-GNOME-Autostart-enabled") fields.gnomeAutostartEnabled = boolean(value);
    }
    return fields;
}

bool startsAtLogin(const Fields& fields) {
    // An unset optional differs from both true and false, so a missing key never stops the start.
    return fields.hidden != true && fields.gnomeAutostartEnabled != false;
}

std::string quoteExecArgument(std::string_view argument) {
    bool quote = argument.empty();
    std::string percents;
    percents.reserve(argument.size());
    for (const char c : argument) {
        quote = quote || isReserved(c);
        percents += c;
        if (c == '%') percents += '%';
    }
    if (!quote) return percents;
    std::string out = "\"";
    // The backslashes go in on a second pass, once it is known that quotes are needed: /opt/a$b
    // becomes "/opt/a\$b", and escapeString later doubles that backslash.
    for (const char c : percents) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string escapeString(std::string_view value) {
    std::string out;
    out.reserve(value.size() + 8);
    for (std::size_t i = 0; i < value.size(); ++i) {
        switch (const char c = value[i]) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        // Spaces after the equals sign are not part of the value.
        case ' ': out += i == 0 ? "\\s" : " "; break;
        default: out += c;
        }
    }
    return out;
}

// An empty or blank text gives an empty list, which is a success and not the refusal that nothing
// stands for.
std::optional<std::vector<std::string>> execArguments(std::string_view exec) {
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (true) {
        while (i < exec.size() && isWordBreak(exec[i])) ++i;
        if (i == exec.size()) break;
        std::string word;
        if (exec[i] == '"') {
            ++i;
            bool closed = false;
            while (i < exec.size()) {
                const char c = exec[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Inside quotes a backslash counts only before one of these four characters;
                // before any other it is kept and the next character is read normally.
                if (c == '\\' && i < exec.size()) {
                    const char next = exec[i];
                    if (next == '"' || next == '`' || next == '$' || next == '\\') {
                        word += next;
                        ++i;
                        continue;
                    }
                }
                word += c;
            }
            // Quotes hold a whole argument, so the closing one ends it.
            if (!closed || (i < exec.size() && !isWordBreak(exec[i]))) return std::nullopt;
        } else {
            while (i < exec.size() && !isWordBreak(exec[i])) {
                if (exec[i] == '"') return std::nullopt;
                word += exec[i++];
            }
        }
        // Pushed even when the word is empty, so that "" counts as an argument.
        arguments.push_back(withPercentsRead(word));
    }
    return arguments;
}

std::string make(std::string_view executable) {
    std::string text = "[Desktop Entry]\nType=Application\nName=Tinkerdesk\nExec=";
    text += escapeString(quoteExecArgument(executable));
    text += "\nX-GNOME-Autostart-enabled=true\n";
    return text;
}

}  // namespace tinkerdesk::AutostartEntry
