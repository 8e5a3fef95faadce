# Skinned controls: image button, value sliders, skinned scroll bars, owner-drawn menus.
# A library of its own (part of the GUI) so the control tests and the gallery need nothing else.
if(TARGET quellmark_gui)
  add_library(quellmark_controls STATIC
    ${CMAKE_CURRENT_LIST_DIR}/bitmap_button.cpp
    ${CMAKE_CURRENT_LIST_DIR}/marker_slider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/opaque_children.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_scroll_bar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_scroll_wnd.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ex_menu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_message_box.cpp)
  target_link_libraries(quellmark_controls PUBLIC quellmark_skin_drawing Qt6::Widgets)
  target_link_libraries(quellmark_gui PUBLIC quellmark_controls)
endif()
