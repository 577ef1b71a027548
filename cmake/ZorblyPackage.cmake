# The Debian package: `cpack -G DEB` in a build folder (scripts/package.sh
# makes a release build with Debian's hardening flags and runs it). The
# libraries' packages come from the program's own links (dpkg-shlibdeps); SDL
# opens libEGL at run time, EGL loads Mesa's drivers, and the
# fonts are files the program opens, so those are named here. The desktop's
# xdg-open and xdg-email open links and mail; without them the game says it
# cannot.
set(CPACK_PACKAGE_NAME zorbly)
set(CPACK_PACKAGE_VENDOR "The Zorbly team")
set(CPACK_PACKAGE_CONTACT "The Zorbly team <team@zorbly.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "snake game on a 3D board")
set(CPACK_PACKAGE_DESCRIPTION "Steer a growing snake to the fruit across a board seen from above, in two
areas (Village and Egypt) and four difficulties. Every fruit scores,
lengthens the snake and makes it faster; a wall, an obstacle, a bomb or the
snake's own body ends the game. Keyboard, mouse and game controller.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${ZORBLY_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libegl-mesa0, libgl1-mesa-dri, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
