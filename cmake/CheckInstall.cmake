# Installs the build as the README says, into ~/.local of a scratch home
# (SCRATCH/home), and runs the installed program as a player would: from the
# installed tree alone, with no data folder named.
# cmake -DBUILD_DIR=... -DSCRATCH=... (see ZorblyDesktopTests.cmake) -P CheckInstall.cmake
file(REMOVE_RECURSE ${SCRATCH})
set(HOME ${SCRATCH}/home)
set(PREFIX ${HOME}/.local)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --strip
  RESULT_VARIABLE result OUTPUT_QUIET)
if(result)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(program ${PREFIX}/${BINDIR}/zorbly)
set(data ${PREFIX}/${DATADIR}/games/zorbly)
set(entry ${PREFIX}/${DATADIR}/applications/${APP_ID}.desktop)
set(expected ${program} ${data}/levels/levels.json ${data}/sounds/menu.wav
  ${entry} ${PREFIX}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml ${PREFIX}/${MANDIR}/man6/zorbly.6.gz)
foreach(size ${ICON_SIZES})
  list(APPEND expected ${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The entry starts the program where it was installed.
file(STRINGS ${entry} exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=${program}")
  message(FATAL_ERROR "the desktop entry starts '${exec}', not ${program}")
endif()
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${entry} RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "the installed desktop entry does not validate")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic ${PREFIX}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(result OR out MATCHES "successful:")
  message(FATAL_ERROR "the installed metainfo does not validate without a remark:\n${out}")
endif()

# Nothing of the source or build tree is compiled into the program. A
# sanitized build is the exception: its checks carry the source paths they
# report, and it is never installed for players.
set(trees ${SOURCE_DIR} ${BUILD_DIR})
if(SANITIZED)
  set(trees)
endif()
foreach(tree ${trees})
  file(STRINGS ${program} found REGEX "${tree}")
  if(found)
    message(FATAL_ERROR "the installed program holds the path ${tree}: ${found}")
  endif()
endforeach()

function(run_installed expect_code expect_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ZORBLY_DATA_DIR --unset=ZORBLY_SOURCE_DIR
      --unset=ZORBLY_BUILD_DIR HOME=${HOME} XDG_CONFIG_HOME= XDG_DATA_HOME= ${ARGN}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code STREQUAL expect_code OR NOT "${out}${err}" MATCHES "${expect_text}")
    message(FATAL_ERROR "${ARGN}\nexited ${code} (expected ${expect_code}), printed:\n${out}${err}")
  endif()
endfunction()

run_installed(0 "zorbly ${VERSION}" ${program} --version)
run_installed(0 "zorbly\\(6\\)" ${program} --help)
run_installed(0 "layouts checked, 0 problems" ${program} --check-levels)
run_installed(0 "game 1" ${program} --headless --autoplay --games 1 --seed 3)

# The player's saves (~/.local/share/zorbly) are a folder of their own:
# nothing is installed there, and deleting it to start afresh leaves the
# game whole.
set(saves ${HOME}/.local/share/zorbly)
if(EXISTS ${saves})
  message(FATAL_ERROR "installing into ${PREFIX} put files into the saves folder ${saves}")
endif()
run_installed(0 "game 1" ${program} --headless --autoplay --games 1 --seed 3 --data-dir ${saves})
file(REMOVE_RECURSE ${saves})
run_installed(0 "layouts checked, 0 problems" ${program} --check-levels)

# Moved away from its data, the program says where it looked.
file(COPY ${program} DESTINATION ${PREFIX}/moved/bin)
run_installed(1 "cannot find the game's data.*${PREFIX}/moved/share/games/zorbly.*ZORBLY_DATA_DIR is not set"
  ${PREFIX}/moved/bin/zorbly --check-levels)
# ... and ZORBLY_DATA_DIR brings it back.
run_installed(0 "layouts checked, 0 problems" ${CMAKE_COMMAND} -E env ZORBLY_DATA_DIR=${data}
  ${PREFIX}/moved/bin/zorbly --check-levels)
