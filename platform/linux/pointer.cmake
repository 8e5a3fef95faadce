# The desktop's pointer settings: X server pointer control and GNOME GSettings. The program keeps
# GIO out of its process: its GSettings writes run in the helper quellmark-desktop-settings,
# built into the program folder. Code that may load GIO links quellmark_gsettings.
find_package(PkgConfig REQUIRED)
find_package(X11 REQUIRED)
pkg_check_modules(QM_GLIB REQUIRED IMPORTED_TARGET glib-2.0)
pkg_check_modules(QM_GIO REQUIRED IMPORTED_TARGET gio-2.0)
target_sources(quellmark_platform_linux PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/desktop_settings_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glib_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helper_process.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helper_settings_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pointer_settings_linux.cpp)
target_link_libraries(quellmark_platform_linux PUBLIC X11::X11 PRIVATE PkgConfig::QM_GLIB)

add_library(quellmark_gsettings STATIC ${CMAKE_CURRENT_LIST_DIR}/gsettings_writer.cpp)
target_link_libraries(quellmark_gsettings PUBLIC quellmark_platform_linux PRIVATE PkgConfig::QM_GIO)

add_executable(quellmark-desktop-settings ${CMAKE_CURRENT_LIST_DIR}/desktop_settings_helper.cpp)
target_link_libraries(quellmark-desktop-settings PRIVATE quellmark_gsettings)
set_target_properties(quellmark-desktop-settings PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QM_PROGRAM_DIR})
