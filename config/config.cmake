target_sources(quellmark_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/button_params.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pointer_refusals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pointer_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_ranges.cpp)
