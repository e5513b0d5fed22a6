# Compiles the long licence texts into the library: the stewards' published
# files as Debian's base-files package ships them (it is on every Debian
# system), so the library needs no file at run time and every machine builds
# the same texts. Apache's final line feed is dropped: the engine adds the
# line break after its filled-in copyright line itself.

set(TINKERDESK_LICENSE_FOLDER "/usr/share/common-licenses" CACHE PATH "Where the published licence texts are read from")

function(tinkerdesk_embed_licenses output)
  set(names GPL-3 LGPL-3 MPL-2.0 Apache-2.0 CC0-1.0)
  set(symbols gpl3 lgpl3 mpl2 apache2 cc0)
  set(body "// Generated at configure time from ${TINKERDESK_LICENSE_FOLDER}; do not edit.\n")
  string(APPEND body "#include <string_view>\n\nnamespace tinkerdesk::LicenseGenData {\n")
  foreach(name symbol IN ZIP_LISTS names symbols)
    set(file "${TINKERDESK_LICENSE_FOLDER}/${name}")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "The licence text ${file} is missing (Debian's base-files package provides it)")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    file(READ "${file}" hex HEX)
    if(symbol STREQUAL "apache2")
      string(REGEX REPLACE "0a$" "" hex "${hex}")
    endif()
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND body "namespace {\nconst unsigned char ${symbol}Bytes[] = {${bytes}};\n}\n")
    string(APPEND body "std::string_view ${symbol}() { return {reinterpret_cast<const char*>(${symbol}Bytes), ${size}}; }\n")
  endforeach()
  string(APPEND body "}  // namespace tinkerdesk::LicenseGenData\n")
  file(CONFIGURE OUTPUT "${output}" CONTENT "${body}" @ONLY)
endfunction()
