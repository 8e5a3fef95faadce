# The settings pages' rules: stage, lighting, dial, wheel and rate values, and the column's scroll.
target_sources(quellmark_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/column_scroll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setting_rules.cpp)
