# Registers a GoogleTest program's cases with CTest a suite at a time rather
# than a case at a time: one process runs a whole suite, or a shard of a large
# one. Under the sanitizers a process spends seconds starting (instrumented
# start-up, the fonts, the search indexes a window warms), far longer than
# most cases take, so one process per case made that run three times longer.
#
# Run after the program links:
#   cmake -D TEST_EXECUTABLE=<program> -D TEST_FILE=<tests file to write>
#         -D TEST_ENVIRONMENT=<VAR=value|VAR=value> -D TEST_BATCH=<cases per process>
#         [-D TEST_WEIGHT=<how much longer than an engine case a case takes>]
#         -P GTestBatches.cmake
# The environment is separated by "|" because a custom command's arguments
# cannot carry CMake's ";" lists.

cmake_minimum_required(VERSION 3.25)

foreach(required TEST_EXECUTABLE TEST_FILE TEST_BATCH)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "GTestBatches.cmake needs -D ${required}=…")
  endif()
endforeach()
string(REPLACE "|" ";" environment "${TEST_ENVIRONMENT}")
if(NOT TEST_WEIGHT)
  set(TEST_WEIGHT 1)
endif()

execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}\n${listing_errors}")
endif()

# The listing is a suite's name ending in "." at the start of a line, then its
# cases indented by two spaces; "#" starts a note on the type or parameter.
# The program may print other lines before it (a platform's warnings), which
# neither shape matches.
# Brackets and backslashes (in the notes only: names are identifiers) would
# keep CMake from splitting the list at the line ends.
string(REGEX REPLACE "[][\\;]" "_" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line MATCHES "^([^ ]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(count_${suite} 0)
  elseif(suite AND line MATCHES "^  ([^ ]+)$")
    math(EXPR count_${suite} "${count_${suite}} + 1")
  endif()
endforeach()

set(content "# Written by GTestBatches.cmake after ${TEST_EXECUTABLE} linked.\n")
foreach(suite IN LISTS suites)
  set(cases ${count_${suite}})
  if(cases EQUAL 0)
    continue()
  endif()
  # Sharding applies after the filter, so each shard is a slice of this suite.
  math(EXPR shards "(${cases} + ${TEST_BATCH} - 1) / ${TEST_BATCH}")
  math(EXPR last "${shards} - 1")
  # CTest starts the costliest first; without timings from an earlier run the
  # number of cases a process runs is the best guess, and it keeps the large
  # suites from starting last and running alone.
  math(EXPR cost "(${cases} + ${shards} - 1) / ${shards} * ${TEST_WEIGHT}")
  foreach(index RANGE ${last})
    if(shards EQUAL 1)
      set(name "${suite}")
      set(shard_environment "")
    else()
      math(EXPR shown "${index} + 1")
      set(name "${suite} (${shown} of ${shards})")
      set(shard_environment "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endif()
    # The quoted list stays a list: one variable an element.
    set(test_environment ${environment} ${shard_environment})
    string(APPEND content
      "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT \"${test_environment}\" COST ${cost})\n")
  endforeach()
endforeach()
file(WRITE "${TEST_FILE}" "${content}")
