# Macro compilation of 100 KB, 1 MB and 10 MB macro stores: time, file reads and lines parsed.
add_executable(macro_compile_bench ${CMAKE_CURRENT_LIST_DIR}/macro_compile_bench.cpp)
target_link_libraries(macro_compile_bench PRIVATE quellmark_core)
