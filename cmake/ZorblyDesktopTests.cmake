# Checks of the desktop files with Debian's validators, and of an install
# into a scratch prefix run the way a player runs it.
find_program(ZORBLY_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(ZORBLY_APPSTREAMCLI appstreamcli REQUIRED)

add_test(NAME desktop.entry_validates
  COMMAND ${ZORBLY_DESKTOP_FILE_VALIDATE} ${ZORBLY_STAGED}/${ZORBLY_APP_ID}.desktop)
# --no-net: the screenshot's address is not fetched, so the check needs no network.
add_test(NAME desktop.metainfo_validates
  COMMAND ${ZORBLY_APPSTREAMCLI} validate --no-net --pedantic ${ZORBLY_STAGED}/${ZORBLY_APP_ID}.metainfo.xml)
add_test(NAME desktop.install_runs
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-check
    -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DAPP_ID=${ZORBLY_APP_ID} -DVERSION=${PROJECT_VERSION}
    -DBINDIR=${CMAKE_INSTALL_BINDIR} -DDATADIR=${CMAKE_INSTALL_DATADIR} -DMANDIR=${CMAKE_INSTALL_MANDIR}
    -DICON_SIZES=${ZORBLY_ICON_SIZES} -DDESKTOP_FILE_VALIDATE=${ZORBLY_DESKTOP_FILE_VALIDATE}
    -DAPPSTREAMCLI=${ZORBLY_APPSTREAMCLI} -DSANITIZED=${ZORBLY_SANITIZE}
    -P ${CMAKE_CURRENT_LIST_DIR}/CheckInstall.cmake)
set_tests_properties(desktop.install_runs PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
# The manual page formats without a warning.
find_program(ZORBLY_GROFF groff REQUIRED)
add_test(NAME desktop.manual_formats COMMAND ${ZORBLY_GROFF} -man -ww -z -Tutf8 ${ZORBLY_STAGED}/zorbly.6)
set_tests_properties(desktop.manual_formats PROPERTIES FAIL_REGULAR_EXPRESSION "warning|error")
# The Debian package builds from this build folder and holds what it should.
find_program(ZORBLY_DPKG_DEB dpkg-deb REQUIRED)
add_test(NAME desktop.package_builds
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DOUT=${CMAKE_BINARY_DIR}/package-check
    -DAPP_ID=${ZORBLY_APP_ID} -DCPACK=${CMAKE_CPACK_COMMAND} -DDPKG_DEB=${ZORBLY_DPKG_DEB}
    -P ${CMAKE_CURRENT_LIST_DIR}/CheckPackage.cmake)
# Both install from the same build folder, which keeps one install manifest.
set_tests_properties(desktop.install_runs desktop.package_builds PROPERTIES RESOURCE_LOCK zorbly_build_install)
