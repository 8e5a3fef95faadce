# The macro manager window.
if(TARGET quellmark_gui)
  target_sources(quellmark_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/macro_manager_layout.h
    ${CMAKE_CURRENT_LIST_DIR}/macro_manager_skins.h
    ${CMAKE_CURRENT_LIST_DIR}/macro_manager_texts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/macro_manager_texts.h
    ${CMAKE_CURRENT_LIST_DIR}/macro_manager_window_input.cpp
    ${CMAKE_CURRENT_LIST_DIR}/macro_manager_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/macro_manager_window.h)
endif()
