# A module of our own that a program opens the first time a feature needs
# it (TinkerdeskKit/Support/OnDemandLibrary.h), so what it links is never
# loaded by a start that does not use the feature. It sits where it is
# installed, <prefix>/libexec/tinkerdesk/, in the build tree too. The source
# `opener` of the target `user` learns its file name, installed place and
# built place as the definitions <PREFIX>_MODULE_NAME, _INSTALLED and _BUILT
# (that file alone, so the target's other files compile as before).
function(tinkerdesk_on_demand_module target file_stem user opener prefix)
  add_library(${target} MODULE ${ARGN})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${file_stem} PREFIX lib
    LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/libexec/tinkerdesk"
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
  install(TARGETS ${target} LIBRARY DESTINATION libexec/tinkerdesk)
  add_dependencies(${user} ${target})
  set(file "lib${file_stem}.so")
  set_property(SOURCE "${opener}" APPEND PROPERTY COMPILE_DEFINITIONS
    ${prefix}_MODULE_NAME="${file}"
    ${prefix}_MODULE_INSTALLED="${CMAKE_INSTALL_PREFIX}/libexec/tinkerdesk/${file}"
    ${prefix}_MODULE_BUILT="$<TARGET_FILE:${target}>")
endfunction()

# A C library the program opens by its soname the first time a feature
# needs it: the soname of the one found at build time (found by `name`, as
# -l<name> would) reaches the source `opener` as the definition `definition`.
function(tinkerdesk_on_demand_soname opener definition name)
  find_library(TINKERDESK_SONAME_OF_${name} NAMES ${name} REQUIRED)
  execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${TINKERDESK_SONAME_OF_${name}}"
    OUTPUT_VARIABLE dump RESULT_VARIABLE failed ERROR_QUIET)
  if(failed OR NOT dump MATCHES "SONAME +([^ \n]+)")
    message(FATAL_ERROR "No soname read from ${TINKERDESK_SONAME_OF_${name}}")
  endif()
  set_property(SOURCE "${opener}" APPEND PROPERTY COMPILE_DEFINITIONS ${definition}="${CMAKE_MATCH_1}")
endfunction()
