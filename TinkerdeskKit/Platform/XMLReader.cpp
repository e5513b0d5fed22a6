#include "TinkerdeskKit/Platform/XMLReader.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <memory>

namespace tinkerdesk::XMLReader {

namespace {

struct Collector {
    std::optional<ParseFailure> first;
};

// libxml2 hands structured errors the parser context as user data.
void structuredError(void* userData, xmlErrorPtr error) {
    auto* context = static_cast<xmlParserCtxtPtr>(userData);
    auto* collector = context ? static_cast<Collector*>(context->_private) : nullptr;
    if (!collector || collector->first || !error) return;
    // Namespace findings are warnings here: namespaces are not processed.
    if (error->domain == XML_FROM_NAMESPACE || error->level < XML_ERR_ERROR) return;
    collector->first = ParseFailure{error->code, error->line, error->int2};
}

struct ContextDeleter {
    void operator()(xmlParserCtxtPtr context) const noexcept { xmlFreeParserCtxt(context); }
};

}  // namespace

std::optional<ParseFailure> firstError(std::string_view utf8) {
    if (utf8.size() > static_cast<std::size_t>(INT_MAX)) return ParseFailure{0, 1, 1};
    std::unique_ptr<xmlParserCtxt, ContextDeleter> context(
        xmlCreateMemoryParserCtxt(utf8.data(), static_cast<int>(utf8.size())));
    if (!context) return ParseFailure{0, 1, 1};
    Collector collector;
    context->_private = &collector;
    context->userData = context.get();
    // Events only: no callbacks, so no tree is built; errors come to us.
    xmlSAXHandlerPtr sax = context->sax;
    const unsigned int magic = sax->initialized;
    *sax = xmlSAXHandler{};
    sax->initialized = magic;
    sax->serror = structuredError;
    xmlCtxtUseOptions(context.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlParseDocument(context.get());
    if (context->myDoc) {
        xmlFreeDoc(context->myDoc);
        context->myDoc = nullptr;
    }
    if (context->wellFormed && !collector.first) return std::nullopt;
    if (collector.first) return collector.first;
    const xmlError* last = xmlCtxtGetLastError(context.get());
    if (last && last->code != 0) return ParseFailure{last->code, last->line, last->int2};
    return ParseFailure{0, xmlSAX2GetLineNumber(context.get()), xmlSAX2GetColumnNumber(context.get())};
}

}  // namespace tinkerdesk::XMLReader
