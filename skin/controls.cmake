# Skinned controls: image button, value sliders, skinned scroll bars, owner-drawn menus.
if(TARGET quellmark_gui)
  target_sources(quellmark_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/bitmap_button.cpp
    ${CMAKE_CURRENT_LIST_DIR}/marker_slider.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_scroll_bar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_scroll_wnd.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ex_menu.cpp)
endif()
