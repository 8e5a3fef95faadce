# The session's part in deleting a macro (renumbering every record that refers to macros).
target_sources(quellmark_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/editing_session_macros.cpp)
