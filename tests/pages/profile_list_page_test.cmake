# The profile list page, offscreen, in the controller against the emulated mouse.
qm_add_gtest(profile_list_page_tests LABEL gui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/profile_list_page_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/qt_test_main.cpp
    ${CMAKE_SOURCE_DIR}/tests/mainwindow/program_fixture.cpp
    ${CMAKE_SOURCE_DIR}/tests/mainwindow/controller_fixture.cpp
  LIBS quellmark_gui quellmark_emulator Qt6::Test
  ENV QUELLMARK_PLAIN_FILE_DIALOGS=1)
