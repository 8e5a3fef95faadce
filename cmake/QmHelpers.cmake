# qm_add_gtest(<name> LABEL <core|gui|e2e|threads> SOURCES ... [LIBS ...] [ENV ...]
#              [THREADS_SOURCES ...])
# Builds one GoogleTest executable and registers each of its tests with ctest.
# Label "core" tests also run in the sanitizer build, "threads" tests in the ThreadSanitizer
# build; "gui" and "e2e" tests need Qt.
# THREADS_SOURCES (a subset of SOURCES, the tests of threaded code) are built once more into
# <name>_threads, with the same libraries and environment, and registered under the "threads"
# label as "threads.<suite>.<test>", so that the ThreadSanitizer build runs them too.
function(qm_add_gtest name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS;ENV;THREADS_SOURCES" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL core)
  endif()
  set(env "QM_PROGRAM_DIR=${QM_PROGRAM_DIR}" "QM_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ${T_ENV})
  if(T_LABEL STREQUAL "gui")
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  _qm_gtest_executable(${name} ${T_LABEL} "" SOURCES ${T_SOURCES} LIBS ${T_LIBS} ENV ${env})
  if(T_THREADS_SOURCES)
    _qm_gtest_executable(${name}_threads threads "threads."
      SOURCES ${T_THREADS_SOURCES} LIBS ${T_LIBS} ENV ${env})
  endif()
endfunction()

# Whether tests of this label are built in this configuration.
function(_qm_label_wanted label out)
  set(wanted TRUE)
  if(QM_CORE_ONLY AND NOT label MATCHES "^(core|threads)$")
    set(wanted FALSE)
  endif()
  if(QM_TEST_LABELS AND NOT label MATCHES "^(${QM_TEST_LABELS})$")
    set(wanted FALSE)
  endif()
  set(${out} ${wanted} PARENT_SCOPE)
endfunction()

function(_qm_gtest_executable target label prefix)
  cmake_parse_arguments(E "" "" "SOURCES;LIBS;ENV" ${ARGN})
  _qm_label_wanted(${label} wanted)
  if(NOT wanted)
    return()
  endif()
  add_executable(${target} ${E_SOURCES})
  target_link_libraries(${target} PRIVATE ${E_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # The environment travels as a launcher (cmake -E env ...) rather than an ENVIRONMENT property:
  # discovered tests receive their properties as one flattened list, which would keep only the
  # first variable.
  set_target_properties(${target} PROPERTIES
    CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${E_ENV}")
  gtest_discover_tests(${target}
    TEST_PREFIX "${prefix}"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${label} TIMEOUT 300)
endfunction()

# qm_add_fuzz(<name> SOURCES ... LIBS ...)
# The target's LLVMFuzzerTestOneInput is always built into a replay executable that feeds every
# file of fuzz/corpus/<name>/ once (an ordinary ctest test); with QM_FUZZ and clang it is also
# built as a libFuzzer binary for long fuzzing sessions.
function(qm_add_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(QM_TEST_LABELS AND NOT "core" MATCHES "^(${QM_TEST_LABELS})$")
    return()
  endif()
  add_executable(${name}_replay ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp ${F_SOURCES})
  target_link_libraries(${name}_replay PRIVATE ${F_LIBS})
  add_test(NAME fuzz_replay.${name}
           COMMAND ${name}_replay ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  set_tests_properties(fuzz_replay.${name} PROPERTIES LABELS core)
  if(QM_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(${name}_fuzzer ${F_SOURCES})
    target_compile_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name}_fuzzer PRIVATE ${F_LIBS})
  endif()
endfunction()
