# control_gallery: every skinned control on one window with the real skins, for review and
# screenshots (--screenshot=FILE). Not part of the program folder.
if(TARGET quellmark_gui)
  add_executable(control_gallery ${CMAKE_CURRENT_LIST_DIR}/control_gallery.cpp)
  target_link_libraries(control_gallery PRIVATE quellmark_controls quellmark_list_controls)
  target_compile_definitions(control_gallery PRIVATE QM_GALLERY_PROGRAM_DIR="${QM_PROGRAM_DIR}")
  add_dependencies(control_gallery quellmark_skins)
endif()
