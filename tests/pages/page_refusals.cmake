# What the profile list page and the wheel page say or take instead of a silent refusal, in the
# controller against the emulated mouse and on a page of its own.
qm_add_gtest(page_refusals_tests LABEL gui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/page_refusals_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_skins.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_skins.h
    ${CMAKE_SOURCE_DIR}/tests/support/qt_test_main.cpp
    ${CMAKE_SOURCE_DIR}/tests/mainwindow/program_fixture.cpp
    ${CMAKE_SOURCE_DIR}/tests/mainwindow/controller_fixture.cpp
  LIBS quellmark_gui quellmark_emulator Qt6::Test)
