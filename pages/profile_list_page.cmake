# The profile list page.
if(TARGET quellmark_gui)
  target_sources(quellmark_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/profile_list_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/profile_list_page.h)
endif()
