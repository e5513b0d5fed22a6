#pragma once
// The longer sample inputs of the text pack tools. Each text is built to show
// what its tool does at a glance, so the shapes matter more than the words:
// the comments say what each text must keep holding when it is edited.

#include <string_view>

namespace tinkerdesk {

namespace TextPackSamples {

// Two paragraphs of English prose split by a blank line: six sentences (four
// ending in a full stop, one question, one exclamation), one em dash and a
// proper name that recurs. The word counter and word frequency sample.
std::string_view essay();
// Three lines: two with British spellings the sample rules change (one word
// also inside a hyphenated compound) and a contact line with two addresses at
// reserved example domains.
std::string_view findReplaceInput();
// The rules that go with findReplaceInput, one per line: three plain
// British-to-American replacements and a /regex/ rule that keeps each
// address's mailbox by a capture group and replaces its domain.
std::string_view findReplaceRules();
// Leading and trailing spaces, runs of spaces, three line breaks in a row, a
// line indented with two tabs, a zero-width space, curly double quotes, an em
// dash, an ellipsis followed by spaces and trailing blank lines.
std::string_view messyWhitespace();
// Six log lines of date, time, a level padded to one width and a message;
// two of them are errors.
std::string_view logLines();
// One line mixing accented letters, an emoji with a skin-tone modifier, an
// HTML bold pair, an ampersand, curly quotes, an em dash, a percent sign, an
// ellipsis and a second emoji.
std::string_view stripSample();
// A paragraph longer than any wrap column, a blank line and a two-item "- "
// list whose first item wraps under its own text.
std::string_view wrapSample();

}  // namespace TextPackSamples

}  // namespace tinkerdesk
