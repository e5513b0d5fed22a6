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

// What a reading pass tells its handler, in document order, each once the
// construct has been read without fault. Names and texts are as the tree
// would hold them (references resolved, invalid UTF-8 replaced) and are valid
// only during the call.
class DataXMLHandler {
public:
    virtual ~DataXMLHandler() = default;
    // A start tag's name was read; depth is the number of elements open around it.
    virtual void open(std::string_view name, std::int64_t offset, std::size_t depth) = 0;
    virtual void attribute(std::string_view name, std::string_view value) = 0;
    // The start tag ended; "/>" closes the element at once (no close() follows).
    virtual void startTagDone(bool empty) = 0;
    // A run of character data, under the same rule as the tree's text nodes.
    virtual void text(std::string_view text) = 0;
    virtual void cdata(std::string_view text) = 0;
    // The innermost open element's end tag.
    virtual void close() = 0;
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

// Reads a whole document as parseDocument does, telling handler what it
// reads instead of building the tree; throws as parseDocument throws. A large
// document is checked first, so that a fault tells the handler nothing.
void readDocument(std::string_view text, DataXMLHandler& handler, const CancellationToken* token = nullptr,
                  std::span<const std::string_view> keepBlankTextIn = {});

}  // namespace XMLJSONConverter

}  // namespace tinkerdesk
