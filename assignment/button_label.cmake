# The label of a button's current function, composed as the assignment menu composes it.
target_sources(quellmark_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/button_label.cpp)
