# Flags for the demo's own code and its tests. Asset tools do not use this: they run
# once at build time and need no sanitizer.
# -Wformat-security as Debian's package build makes it an error: a format that is not a
# literal and takes no arguments.
function(vemtra_product_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wformat-security)
  # Debug and sanitizer builds check OpenGL errors and matrix stacks after every frame.
  target_compile_definitions(${target} PRIVATE $<$<OR:$<CONFIG:Debug>,$<BOOL:${VEMTRA_SANITIZE}>>:VEMTRA_FRAME_CHECK>)
  if(VEMTRA_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(VEMTRA_FUZZ)
    # Coverage counters for libFuzzer; the fuzz targets link its driver.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# Flags for build-time tools.
function(vemtra_tool_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wformat-security -O2)
endfunction()

# Registers a GoogleTest program with CTest. By default each of its test suites is a
# test of its own, so that `ctest -j` spreads them, while the cases of one suite still
# share what the suite makes once; the suites are read from the program after each build
# of it (cmake/VemtraListSuites.cmake). WHOLE keeps the program one test (its suites
# share one run of the demo). Programs labelled unit or gl join vemtra_unit_and_gl_tests,
# all that the sanitizer build compiles. A cross build, whose programs do not run here,
# and the sanitizer build's GL programs are registered whole.
#   vemtra_gtest(target [WHOLE] [WORKING_DIRECTORY dir] LABELS label...
#                [ENVIRONMENT VAR=value...] [PROPERTIES name value...])
set(VEMTRA_LIST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/VemtraListSuites.cmake)
function(vemtra_gtest target)
  cmake_parse_arguments(arg "WHOLE" "WORKING_DIRECTORY" "LABELS;ENVIRONMENT;PROPERTIES" ${ARGN})
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  if("unit" IN_LIST arg_LABELS OR "gl" IN_LIST arg_LABELS)
    set_property(GLOBAL APPEND PROPERTY VEMTRA_UNIT_AND_GL_TEST_TARGETS ${target})
  endif()
  # Under LeakSanitizer a short GL program can end while the driver's rasteriser
  # threads still start or stop, and the leak check's tracer then crashes: the
  # sanitizer build runs its GL programs whole, as long runs.
  if(VEMTRA_SANITIZE AND "gl" IN_LIST arg_LABELS)
    set(arg_WHOLE TRUE)
  endif()
  if(arg_WHOLE OR CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
    set_tests_properties(${target} PROPERTIES LABELS "${arg_LABELS}" ${arg_PROPERTIES})
    if(arg_ENVIRONMENT)
      set_tests_properties(${target} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
    endif()
    return()
  endif()
  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${target}> -D NAME=${target}
            -D WORKING_DIRECTORY=${arg_WORKING_DIRECTORY} -D OUTPUT=${suites_file}
            -P ${VEMTRA_LIST_SUITES_SCRIPT}
    BYPRODUCTS ${suites_file} VERBATIM)
  # The properties as CTest reads them; a program not built is one failing test.
  set(properties " LABELS \"${arg_LABELS}\"")
  if(arg_ENVIRONMENT)
    string(APPEND properties " ENVIRONMENT \"${arg_ENVIRONMENT}\"")
  endif()
  foreach(item IN LISTS arg_PROPERTIES)
    string(APPEND properties " \"${item}\"")
  endforeach()
  file(WRITE ${include_file}
    "if(EXISTS \"${suites_file}\")\n"
    "  include(\"${suites_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "  set(${target}_TESTS ${target}_NOT_BUILT)\n"
    "endif()\n"
    "set_tests_properties(\${${target}_TESTS} PROPERTIES${properties})\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
