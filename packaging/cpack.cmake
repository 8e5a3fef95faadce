# The Debian package: cpack -G DEB in the build folder writes quellmark_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quellmark)
set(CPACK_PACKAGE_VENDOR "The Quellmark developers")
set(CPACK_PACKAGE_CONTACT "The Quellmark developers <quellmark@quellmark.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration tool for the Quellmark gaming mouse")
set(CPACK_PACKAGE_DESCRIPTION
    "Quellmark sets up the wired Quellmark gaming mouse (USB 04D9:A116) from one window with a
tray icon: profiles, button functions, DPI stages, lighting, polling rate, macros and the
desktop's pointer settings, written into the mouse's own memory. A udev rule lets the user at
the seat use the mouse without root.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.quellmark.example)
# Libraries the binaries link, found by dpkg-shlibdeps; the Qt plugins they load are not linked
# and are named here: the X11 platform plugin, and the Wayland one where that session is used.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, udev, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_LIST_DIR}/debian/postinst ${CMAKE_CURRENT_LIST_DIR}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
