# Install layout (cmake --install build --prefix P, and the Debian package with P=/usr):
#   P/lib/quellmark/        the program folder: Quellmark, quellmark-cli, quellmark-desktop-settings
#                           (the helper that writes the desktop's GSettings for Quellmark), Skins/,
#                           default profile files
#   P/bin/                  quellmark, quellmark-cli: links into the program folder, so that each
#                           program finds its folder as the folder of its own executable
#   P/share/applications/   the desktop entry; P/share/metainfo/ its AppStream description
#   P/share/icons/hicolor/  the program icon, drawn by the artwork generator
#   P/lib/udev/rules.d/     the rule that gives the user at the seat the mouse's hidraw nodes
set(QM_APP_ID example.quellmark.Quellmark)
set(QM_INSTALL_PROGRAM_DIR lib/quellmark)

if(TARGET quellmark-cli)
  install(TARGETS quellmark-cli RUNTIME DESTINATION ${QM_INSTALL_PROGRAM_DIR})
  set(qm_launchers quellmark-cli)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/platform/linux/70-quellmark.rules DESTINATION lib/udev/rules.d)

if(TARGET Quellmark)
  install(TARGETS Quellmark quellmark-desktop-settings RUNTIME DESTINATION ${QM_INSTALL_PROGRAM_DIR})
  list(APPEND qm_launchers quellmark)
  install(DIRECTORY ${QM_PROGRAM_DIR}/Skins DESTINATION ${QM_INSTALL_PROGRAM_DIR})
  # The defaults a per-user profile folder is filled from (see base/data_folder.h).
  set(qm_default_files ${QM_PROGRAM_DIR}/config.bin ${QM_PROGRAM_DIR}/str.ini)
  foreach(n RANGE 0 5)
    list(APPEND qm_default_files ${QM_PROGRAM_DIR}/config${n}.bin ${QM_PROGRAM_DIR}/str${n}.ini)
  endforeach()
  install(FILES ${qm_default_files} DESTINATION ${QM_INSTALL_PROGRAM_DIR})

  set(qm_art ${CMAKE_BINARY_DIR}/generated/builtin_art/icons)
  foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${qm_art}/quellmark-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${QM_APP_ID}.png)
  endforeach()
  install(FILES ${qm_art}/quellmark.svg DESTINATION share/icons/hicolor/scalable/apps
          RENAME ${QM_APP_ID}.svg)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/${QM_APP_ID}.metainfo.xml DESTINATION share/metainfo)
  # The entry starts the launcher by its full path (a per-user bin folder need not be on PATH);
  # the prefix is the one of the install, known only when it runs.
  install(CODE "
    set(QM_BIN_DIR \"\${CMAKE_INSTALL_PREFIX}/bin\")
    set(qm_entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/${QM_APP_ID}.desktop\")
    message(STATUS \"Installing: \${qm_entry}\")
    configure_file(\"${CMAKE_CURRENT_LIST_DIR}/${QM_APP_ID}.desktop.in\" \"\${qm_entry}\" @ONLY)")
endif()

# The launchers: relative links, so the tree can be installed under any prefix (and staged).
foreach(launcher IN LISTS qm_launchers)
  if(launcher STREQUAL "quellmark")
    set(qm_target Quellmark)
  else()
    set(qm_target ${launcher})
  endif()
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/launchers)
  file(CREATE_LINK ../${QM_INSTALL_PROGRAM_DIR}/${qm_target} ${CMAKE_BINARY_DIR}/launchers/${launcher}
       SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/launchers/${launcher} DESTINATION bin)
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/cpack.cmake)
