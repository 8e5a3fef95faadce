# The application shell and the main window's controller, and the executable `Quellmark` in the
# program folder.
if(TARGET quellmark_gui)
  target_sources(quellmark_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/controller_services.h
    ${CMAKE_CURRENT_LIST_DIR}/counting_sleeper.h
    ${CMAKE_CURRENT_LIST_DIR}/gated_ui_poster.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gated_ui_poster.h
    ${CMAKE_CURRENT_LIST_DIR}/main_profile_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_profile_window.h
    ${CMAKE_CURRENT_LIST_DIR}/main_window_controller.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window_controller.h
    ${CMAKE_CURRENT_LIST_DIR}/no_mouse_notice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/no_mouse_notice.h
    ${CMAKE_CURRENT_LIST_DIR}/program_plugins.cpp
    ${CMAKE_CURRENT_LIST_DIR}/single_instance.cpp
    ${CMAKE_CURRENT_LIST_DIR}/single_instance.h
    ${CMAKE_CURRENT_LIST_DIR}/startup_probe.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startup_probe.h
    ${CMAKE_CURRENT_LIST_DIR}/termination_signals.cpp
    ${CMAKE_CURRENT_LIST_DIR}/termination_signals.h
    ${CMAKE_CURRENT_LIST_DIR}/tray_icon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tray_icon.h
    ${CMAKE_CURRENT_LIST_DIR}/upload_runner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/upload_runner.h
    ${CMAKE_CURRENT_LIST_DIR}/window_buffer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_buffer.h
    ${CMAKE_CURRENT_LIST_DIR}/window_context.h
    ${CMAKE_CURRENT_LIST_DIR}/window_plugins.h)
  # ProgramPlugins() hands the assignment windows the key positions of the Linux desktop.
  target_link_libraries(quellmark_gui PUBLIC quellmark_platform_linux)

  # The backends the program selects between; tests use the controller with their own.
  add_library(quellmark_backends STATIC
    ${CMAKE_CURRENT_LIST_DIR}/device_backend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/device_backend.h)
  target_link_libraries(quellmark_backends PUBLIC quellmark_gui quellmark_emulator
                        quellmark_platform_linux)

  find_package(PkgConfig REQUIRED)
  pkg_check_modules(QM_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
  add_executable(Quellmark
    ${CMAKE_CURRENT_LIST_DIR}/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startup_prewarm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startup_prewarm.h)
  # The toolkit's window system plug-in uses the session bus already; start-up connects early.
  find_package(Qt6 REQUIRED COMPONENTS DBus)
  target_link_libraries(Quellmark PRIVATE quellmark_backends PkgConfig::QM_FONTCONFIG Qt6::DBus)
  set_target_properties(Quellmark PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QM_PROGRAM_DIR})
  # The desktop's GSettings are written by the helper beside the program.
  add_dependencies(Quellmark quellmark-desktop-settings)
endif()
