# skin_contact_sheet: every skin file on one labelled page, and mock-ups of the main window built
# from the skin files at the window's coordinates. Review aids; not part of the program folder.
if(TARGET quellmark_gui)
  add_executable(skin_contact_sheet
    ${CMAKE_CURRENT_LIST_DIR}/skin_contact_sheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_contact_sheet_mock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_contact_sheet_mock.h)
  target_link_libraries(skin_contact_sheet PRIVATE quellmark_skin_drawing)
  add_dependencies(skin_contact_sheet quellmark_skins)
endif()
