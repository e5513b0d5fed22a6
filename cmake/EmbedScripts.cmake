# Compiles the JavaScript the script engine ships (its prelude, built-in
# modules and sample scripts, kept as .js files beside the sources) into the
# library, so nothing is read from disk at run time. A change to a .js file
# re-runs this at the next build.

function(tinkerdesk_embed_scripts folder output)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${folder}" "${folder}/*.js")
  list(SORT files)
  set(body "// Generated from the .js files of TinkerdeskKit/Scripts/JavaScript; do not edit.\n")
  string(APPEND body "#include \"TinkerdeskKit/Scripts/EmbeddedScripts.h\"\n\nnamespace tinkerdesk::EmbeddedScripts {\nnamespace {\n")
  set(entries "")
  set(index 0)
  foreach(name ${files})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${folder}/${name}")
    file(READ "${folder}/${name}" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND body "const unsigned char file${index}[] = {${bytes}0};\n")
    string(APPEND entries "    {\"${name}\", {reinterpret_cast<const char*>(file${index}), ${size}}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  string(APPEND body "const Entry entries[] = {\n${entries}};\n}  // namespace\n\n")
  string(APPEND body "std::span<const Entry> all() { return entries; }\n\n")
  string(APPEND body "std::string_view file(std::string_view name) {\n    for (const Entry& e : entries)\n        if (e.name == name) return e.text;\n    return {};\n}\n")
  string(APPEND body "}  // namespace tinkerdesk::EmbeddedScripts\n")
  file(CONFIGURE OUTPUT "${output}" CONTENT "${body}" @ONLY)
endfunction()
