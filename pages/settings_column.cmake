# The settings column: the accordion container and its seven pages.
if(TARGET quellmark_gui)
  target_sources(quellmark_gui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/angle_snap_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/angle_snap_page.h
    ${CMAKE_CURRENT_LIST_DIR}/dial_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dial_page.h
    ${CMAKE_CURRENT_LIST_DIR}/settings_column.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_column.h
    ${CMAKE_CURRENT_LIST_DIR}/double_click_page.h
    ${CMAKE_CURRENT_LIST_DIR}/dpi_setting_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dpi_setting_page.h
    ${CMAKE_CURRENT_LIST_DIR}/lighting_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lighting_page.h
    ${CMAKE_CURRENT_LIST_DIR}/mouse_speed_page.h
    ${CMAKE_CURRENT_LIST_DIR}/report_rate_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/report_rate_page.h
    ${CMAKE_CURRENT_LIST_DIR}/settings_column_plug.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_column_plug.h
    ${CMAKE_CURRENT_LIST_DIR}/settings_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_page.h
    ${CMAKE_CURRENT_LIST_DIR}/wheel_speed_page.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wheel_speed_page.h)
endif()
