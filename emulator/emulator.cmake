target_sources(quellmark_emulator PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/emulator_clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transfer_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse_descriptor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse_firmware.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emulated_hid_platform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emulated_device_notices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse_emulator.cpp)
