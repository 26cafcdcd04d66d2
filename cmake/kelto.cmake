# kelto_test_options(<target> [OPTIMIZED]): test programs compile at -O1 with line tables (what
# a failure's backtrace needs) in the optimised build, in half the time of -O2 with full debug
# information; the libraries they test keep the build's own flags. In the fuzz build they compile
# at -O0, in half the time of -O1 under the sanitizers, unless OPTIMIZED: such a program spends
# its run time in code it compiles itself (the tested library's templates and inline functions,
# its own loops), which runs up to four times as long at -O0.
# With KELTO_UNITY_TESTS, sixteen test sources compile as one translation unit: the test headers
# (gtest, the JSON library, the fixtures) are read once a batch, not once a file (three tenths
# less compile time than batches of eight in the sanitizer build).
# In the fuzz build the test programs leave out the fuzzer's coverage hooks, which only the fuzz
# targets read: they cost a sixth of a test program's compile time and a call at every comparison.
function(kelto_test_options target)
  cmake_parse_arguments(K "OPTIMIZED" "" "" ${ARGN})
  set(level -O1)
  if(KELTO_FUZZ AND NOT K_OPTIMIZED)
    set(level -O0)
  endif()
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:${level} -g1>)
  if(KELTO_FUZZ)
    target_compile_options(${target} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
  if(KELTO_UNITY_TESTS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
endfunction()

# kelto_test_cost(<test> <seconds>): ctest starts the costliest tests first. A fresh build
# has no timings of its own, so it would run the tests in the order they were added; with the
# longest last, one processor ends minutes after the other. The figure is the test's time on two
# cores in the build that runs it (the server's tests: the sanitizer build); only the order
# matters.
function(kelto_test_cost test seconds)
  set_tests_properties(${test} PROPERTIES COST ${seconds})
endfunction()

# kelto_library(<name> SOURCES ... [TESTS ...] [DEPS ...] [TEST_DEPS ...] [TEST_COST <seconds>]
#               [TEST_OPTIMIZED])
# One static library per folder, namespaced kelto_<name>; its *_test.cpp files form one
# test executable registered with CTest (unless KELTO_SERVER_TESTS is off). TEST_COST is the
# test's rough time in the sanitizer build (kelto_test_cost); TEST_OPTIMIZED compiles it as
# kelto_test_options' OPTIMIZED. With KELTO_UNITY_LIBRARIES the library compiles sixteen sources
# a translation unit (a quarter less time than eight, a fraction of one a file): file-local names
# are then named for their file, so that a batch never holds two.
function(kelto_library name)
  cmake_parse_arguments(K "TEST_OPTIMIZED" "TEST_COST" "SOURCES;TESTS;DEPS;TEST_DEPS" ${ARGN})
  set(target kelto_${name})
  add_library(${target} STATIC ${K_SOURCES})
  if(KELTO_UNITY_LIBRARIES)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/server)
  target_link_libraries(${target} PUBLIC ${K_DEPS})
  if(K_TESTS AND KELTO_SERVER_TESTS)
    add_executable(${target}_test ${K_TESTS})
    set(optimized)
    if(K_TEST_OPTIMIZED)
      set(optimized OPTIMIZED)
    endif()
    kelto_test_options(${target}_test ${optimized})
    target_link_libraries(${target}_test PRIVATE ${target} ${K_TEST_DEPS} GTest::gmock GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${target}_test)
    # The formula processes the tested code starts (script/remote.h).
    add_dependencies(${target}_test kelto_formula)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "KELTO_SOURCE_DIR=${PROJECT_SOURCE_DIR};KELTO_FORMULA_PROGRAM=$<TARGET_FILE:kelto_formula>")
    if(K_TEST_COST)
      kelto_test_cost(${name} ${K_TEST_COST})
    endif()
  endif()
endfunction()
