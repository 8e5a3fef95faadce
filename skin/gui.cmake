if(TARGET quellmark_gui)
  target_sources(quellmark_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/skin_fonts.cpp)
endif()
