# The settings column and its pages on the offscreen platform; the last file runs them in the real
# main window and controller on the emulated mouse.
qm_add_gtest(pages_tests LABEL gui
  SOURCES
    ${CMAKE_SOURCE_DIR}/tests/support/qt_test_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/program_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/program_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/controller_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/controller_fixture.h
    ${CMAKE_CURRENT_LIST_DIR}/page_skins.cpp
    ${CMAKE_CURRENT_LIST_DIR}/page_skins.h
    ${CMAKE_CURRENT_LIST_DIR}/settings_column_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dpi_setting_page_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lighting_page_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_pages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rate_snap_pages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_column_plug_test.cpp
  LIBS quellmark_gui quellmark_emulator Qt6::Test)
