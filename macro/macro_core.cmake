# Macro core: line model, key-name table, store, compiler, recorder (no GUI).
target_sources(quellmark_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/macro_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macro_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macro_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macro_compiler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/macro_recorder.cpp)
