#pragma once
// Ready-made inputs that the screens load when the user asks for a sample, so
// every tool can show a meaningful result at once. sample(Tool) in Tool.h
// hands them out; the longer texts live here.

#include <string_view>

namespace tinkerdesk {

namespace ToolSamples {

// An HS256 token whose claims ("sub", "name", "admin", "iat" 1 January 2026,
// "exp" 1 January 2027, UTC) the JWT decoder shows.
std::string_view jwt();
// A pretty-printed bookstore: four books (two with an ISBN) and a bicycle.
std::string_view bookstore();
// A small deployment configuration: comment, scalars, a flow list, a map
// and a list of maps.
std::string_view yaml();
// One self-signed PEM certificate of a test organisation in London.
std::string_view certificate();
// A 16 × 16 PNG as a data URI.
std::string_view pngDataURI();
// A sentence about the product, gzip-compressed and Base64-encoded; made by
// the gzip tool once, on first use.
std::string_view gzipBase64();

}  // namespace ToolSamples

// An HTML page with a remote image, to show that the preview blocks it.
std::string_view htmlPreviewSample();
// One HTML label with an inline style, the kind of markup JSX conversion rewrites.
std::string_view markupToCodeSample();
// A small JSON object for the structural comparison.
std::string_view jsonPatchSample();

}  // namespace tinkerdesk
