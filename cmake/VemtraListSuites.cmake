# Writes one CTest test per test suite of a GoogleTest program (vemtra_gtest in
# VemtraTargets.cmake): run after each build of the program with PROGRAM, NAME,
# WORKING_DIRECTORY and OUTPUT. A program that cannot list its tests fails the build.
execute_process(COMMAND ${PROGRAM} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE result
                WORKING_DIRECTORY ${WORKING_DIRECTORY})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result})")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(tests "")
set(text "")
foreach(line IN LISTS lines)
  # A suite's line: its name and a dot, then perhaps a comment ("  # TypeParam = ...").
  if(line MATCHES "^([^ #]+)\\.( .*)?$")
    set(suite ${CMAKE_MATCH_1})
    set(test "${NAME}:${suite}")
    list(APPEND tests "${test}")
    string(APPEND text "add_test(\"${test}\" \"${PROGRAM}\" \"--gtest_filter=${suite}.*\")\n"
                       "set_tests_properties(\"${test}\" PROPERTIES WORKING_DIRECTORY \"${WORKING_DIRECTORY}\")\n")
  endif()
endforeach()
if(NOT tests)
  message(FATAL_ERROR "${PROGRAM} lists no test suite")
endif()
string(APPEND text "set(${NAME}_TESTS \"${tests}\")\n")
file(WRITE ${OUTPUT} "${text}")
