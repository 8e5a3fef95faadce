# Full upload against the emulated mouse with real pauses: wall time against the pacing sum.
if(TARGET quellmark_emulator)
  add_executable(upload_bench ${CMAKE_CURRENT_LIST_DIR}/upload_bench.cpp)
  target_link_libraries(upload_bench PRIVATE quellmark_core quellmark_emulator)
endif()
