# The main window: layout, painting, views, panels and selection.
if(TARGET quellmark_gui)
  target_sources(quellmark_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/main_window_layout.h
    ${CMAKE_CURRENT_LIST_DIR}/main_window_skins.h
    ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window.h
    ${CMAKE_CURRENT_LIST_DIR}/main_window_paint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_key_filter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_key_filter.h
    ${CMAKE_CURRENT_LIST_DIR}/window_hide_watcher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_hide_watcher.h)
endif()
