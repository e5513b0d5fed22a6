#pragma once
// libxml2, opened the first time XML is checked or an SVG's embedded
// pictures are measured: no start that does neither loads it. Without the
// library `libxml2().loaded` is false and every function is null.

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include "TinkerdeskKit/Support/OnDemandLibrary.h"

namespace tinkerdesk {

#define TINKERDESK_LIBXML2_FUNCTIONS(X) \
    X(xmlCreateMemoryParserCtxt) \
    X(xmlCtxtGetLastError) \
    X(xmlCtxtUseOptions) \
    X(xmlDocGetRootElement) \
    X(xmlFreeDoc) \
    X(xmlFreeParserCtxt) \
    X(xmlInitParser) \
    X(xmlNodeListGetString) \
    X(xmlParseDocument) \
    X(xmlReadMemory) \
    X(xmlSAX2GetColumnNumber) \
    X(xmlSAX2GetEntity) \
    X(xmlSAX2GetLineNumber) \
    X(xmlStopParser) \
    X(xmlStrlen) \
    X(xmlFree) /* the library's deallocator: a variable holding a function */

struct LibXML2 {
    TINKERDESK_LIBXML2_FUNCTIONS(TINKERDESK_LIBRARY_MEMBER)
    bool loaded = false;

    // What the library handed out, given back to its allocator.
    void free(void* memory) const { (*xmlFree)(memory); }
};

// The library, opened (and its parser initialised) on the first call.
const LibXML2& libxml2();

}  // namespace tinkerdesk
