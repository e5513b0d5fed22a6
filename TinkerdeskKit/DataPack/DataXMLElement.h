#pragma once
// The element tree of the Data pack's own XML reader: a small, strict,
// non-validating and namespace-unaware reader (names are kept as written,
// prefix and colon included; comments, processing instructions and document
// type declarations are skipped; only the five predefined entities and
// numeric references are resolved). The XML property-list reader walks this
// tree; XML → JSON runs the same reader but maps the document as it is read
// (XMLJSONConverter::documentValue), to the same JSON as mapping the tree.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

struct DataXMLElement;

struct DataXMLAttribute {
    std::string name;
    std::string value;  // references resolved
    friend bool operator==(const DataXMLAttribute&, const DataXMLAttribute&) = default;
};

// A child of an element: another element, or a run of character data (cdata
// false) or one CDATA section (cdata true). Text runs are never whitespace
// only (unless the reader was asked to keep them) and are never merged across
// comments or CDATA sections; a CDATA node may be empty.
struct DataXMLNode {
    std::unique_ptr<DataXMLElement> element;  // set for an element child
    std::string text;                         // the text of a text child
    bool cdata = false;

    bool isElement() const noexcept { return element != nullptr; }
    bool isText() const noexcept { return element == nullptr; }
};

struct DataXMLElement {
    std::string name;  // as written ("ns:item")
    std::vector<DataXMLAttribute> attributes;  // document order, names unique
    std::vector<DataXMLNode> children;         // document order
    std::int64_t offset = 0;                   // byte offset of the opening "<" (a byte-order mark counted)

    // The element children in order; text nodes are skipped.
    std::vector<const DataXMLElement*> elementChildren() const;
};

namespace XMLJSONConverter {

// Limit of open elements while reading.
inline constexpr std::int64_t maxOpenElements = 200;

// Reads a whole document and returns its root element. Throws SourceError at
// the first malformed construct (located by line and column), or
// DataPackCancelled when the token reports cancellation (polled every 4096
// steps, a step being one run of text or one markup construct). Text runs of
// white space only are dropped, except directly inside the elements named in
// keepBlankTextIn, whose text is a value white space included (a property
// list's <string> and <key>).
std::unique_ptr<DataXMLElement> parseDocument(std::string_view text, const CancellationToken* token = nullptr,
                                              std::span<const std::string_view> keepBlankTextIn = {});

}  // namespace XMLJSONConverter

}  // namespace tinkerdesk
