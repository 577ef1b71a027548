# The game as a desktop program: its data gathered beside the program in the
# build tree, the icon, the desktop entry, the AppStream metainfo and the
# manual page, the install layout (bin/zorbly, share/games/zorbly/...), their
# checks, and the Debian package.
include(GNUInstallDirs)

# The levels and sounds go to share/games/zorbly, Debian's place for a game's
# data, which no player's folder ever is: installed into ~/.local they stay
# apart from the saves in ~/.local/share/zorbly.
set(ZORBLY_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/zorbly)

set(ZORBLY_APP_ID org.zorbly.zorbly)
set(ZORBLY_HOMEPAGE "https://zorbly.org/")
set(ZORBLY_RELEASE_DATE 2026-12-25)
set(ZORBLY_STAGED ${CMAKE_BINARY_DIR}/desktop)

# The program finds its data relative to itself: share/games/zorbly beside
# bin/ (or games/) when installed, assets/ beside it in the build tree. Only
# the relative path is compiled in, so the installed tree can move.
file(RELATIVE_PATH ZORBLY_INSTALLED_DATA /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${ZORBLY_INSTALL_DATA_DIR})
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
# Installed compressed, as manual pages are; -n keeps the build's time out.
find_program(ZORBLY_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${ZORBLY_STAGED}/man6/zorbly.6.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZORBLY_STAGED}/man6
  COMMAND ${ZORBLY_GZIP} -9 -n -c ${ZORBLY_STAGED}/zorbly.6 > ${ZORBLY_STAGED}/man6/zorbly.6.gz
  DEPENDS ${ZORBLY_STAGED}/zorbly.6
  VERBATIM)
# The Debian changelog goes along compressed the same way, with the copyright.
add_custom_command(OUTPUT ${ZORBLY_STAGED}/doc/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZORBLY_STAGED}/doc
  COMMAND ${ZORBLY_GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${ZORBLY_STAGED}/doc/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(zorbly_manual ALL DEPENDS ${ZORBLY_STAGED}/man6/zorbly.6.gz ${ZORBLY_STAGED}/doc/changelog.gz)
set(ZORBLY_ENTRY_EXEC "$<TARGET_FILE:zorbly>")
file(READ ${CMAKE_SOURCE_DIR}/packaging/${ZORBLY_APP_ID}.desktop.in ZORBLY_ENTRY_TEMPLATE)
string(CONFIGURE "${ZORBLY_ENTRY_TEMPLATE}" ZORBLY_BUILD_ENTRY @ONLY)
file(GENERATE OUTPUT ${ZORBLY_STAGED}/${ZORBLY_APP_ID}.desktop CONTENT "${ZORBLY_BUILD_ENTRY}")

# The program's folder is chosen when installing, as the prefix is only known
# then: /usr/games under /usr, Debian's place for games (the package
# installs there), else the prefix's bin/ (~/.local/bin).
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(ZORBLY_PROGRAM_DIR games)
  else()
    set(ZORBLY_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
  endif()
")
install(TARGETS zorbly RUNTIME DESTINATION "\${ZORBLY_PROGRAM_DIR}")
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${ZORBLY_INSTALL_DATA_DIR})
install(DIRECTORY ${ZORBLY_STAGED}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${ZORBLY_STAGED}/${ZORBLY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ZORBLY_STAGED}/man6/zorbly.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${ZORBLY_STAGED}/doc/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
string(REPLACE "@ZORBLY_APP_ID@" "${ZORBLY_APP_ID}" ZORBLY_ENTRY_TEMPLATE "${ZORBLY_ENTRY_TEMPLATE}")
install(CODE "
  set(ZORBLY_ENTRY_EXEC \"\${CMAKE_INSTALL_PREFIX}/\${ZORBLY_PROGRAM_DIR}/zorbly\")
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
