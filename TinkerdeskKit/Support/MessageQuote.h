#pragma once
// Input quoted inside a message. A message names what it stumbled on, but a
// 2 MB word must not come back as a 2 MB message, a pasted token must not be
// echoed whole, and a NUL or an escape byte must not reach a terminal: every
// engine quotes input through excerpt, and whatever writes a message out to
// a terminal passes it through escapedControls.

#include <cstddef>
#include <string>
#include <string_view>

namespace tinkerdesk::MessageQuote {

// The most characters (Unicode scalars) of input a message quotes.
inline constexpr std::size_t mostCharacters = 60;

// At most mostCharacters scalars of text, then "…" when it was longer; cut
// between scalars, never inside one. A credential (a token with a published
// prefix such as "ghp_") is cut a few characters after its prefix, however
// short it is. Control and format characters are written as
// escapes (see escapedControls), malformed UTF-8 as U+FFFD. Reads no more of
// text than it quotes, so quoting a long input costs nothing.
std::string excerpt(std::string_view text);

// The same for UTF-16 text: never cut between the halves of a surrogate
// pair; a lone surrogate is written as U+FFFD. The result is UTF-8.
std::string excerpt(std::u16string_view text);

// text with every control character (C0, DEL, C1 — line breaks and tabs
// too, since a message is one line) and every format character (Cf: the
// bidi controls, zero-width characters) written as "U+0000"-style escapes and
// malformed UTF-8 as U+FFFD; everything else is kept byte for byte.
std::string escapedControls(std::string_view text);

}  // namespace tinkerdesk::MessageQuote
