target_sources(quellmark_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sleeper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hid_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/discovery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/event_reader.cpp)
