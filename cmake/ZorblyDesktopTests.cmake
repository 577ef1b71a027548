# Checks of the desktop files with Debian's validators, and of an install
# into a scratch prefix run the way a player runs it.
find_program(ZORBLY_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(ZORBLY_APPSTREAMCLI appstreamcli REQUIRED)

add_test(NAME desktop.entry_validates
  COMMAND ${ZORBLY_DESKTOP_FILE_VALIDATE} ${ZORBLY_STAGED}/${ZORBLY_APP_ID}.desktop)
# --no-net: the screenshot's address is not fetched, so the check needs no network.
add_test(NAME desktop.metainfo_validates
  COMMAND ${ZORBLY_APPSTREAMCLI} validate --no-net --pedantic ${ZORBLY_STAGED}/${ZORBLY_APP_ID}.metainfo.xml)
# ... with nothing to remark on, not even a pedantic note.
# appstreamcli counts its remarks after a colon ("successful: pedantic: 1").
set_tests_properties(desktop.metainfo_validates PROPERTIES FAIL_REGULAR_EXPRESSION "successful:")
add_test(NAME desktop.install_runs
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSCRATCH=${CMAKE_BINARY_DIR}/install-check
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
# The Debian package builds from this build folder, holds what it should and
# gives lintian nothing to report.
find_program(ZORBLY_DPKG_DEB dpkg-deb REQUIRED)
find_program(ZORBLY_LINTIAN lintian REQUIRED)
add_test(NAME desktop.package_builds
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DOUT=${CMAKE_BINARY_DIR}/package-check
    -DAPP_ID=${ZORBLY_APP_ID} -DCPACK=${CMAKE_CPACK_COMMAND} -DDPKG_DEB=${ZORBLY_DPKG_DEB}
    -DLINTIAN=${ZORBLY_LINTIAN} -DSANITIZED=${ZORBLY_SANITIZE} -P ${CMAKE_CURRENT_LIST_DIR}/CheckPackage.cmake)
# Both install from the same build folder, which keeps one install manifest.
set_tests_properties(desktop.install_runs desktop.package_builds PROPERTIES RESOURCE_LOCK zorbly_build_install)
set_tests_properties(desktop.package_builds PROPERTIES FIXTURES_SETUP zorbly_package)
# What the program loads to open its window comes with the package's
# dependencies (a sanitized program, never packaged for players, loads the
# sanitizers' runtime besides).
if(NOT ZORBLY_SANITIZE)
  find_program(ZORBLY_XVFB Xvfb REQUIRED)
  add_test(NAME desktop.package_depends_on_what_the_game_loads
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scripts/package-loads-test.sh $<TARGET_FILE:zorbly>
      ${CMAKE_BINARY_DIR}/package-check)
  set_tests_properties(desktop.package_depends_on_what_the_game_loads PROPERTIES FIXTURES_REQUIRED zorbly_package)
endif()
