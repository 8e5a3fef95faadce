# The profile list's rules: its file, the names, and the files that move with the names.
target_sources(quellmark_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/profile_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile_list_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/profile_names.cpp)
