# Start-up (launch to the first painted window) and resident memory of Quellmark against a bare
# frameless Qt window built the same way, shown and (Quellmark) hidden in the tray.
# Run: startup_bench [<runs per program>]
find_package(X11)
if(TARGET Quellmark AND TARGET X11::X11)
  add_executable(startup_bare_window ${CMAKE_CURRENT_LIST_DIR}/startup_bare_window.cpp)
  target_link_libraries(startup_bare_window PRIVATE quellmark_gui)

  add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
  # The tray host: the benchmark takes the screen's tray selection itself.
  target_link_libraries(startup_bench PRIVATE X11::X11)
  target_compile_definitions(startup_bench PRIVATE
    QM_BENCH_PROGRAM_DIR="${QM_PROGRAM_DIR}"
    QM_BENCH_BARE_WINDOW="$<TARGET_FILE:startup_bare_window>")
  add_dependencies(startup_bench Quellmark startup_bare_window)
  foreach(target store_files quellmark_skins)
    if(TARGET ${target})
      add_dependencies(startup_bench ${target})
    endif()
  endforeach()
endif()
