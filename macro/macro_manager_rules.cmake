# The macro manager's rules: list rules, the library the manager edits and the renumbering of
# macro references.
target_sources(quellmark_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/macro_list_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macro_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macro_references.cpp)
