# The macro manager's plug: the window over the X11 key capture.
if(TARGET quellmark_gui)
  target_sources(quellmark_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/macro_manager_plug.cpp
    ${CMAKE_CURRENT_LIST_DIR}/macro_manager_plug.h
    ${CMAKE_CURRENT_LIST_DIR}/qt_x11_key_capture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_x11_key_capture.h)
endif()
