# HID keyboard usages of key positions (evdev and XKB key codes), for the key capture dialog.
target_sources(quellmark_platform_linux PRIVATE ${CMAKE_CURRENT_LIST_DIR}/evdev_key_usage.cpp)
