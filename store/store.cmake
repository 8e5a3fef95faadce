target_sources(quellmark_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/profile_store.cpp)
