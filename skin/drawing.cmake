# Skin file drawing: PNG decoding, the pixel rules of free-standing and control images, fonts.
if(TARGET quellmark_gui)
  target_sources(quellmark_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/skin_image.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_image.h)
endif()
