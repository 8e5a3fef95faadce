# Skin drawing: reading and decoding skin files, the decoded-image cache, drawing free-standing and
# control images with their pixel rules, the skin fonts and the built-in pictures (strip, icon). A
# library of its own so the artwork tools, tests and benchmark need nothing else of the GUI.
if(TARGET quellmark_gui)
  add_library(quellmark_skin_drawing STATIC
    ${CMAKE_CURRENT_LIST_DIR}/plain_png.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plain_png.h
    ${CMAKE_CURRENT_LIST_DIR}/program_icon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_cache.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_cache.h
    ${CMAKE_CURRENT_LIST_DIR}/skin_decode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_decode.h
    ${CMAKE_CURRENT_LIST_DIR}/skin_image.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_image.h
    ${CMAKE_CURRENT_LIST_DIR}/skin_pixels.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_pixels.h
    ${CMAKE_CURRENT_LIST_DIR}/skin_fonts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_fonts.h)
  # The pixel loops (decoding, blending, copying) keep -O3 in the size-optimised builds.
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/plain_png.cpp ${CMAKE_CURRENT_LIST_DIR}/skin_pixels.cpp
                              PROPERTIES COMPILE_OPTIONS $<$<CONFIG:Release,RelWithDebInfo>:-O3>)
  # Plain skin files are inflated by libdeflate; any other file goes to the toolkit's reader.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(QM_DEFLATE REQUIRED IMPORTED_TARGET GLOBAL libdeflate)
  target_link_libraries(quellmark_skin_drawing PUBLIC quellmark_core Qt6::Gui Qt6::Widgets
                        PRIVATE PkgConfig::QM_DEFLATE)
  target_link_libraries(quellmark_gui PUBLIC quellmark_skin_drawing)
endif()
