# Button assignment rules: the key-name table, the menu tree, the last-click guard and the
# commands that write a button's function (no GUI).
target_sources(quellmark_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/key_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/assignment_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/assignment_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_texts.cpp)
