# Full repaint of the main window from the real skin files, with and without the decoded-image
# cache. Run: skin_paint_bench [<program folder>] [<paints per mode>]
if(TARGET quellmark_skin_drawing)
  add_executable(skin_paint_bench ${CMAKE_CURRENT_LIST_DIR}/skin_paint_bench.cpp)
  target_link_libraries(skin_paint_bench PRIVATE quellmark_skin_drawing)
  target_compile_definitions(skin_paint_bench PRIVATE QM_BENCH_PROGRAM_DIR="${QM_PROGRAM_DIR}")
  add_dependencies(skin_paint_bench quellmark_skins)
endif()
