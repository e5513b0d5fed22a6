/*
 * Parses a document with libxml2 for its events alone and gives the first failure found.
 * firstError keeps a Collector on its stack and hangs it on the parser context's _private pointer,
 * where the callbacks find it again to record the first error, add up entity text and note
 * external entity names. When the parse returns, firstError weighs the context's wellFormed flag
 * against what was collected.
 */
#include "TinkerdeskKit/Platform/XMLReader.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "TinkerdeskKit/Platform/LibXML2.h"

namespace tinkerdesk::XMLReader {

namespace {

struct Collector {
    std::optional<ParseFailure> first;
    std::string firstEntityName;  // the name an undeclared-entity error names
    // The outer parser, which is not the callback's user data while an entity's own text is being
    // read.
    xmlParserCtxtPtr document = nullptr;
    std::size_t expanded = 0;
    std::size_t expansionLimit = 0;
    bool overLimit = false;
    std::set<std::string, std::less<>> externalEntities;
};

// Null when there is no context or nothing is attached to it, so a callback must test the result.
Collector* collectorOf(void* userData) {
    auto* context = static_cast<xmlParserCtxtPtr>(userData);
    return context ? static_cast<Collector*>(context->_private) : nullptr;
}

bool isUndeclaredEntity(int code) { return code == XML_ERR_UNDECLARED_ENTITY || code == XML_WAR_UNDECLARED_ENTITY; }

// libxml2 hands structured errors the parser context as user data.
void structuredError(void* userData, xmlErrorPtr error) {
    auto* collector = collectorOf(userData);
    if (!collector || collector->first || collector->overLimit || !error) return;
    // Namespace findings are warnings here: namespaces are not processed.
    if (error->domain == XML_FROM_NAMESPACE || error->level < XML_ERR_ERROR) return;
    collector->first = ParseFailure{FailureKind::parser, error->code, error->line, error->int2};
    // The name is copied because it is compared only after the parse, when the error's own string
    // may be gone.
    if (isUndeclaredEntity(error->code) && error->str1) collector->firstEntityName = reinterpret_cast<const char*>(error->str1);
}

// The entity's text is parsed once more for every reference (nothing keeps
// a parsed copy without a tree), so each reference spends its length.
xmlEntityPtr countedEntity(void* userData, const xmlChar* name) {
    xmlEntityPtr entity = libxml2().xmlSAX2GetEntity(userData, name);
    auto* collector = collectorOf(userData);
    if (!entity || !collector || collector->overLimit || entity->etype == XML_INTERNAL_PREDEFINED_ENTITY) return entity;
    // Added before the test, so the reference that crosses the limit is refused and one that lands
    // exactly on it passes.
    collector->expanded += entity->content ? static_cast<std::size_t>(libxml2().xmlStrlen(entity->content)) : 0;
    if (collector->expanded <= collector->expansionLimit) return entity;
    // From here on references are no longer counted, and structuredError ignores whatever the stop
    // itself raises.
    collector->overLimit = true;
    xmlParserCtxtPtr document = collector->document;
    if (!collector->first)
        collector->first = ParseFailure{FailureKind::expansionLimit, 0, libxml2().xmlSAX2GetLineNumber(document),
                                        libxml2().xmlSAX2GetColumnNumber(document)};
    // A reference inside an entity is read by a parser of its own.
    auto* reading = static_cast<xmlParserCtxtPtr>(userData);
    // Both parsers have to stop: ending only the inner one would leave the document's own parse
    // running.
    if (reading != document) libxml2().xmlStopParser(reading);
    libxml2().xmlStopParser(document);
    return nullptr;
}

// Only the names of external general entities are kept: internal ones are
// declared by libxml2 itself when no tree is built.
void entityDeclaration(void* userData, const xmlChar* name, int type, const xmlChar*, const xmlChar*, xmlChar*) {
    auto* collector = collectorOf(userData);
    if (!collector || !name) return;
    if (type == XML_EXTERNAL_GENERAL_PARSED_ENTITY || type == XML_EXTERNAL_GENERAL_UNPARSED_ENTITY)
        collector->externalEntities.emplace(reinterpret_cast<const char*>(name));
}

// Unparsed entities arrive through a callback of their own; forwarding them puts both sorts of
// external name in one set.
void unparsedEntityDeclaration(void* userData, const xmlChar* name, const xmlChar*, const xmlChar*, const xmlChar*) {
    entityDeclaration(userData, name, XML_EXTERNAL_GENERAL_UNPARSED_ENTITY, nullptr, nullptr, nullptr);
}

struct ContextDeleter {
    void operator()(xmlParserCtxtPtr context) const noexcept { libxml2().xmlFreeParserCtxt(context); }
};

}  // namespace

std::optional<ParseFailure> firstError(std::string_view utf8) {
    // libxml2 takes the length as an int, so longer input is refused before the cast below could
    // change it.
    if (utf8.size() > static_cast<std::size_t>(INT_MAX) || !libxml2().loaded)
        return ParseFailure{FailureKind::parser, 0, 1, 1};
    std::unique_ptr<xmlParserCtxt, ContextDeleter> context(
        libxml2().xmlCreateMemoryParserCtxt(utf8.data(), static_cast<int>(utf8.size())));
    if (!context) return ParseFailure{FailureKind::parser, 0, 1, 1};
    Collector collector;
    collector.document = context.get();
    // A 50,000-byte document gets the floor of 1,000,000 bytes; one of 2,000,000 bytes gets
    // 20,000,000.
    collector.expansionLimit = std::max(utf8.size() * expansionMultiple, expansionFloorBytes);
    context->_private = &collector;
    // The callbacks receive userData and cast it back to a parser context, so it has to point at
    // the context itself.
    context->userData = context.get();
    // Events only: no callbacks, so no tree is built; errors come to us.
    xmlSAXHandlerPtr sax = context->sax;
    // libxml2 calls serror only on a handler carrying its SAX2 mark, so the mark is saved across
    // the reset.
    const unsigned int magic = sax->initialized;
    *sax = xmlSAXHandler{};
    sax->initialized = magic;
    sax->serror = structuredError;
    sax->getEntity = countedEntity;
    sax->entityDecl = entityDeclaration;
    sax->unparsedEntityDecl = unparsedEntityDeclaration;
    libxml2().xmlCtxtUseOptions(context.get(), XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    libxml2().xmlParseDocument(context.get());
    // Freeing a parser context does not free its document, so one made along the way is released
    // here.
    if (context->myDoc) {
        libxml2().xmlFreeDoc(context->myDoc);
        context->myDoc = nullptr;
    }
    if (context->wellFormed && !collector.first) return std::nullopt;
    if (collector.first) {
        // An external entity is not known to the parser, so a reference to it is reported as
        // undeclared; the collected names tell it from a truly undeclared one.
        if (collector.first->kind == FailureKind::parser && isUndeclaredEntity(collector.first->code) &&
            collector.externalEntities.contains(collector.firstEntityName))
            collector.first->kind = FailureKind::externalEntity;
        return collector.first;
    }
    // Reached when the parser gave up but structuredError kept nothing; the context's last error
    // is the next best source, then its bare position.
    const xmlError* last = libxml2().xmlCtxtGetLastError(context.get());
    if (last && last->code != 0) return ParseFailure{FailureKind::parser, last->code, last->line, last->int2};
    return ParseFailure{FailureKind::parser, 0, libxml2().xmlSAX2GetLineNumber(context.get()),
                        libxml2().xmlSAX2GetColumnNumber(context.get())};
}

}  // namespace tinkerdesk::XMLReader
