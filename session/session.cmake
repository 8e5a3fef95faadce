target_sources(quellmark_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/device_session.cpp
  ${CMAKE_CURRENT_LIST_DIR}/upload.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile_transfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editing_session.cpp)
