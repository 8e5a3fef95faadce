# HID report descriptor parser (portable; used by the Linux backend and the command-line tool).
target_sources(quellmark_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/report_descriptor.cpp)
