# The list control of the macro and profile windows and its in-place editor; linked into the GUI.
if(TARGET quellmark_gui)
  add_library(quellmark_list_controls STATIC
    ${CMAKE_CURRENT_LIST_DIR}/list_box_ex.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lb_editor_wnd.cpp)
  target_link_libraries(quellmark_list_controls PUBLIC quellmark_core Qt6::Widgets)
  target_link_libraries(quellmark_gui PUBLIC quellmark_list_controls)
endif()
