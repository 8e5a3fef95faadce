# The profile list page.
if(TARGET quellmark_gui)
  target_sources(quellmark_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/config_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config_dialog.h)
endif()
