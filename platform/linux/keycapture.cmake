# Global key capture through an X11 keyboard grab (the macro recorder's key source).
find_package(X11)
if(X11_FOUND)
  target_sources(quellmark_platform_linux PRIVATE ${CMAKE_CURRENT_LIST_DIR}/x11_key_capture.cpp)
  target_link_libraries(quellmark_platform_linux PUBLIC X11::X11)
else()
  message(STATUS "X11 not found: no global key capture for the macro recorder")
endif()
