# hidraw + sysfs HID backend and libudev device notices.
find_package(PkgConfig REQUIRED)
pkg_check_modules(QM_LIBUDEV REQUIRED IMPORTED_TARGET libudev)
target_sources(quellmark_platform_linux PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sys_calls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/eventfd_reader_event.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hidraw_nodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hidraw_device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hidraw_platform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/udev_device_notices.cpp)
target_link_libraries(quellmark_platform_linux PRIVATE PkgConfig::QM_LIBUDEV)
