# The list control of the macro and profile windows and its in-place editor.
if(TARGET quellmark_gui)
  target_sources(quellmark_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/list_box_ex.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lb_editor_wnd.cpp)
endif()
