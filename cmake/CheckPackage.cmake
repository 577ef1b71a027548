# Builds the Debian package from a build folder and checks what it holds:
# the program in /usr/games, its data in /usr/share/games, the desktop files,
# the compressed manual page, changelog and copyright, the desktop entry
# starting /usr/games/zorbly, dependencies on the libraries it uses, and
# lintian --pedantic with nothing to report.
# cmake -DBUILD_DIR=... -DOUT=... -DAPP_ID=... -DCPACK=... -DDPKG_DEB=... -DLINTIAN=... -P CheckPackage.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -G DEB -B ${OUT} --config ${BUILD_DIR}/CPackConfig.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB deb ${OUT}/zorbly_*.deb)
if(result OR NOT deb)
  message(FATAL_ERROR "cpack -G DEB failed:\n${out}")
endif()

execute_process(COMMAND ${DPKG_DEB} --field ${deb} Depends OUTPUT_VARIABLE depends)
foreach(needed libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 libgles2 libegl1 libegl-mesa0
    libgl1-mesa-dri fonts-dejavu-core)
  if(NOT depends MATCHES "(^|, )${needed}( |,|$)")
    message(FATAL_ERROR "the package does not depend on ${needed}: ${depends}")
  endif()
endforeach()
execute_process(COMMAND ${DPKG_DEB} --field ${deb} Recommends OUTPUT_VARIABLE recommends)
if(NOT recommends MATCHES "xdg-utils")
  message(FATAL_ERROR "the package does not recommend xdg-utils: ${recommends}")
endif()

execute_process(COMMAND ${DPKG_DEB} --contents ${deb} OUTPUT_VARIABLE contents)
foreach(path usr/games/zorbly usr/share/games/zorbly/levels/levels.json usr/share/games/zorbly/sounds/menu.wav
    usr/share/applications/${APP_ID}.desktop usr/share/metainfo/${APP_ID}.metainfo.xml usr/share/man/man6/zorbly.6.gz
    usr/share/icons/hicolor/256x256/apps/${APP_ID}.png usr/share/doc/zorbly/copyright usr/share/doc/zorbly/changelog.gz)
  if(NOT contents MATCHES "\\./${path}\n")
    message(FATAL_ERROR "the package does not hold /${path}:\n${contents}")
  endif()
endforeach()
if(contents MATCHES "test_|bench_|soundgen|icongen|\\.a\n")
  message(FATAL_ERROR "the package holds build tools or tests:\n${contents}")
endif()

execute_process(COMMAND ${DPKG_DEB} --fsys-tarfile ${deb} OUTPUT_FILE ${OUT}/files.tar)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf files.tar ./usr/share/applications/${APP_ID}.desktop
  WORKING_DIRECTORY ${OUT})
file(STRINGS ${OUT}/usr/share/applications/${APP_ID}.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=/usr/games/zorbly")
  message(FATAL_ERROR "the packaged desktop entry starts '${exec}', not /usr/games/zorbly")
endif()

# The hardening lintian looks for comes from Debian's build flags, which
# scripts/package.sh builds with and a test build does not; everything else
# it would say is said here too. A sanitized build is never packaged for
# players, and lintian has its own views of the sanitizers' runtime.
if(SANITIZED)
  return()
endif()
# Its tags go to standard output; standard error has only its own notes
# (run as root, it says it would rather not be). It leaves files of its own
# in the temporary folder, so it gets one here.
file(MAKE_DIRECTORY ${OUT}/lintian-tmp)
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${OUT}/lintian-tmp
    ${LINTIAN} --pedantic --info --suppress-tags hardening-no-bindnow,hardening-no-fortify-functions
    ${deb} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${OUT}/lintian-tmp)
if(result OR NOT out STREQUAL "")
  message(FATAL_ERROR "lintian --pedantic has something to report:\n${out}${err}")
endif()
