# The desktop's pointer settings: X server pointer control and GNOME GSettings.
find_package(PkgConfig REQUIRED)
find_package(X11 REQUIRED)
pkg_check_modules(QM_GIO REQUIRED IMPORTED_TARGET gio-2.0)
target_sources(quellmark_platform_linux PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/glib_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pointer_settings_linux.cpp)
target_link_libraries(quellmark_platform_linux PUBLIC X11::X11 PRIVATE PkgConfig::QM_GIO)
