target_sources(quellmark_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ini_snapshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ini_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/private_profile.cpp)
