# qm_add_gtest(<name> LABEL <core|gui|e2e> SOURCES ... [LIBS ...] [ENV ...])
# Builds one GoogleTest executable and registers each of its tests with ctest.
# Label "core" tests also run in the sanitizer build, "threads" tests in the ThreadSanitizer
# build; "gui" and "e2e" tests need Qt.
function(qm_add_gtest name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS;ENV" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL core)
  endif()
  if(QM_CORE_ONLY AND NOT T_LABEL MATCHES "^(core|threads)$")
    return()
  endif()
  if(QM_TEST_LABELS AND NOT T_LABEL MATCHES "^(${QM_TEST_LABELS})$")
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(env "QM_PROGRAM_DIR=${QM_PROGRAM_DIR}" "QM_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ${T_ENV})
  if(T_LABEL STREQUAL "gui")
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  # The environment travels as a launcher (cmake -E env ...) rather than an ENVIRONMENT property:
  # discovered tests receive their properties as one flattened list, which would keep only the
  # first variable.
  set_target_properties(${name} PROPERTIES
    CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${env}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${T_LABEL} TIMEOUT 300)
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
