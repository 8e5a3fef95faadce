# The button assignment windows: the assignment menus, the key capture dialog and the macro
# choice dialog.
if(TARGET quellmark_gui)
  target_sources(quellmark_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/assignment_dialog_layout.h
    ${CMAKE_CURRENT_LIST_DIR}/assignment_menu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/assignment_menu.h
    ${CMAKE_CURRENT_LIST_DIR}/macro_choice_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/macro_choice_dialog.h
    ${CMAKE_CURRENT_LIST_DIR}/qt_key_usage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_key_usage.h
    ${CMAKE_CURRENT_LIST_DIR}/key_capture_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_capture_dialog.h
    ${CMAKE_CURRENT_LIST_DIR}/skin_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_dialog.h)
endif()
