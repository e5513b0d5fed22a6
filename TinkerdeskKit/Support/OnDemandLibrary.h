#pragma once
// What the layers open the first time a feature needs it rather than link,
// so a start that never uses the feature never loads the library and what
// it pulls in: a C library by its soname with a table of the functions
// called, and a module of our own (a C++ library linked against one) by the
// table its entry point hands back.
//
// A C library's table is spelled with an X-macro list of its functions:
//
//     #define FOO_FUNCTIONS(X) X(foo_open) X(foo_close)
//     TINKERDESK_ON_DEMAND_LIBRARY(FooLibrary, libfoo, FOO_FUNCTIONS, TINKERDESK_FOO_SONAME)
//     … if (libfoo().loaded) libfoo().foo_open(…);
//
// Handles stay open for the process's life: the functions looked up are
// kept in tables that live as long.

#include <dlfcn.h>

#include <filesystem>
#include <initializer_list>
#include <type_traits>
#include <vector>

#define TINKERDESK_LIBRARY_MEMBER(name) decltype(&::name) name = nullptr;
#define TINKERDESK_LIBRARY_LOOKUP(name) lookUp(l.name, #name);

// The usual case in one line: a table type of the functions LIST names, and
// a function `accessor` answering it, which opens the first of the sonames
// (the remaining arguments; the build hands each opener the soname of the
// library it found, cmake/OnDemandModule.cmake) on its first call.
#define TINKERDESK_ON_DEMAND_LIBRARY(Type, accessor, LIST, ...)                                         \
    struct Type {                                                                                        \
        LIST(TINKERDESK_LIBRARY_MEMBER)                                                                  \
        bool loaded = false;                                                                             \
    };                                                                                                   \
    const Type& accessor() {                                                                             \
        static const Type library = [] {                                                                 \
            Type l;                                                                                      \
            l.loaded = ::tinkerdesk::OnDemandLibrary::lookUpAll(::tinkerdesk::OnDemandLibrary::open({__VA_ARGS__}), \
                                                                [&](auto lookUp) { LIST(TINKERDESK_LIBRARY_LOOKUP) }); \
            return l;                                                                                    \
        }();                                                                                             \
        return library;                                                                                  \
    }

namespace tinkerdesk::OnDemandLibrary {

// The first of the sonames that opens, or null.
inline void* open(std::initializer_list<const char*> sonames) {
    for (const char* soname : sonames)
        if (void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL)) return handle;
    return nullptr;
}

// Calls body with a look-up that fills a table's slot by name from handle
// (and the libraries it needs); true when every slot it was handed is filled.
template <class Body>
bool lookUpAll(void* handle, Body body) {
    if (handle == nullptr) return false;
    bool all = true;
    body([&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(::dlsym(handle, name));
        all = all && slot != nullptr;
    });
    return all;
}

// The table of the first module among places whose entry (named entryName,
// taking no argument) answers one of this version and size; null when none
// does. Table starts with `version` and `size` members.
template <class Table>
const Table* openModule(const std::vector<std::filesystem::path>& places, const char* entryName, int version) {
    for (const std::filesystem::path& place : places) {
        void* handle = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) continue;
        using Entry = const Table*();
        const auto entry = reinterpret_cast<Entry*>(::dlsym(handle, entryName));
        const Table* table = entry != nullptr ? entry() : nullptr;
        if (table != nullptr && table->version == version && table->size == sizeof(Table)) return table;
        ::dlclose(handle);
    }
    return nullptr;
}

}  // namespace tinkerdesk::OnDemandLibrary
