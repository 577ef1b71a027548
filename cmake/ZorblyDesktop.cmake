# The game as a desktop program: its data gathered beside the program in the
# build tree, the icon, the desktop entry, the AppStream metainfo and the
# manual page, the install layout (bin/zorbly, share/zorbly/...), their
# checks, and the Debian package.
include(GNUInstallDirs)

set(ZORBLY_APP_ID org.zorbly.Zorbly)
set(ZORBLY_HOMEPAGE "https://zorbly.org/")
set(ZORBLY_RELEASE_DATE 2026-12-25)
set(ZORBLY_STAGED ${CMAKE_BINARY_DIR}/desktop)

# The program finds its data relative to itself: share/zorbly beside bin/
# when installed, assets/ beside it in the build tree. Only the relative
# path is compiled in, so the installed tree can move.
file(RELATIVE_PATH ZORBLY_INSTALLED_DATA /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_DATADIR}/zorbly)
target_compile_definitions(zorbly_app PRIVATE ZORBLY_INSTALLED_DATA="${ZORBLY_INSTALLED_DATA}"
  ZORBLY_BUILD_TYPE="$<IF:$<CONFIG:>,unspecified,$<CONFIG>>")

# The shipped data files join the generated sounds under build/assets.
file(GLOB_RECURSE ZORBLY_DATA_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/assets/*)
set(ZORBLY_DATA_COPIES)
foreach(file ${ZORBLY_DATA_FILES})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/assets/${file}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/assets/${file} ${CMAKE_BINARY_DIR}/assets/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/${file}
    VERBATIM)
  list(APPEND ZORBLY_DATA_COPIES ${CMAKE_BINARY_DIR}/assets/${file})
endforeach()
add_custom_target(zorbly_data ALL DEPENDS ${ZORBLY_DATA_COPIES})
add_dependencies(zorbly zorbly_data)

# The icon in every hicolor size, painted by the game's content code.
add_executable(zorbly_icongen ${CMAKE_SOURCE_DIR}/tools/icongen/main.cpp)
target_compile_options(zorbly_icongen PRIVATE ${ZORBLY_WARNINGS})
target_link_libraries(zorbly_icongen PRIVATE zorbly_game)
set(ZORBLY_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(ZORBLY_ICONS)
foreach(size ${ZORBLY_ICON_SIZES})
  list(APPEND ZORBLY_ICONS ${ZORBLY_STAGED}/icons/hicolor/${size}x${size}/apps/${ZORBLY_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${ZORBLY_ICONS}
  COMMAND zorbly_icongen ${ZORBLY_STAGED}/icons ${ZORBLY_APP_ID}
  DEPENDS zorbly_icongen
  COMMENT "Painting the icon"
  VERBATIM)
add_custom_target(zorbly_icons ALL DEPENDS ${ZORBLY_ICONS})

# The metainfo and the manual page carry the version; the desktop entry is
# written at install time, when the prefix is known, so it starts the
# program where it was installed. Here it is made for the build tree, for
# the checks.
configure_file(${CMAKE_SOURCE_DIR}/packaging/${ZORBLY_APP_ID}.metainfo.xml.in
  ${ZORBLY_STAGED}/${ZORBLY_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/zorbly.6.in ${ZORBLY_STAGED}/zorbly.6 @ONLY)
set(ZORBLY_ENTRY_EXEC "$<TARGET_FILE:zorbly>")
file(READ ${CMAKE_SOURCE_DIR}/packaging/${ZORBLY_APP_ID}.desktop.in ZORBLY_ENTRY_TEMPLATE)
string(CONFIGURE "${ZORBLY_ENTRY_TEMPLATE}" ZORBLY_BUILD_ENTRY @ONLY)
file(GENERATE OUTPUT ${ZORBLY_STAGED}/${ZORBLY_APP_ID}.desktop CONTENT "${ZORBLY_BUILD_ENTRY}")

install(TARGETS zorbly RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zorbly)
install(DIRECTORY ${ZORBLY_STAGED}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${ZORBLY_STAGED}/${ZORBLY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ZORBLY_STAGED}/zorbly.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
string(REPLACE "@ZORBLY_APP_ID@" "${ZORBLY_APP_ID}" ZORBLY_ENTRY_TEMPLATE "${ZORBLY_ENTRY_TEMPLATE}")
install(CODE "
  set(ZORBLY_ENTRY_EXEC \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zorbly\")
  string(CONFIGURE [==[${ZORBLY_ENTRY_TEMPLATE}]==] entry @ONLY)
  set(entry_file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${ZORBLY_APP_ID}.desktop\")
  message(STATUS \"Installing: \${entry_file}\")
  file(WRITE \"\${entry_file}\" \"\${entry}\")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${entry_file}\")
")

include(${CMAKE_CURRENT_LIST_DIR}/ZorblyPackage.cmake)

if(ZORBLY_TESTS)
  include(${CMAKE_CURRENT_LIST_DIR}/ZorblyDesktopTests.cmake)
endif()
