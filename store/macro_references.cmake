# Renumbering the stored profiles' macro references when a macro is deleted.
target_sources(quellmark_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/stored_macro_references.cpp)
