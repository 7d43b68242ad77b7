# Helpers shared by every folder of the tree.

# bw_library(NAME DIR [DEPS ...]): a static library of every source under DIR.
# New files are picked up without editing CMake, so parallel work on separate
# folders never touches one list.
function(bw_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${dir}/*.h)
  if(srcs)
    add_library(${name} STATIC ${srcs} ${hdrs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# bw_test_unity(TARGET): compile a test program's sources a few to a unit.
# A test file is small beside the GoogleTest and framework headers it pulls
# in, and the sanitized code emitted for their inline functions is most of
# each unit's time; a batch parses and emits those once. A file that cannot
# share a unit (a helper named as in another file) sets the source property
# SKIP_UNITY_BUILD_INCLUSION.
function(bw_test_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
  # A fixture in an anonymous namespace is fine in its own file; in a batch
  # that file is an include, and GCC would warn about every test of it.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# bw_test(NAME LABEL label SOURCES ... [LIBS ...] [SHARDS n]): a GoogleTest
# program whose tests carry the area label, so that `ctest -L label` runs one
# area; it runs as bw_test_runs says.
function(bw_test name)
  if(NOT BRAMBLEWICK_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "LABEL;SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} bw_test_support bw_test_main GTest::gmock)
  bw_test_unity(${name})
  bw_test_runs(${name} LABEL ${ARG_LABEL} SHARDS ${ARG_SHARDS})
endfunction()

# bw_test_runs(PROGRAM LABEL label [SHARDS n] [PROPERTIES ...]): the program
# (linked with bw_test_main) as n CTest tests, NAME_0 .. NAME_<n-1> (NAME
# alone when n is 1), each running its share of the test suites in one
# process. Starting a process and loading the game's content cost far more
# than most tests do, so a process per test spent the run on start-ups; the
# main deals the suites out itself (support/TestMain.cpp), so a new test
# needs no list. The shard's output names a failing test. n is chosen so
# that a shard takes well under the slowest end-to-end act (`ctest -j` then
# stays balanced). PROPERTIES go to every run.
#
# NAME_whole (label `whole`) runs every test of the program in one process,
# in an order shuffled from a seed it prints: a test that leans on another's
# leftovers, or on running first, fails there. Repeat it with
#   PROGRAM --gtest_shuffle --gtest_random_seed=SEED
# It is the longest run of its program; a cost of its shards' number in
# thousands starts it among the first runs on a new build tree (beside the
# determinism runs), the longest first.
function(bw_test_runs name)
  cmake_parse_arguments(ARG "" "LABEL;SHARDS" "PROPERTIES" ${ARGN})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  set(env "BRAMBLEWICK_PLATFORM=headless")
  if(ARG_SHARDS EQUAL 1)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${env}" ${ARG_PROPERTIES})
  else()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
      add_test(NAME ${name}_${index} COMMAND ${name})
      set_tests_properties(${name}_${index} PROPERTIES LABELS ${ARG_LABEL}
        ENVIRONMENT "${env};BRAMBLEWICK_TEST_SHARD=${index}/${ARG_SHARDS}" ${ARG_PROPERTIES})
    endforeach()
  endif()
  add_test(NAME ${name}_whole COMMAND ${name} --gtest_shuffle)
  math(EXPR cost "${ARG_SHARDS} * 1000")
  set_tests_properties(${name}_whole PROPERTIES LABELS whole COST ${cost} ENVIRONMENT "${env}" ${ARG_PROPERTIES})
endfunction()

# bw_test_programs(AREA MAKER): an area's tests as several programs. Each
# program P of ${AREA}_programs holds the files ${AREA}_P_files (names in the
# calling folder) in ${AREA}_P_shards shards; every other file of
# ${AREA}_test_sources, a new one too, goes to ${AREA}_tests in two. MAKER is
# the area's function (NAME SHARDS SOURCES...) that makes one program.
function(bw_test_programs area maker)
  set(rest ${${area}_test_sources})
  foreach(program ${${area}_programs})
    set(files ${${area}_${program}_files})
    list(TRANSFORM files PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    list(REMOVE_ITEM rest ${files})
    cmake_language(CALL ${maker} ${area}_${program}_tests ${${area}_${program}_shards} ${files})
  endforeach()
  cmake_language(CALL ${maker} ${area}_tests 2 ${rest})
endfunction()

# bw_fuzz(NAME LABEL label SOURCES ... [LIBS ...]): a fuzz target exporting
# LLVMFuzzerTestOneInput. With BRAMBLEWICK_FUZZ it links libFuzzer; in the
# normal build it links a small main that replays tests/fuzz/corpus/NAME, and
# that replay is a test of the given area.
function(bw_fuzz name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
  set(corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
  if(BRAMBLEWICK_FUZZ)
    add_executable(fuzz_${name} ${ARG_SOURCES})
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  elseif(BRAMBLEWICK_TESTS)
    add_executable(fuzz_${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS})
    add_test(NAME fuzz_replay_${name} COMMAND fuzz_${name} ${corpus})
    set_tests_properties(fuzz_replay_${name} PROPERTIES LABELS ${ARG_LABEL}
      ENVIRONMENT "BRAMBLEWICK_PLATFORM=headless")
  else()
    return()
  endif()
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

# bw_bench(NAME SOURCES ... [LIBS ...]): a Google Benchmark program.
function(bw_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main)
endfunction()
