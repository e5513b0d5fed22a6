# The application opens the web engine as a module the first time a preview
# shows: the program itself must not link it, nor what comes with it.
execute_process(COMMAND readelf -d "${PROGRAM}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "libQt6(WebEngine[A-Za-z]*|Quick[A-Za-z]*|Qml[A-Za-z]*|OpenGL[A-Za-z]*)\\.so" linked "${dynamic}")
if(linked)
  message(FATAL_ERROR "${PROGRAM} links ${linked}")
endif()
