# A section of the settings column opened or closed, and the column scrolled, each with the
# repaint that follows, from the real skin files. Run: settings_column_bench [<program folder>] [<rounds>]
if(TARGET quellmark_gui)
  add_executable(settings_column_bench ${CMAKE_CURRENT_LIST_DIR}/settings_column_bench.cpp)
  target_link_libraries(settings_column_bench PRIVATE quellmark_gui)
  target_compile_definitions(settings_column_bench PRIVATE QM_BENCH_PROGRAM_DIR="${QM_PROGRAM_DIR}")
  if(TARGET quellmark_skins)
    add_dependencies(settings_column_bench quellmark_skins)
  endif()
endif()
