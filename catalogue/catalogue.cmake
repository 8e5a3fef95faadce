target_sources(quellmark_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/text_catalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalogue_common.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalogue_en.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalogue_de.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalogue_chs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalogue_cht.cpp
  ${CMAKE_CURRENT_LIST_DIR}/function_names.cpp)
