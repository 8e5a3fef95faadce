# quellmark-cli: the command line companion, built into the program folder. It uses the core and
# the platform layer only, so it builds in the core-only configuration too.
if(TARGET quellmark_platform_linux AND TARGET quellmark_emulator)
  add_library(quellmark_cli STATIC
    ${CMAKE_CURRENT_LIST_DIR}/cli.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cli_arguments.cpp
    ${CMAKE_CURRENT_LIST_DIR}/connected_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hex_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/input_files.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mouse_target.cpp
    ${CMAKE_CURRENT_LIST_DIR}/offline_commands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/signal_watcher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stop_request.cpp)
  # A short-lived program: it writes the desktop's GSettings in its own process.
  target_link_libraries(quellmark_cli PUBLIC quellmark_core quellmark_emulator quellmark_platform_linux
                        quellmark_gsettings)

  add_executable(quellmark-cli ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  target_link_libraries(quellmark-cli PRIVATE quellmark_cli)
  set_target_properties(quellmark-cli PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QM_PROGRAM_DIR})
endif()
