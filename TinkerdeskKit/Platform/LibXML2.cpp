/*
 * Fills the function table on the first call and keeps the outcome, failure included; the parser
 * is initialised only after a successful lookup.
 */
#include "TinkerdeskKit/Platform/LibXML2.h"

namespace tinkerdesk {

const LibXML2& libxml2() {
    static const LibXML2 library = [] {
        LibXML2 l;
        l.loaded = OnDemandLibrary::lookUpAll(OnDemandLibrary::open({TINKERDESK_LIBXML2_SONAME}), [&](auto lookUp) {
            TINKERDESK_LIBXML2_FUNCTIONS(TINKERDESK_LIBRARY_LOOKUP)
        });
        if (l.loaded) l.xmlInitParser();
        return l;
    }();
    return library;
}

}  // namespace tinkerdesk
