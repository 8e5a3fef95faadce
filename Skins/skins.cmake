# Skin artwork: drawn at build time by qm_skin_generator from the code in generator/ and the SVG
# files in art/ into the program folder's Skins/ tree. The scroll-bar strip and the program icon
# are drawn alongside and built into the skin drawing library as Qt resources (":/quellmark/...").
if(TARGET quellmark_gui)
  file(GLOB qm_skin_generator_sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_LIST_DIR}/generator/*.cpp ${CMAKE_CURRENT_LIST_DIR}/generator/*.h)
  add_executable(qm_skin_generator ${qm_skin_generator_sources})
  find_package(ZLIB REQUIRED)
  target_link_libraries(qm_skin_generator PRIVATE Qt6::Gui Qt6::Svg ZLIB::ZLIB)

  set(QM_SKIN_DIR ${QM_PROGRAM_DIR}/Skins)
  set(QM_BUILTIN_ART_DIR ${CMAKE_BINARY_DIR}/generated/builtin_art)
  set(qm_skin_stamp ${CMAKE_CURRENT_BINARY_DIR}/skin_files.txt)
  set(qm_builtin_art scrollbar_strip.png icons/quellmark.svg)
  foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND qm_builtin_art icons/quellmark-${size}.png)
  endforeach()
  list(TRANSFORM qm_builtin_art PREPEND ${QM_BUILTIN_ART_DIR}/ OUTPUT_VARIABLE qm_builtin_art_paths)
  file(GLOB qm_skin_svg CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/art/*.svg)

  # The stamp lists every skin file written; it is rewritten only when the generator or an SVG
  # source changed (or the skin tree was deleted), so an ordinary build does not redraw the skins.
  add_custom_command(
    OUTPUT ${qm_skin_stamp} ${QM_SKIN_DIR}/main.png ${qm_builtin_art_paths}
    COMMAND qm_skin_generator ${QM_SKIN_DIR} ${QM_BUILTIN_ART_DIR} ${CMAKE_CURRENT_LIST_DIR}/art
            ${qm_skin_stamp}
    DEPENDS qm_skin_generator ${qm_skin_svg}
    COMMENT "Drawing the skin artwork"
    VERBATIM)
  add_custom_target(quellmark_skins ALL DEPENDS ${qm_skin_stamp} ${QM_SKIN_DIR}/main.png ${qm_builtin_art_paths})

  qt_add_resources(quellmark_skin_drawing quellmark_builtin_art
    PREFIX /quellmark
    BASE ${QM_BUILTIN_ART_DIR}
    FILES ${qm_builtin_art_paths})
  add_dependencies(quellmark_skin_drawing quellmark_skins)
endif()
