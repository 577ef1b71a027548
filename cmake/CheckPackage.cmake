# Builds the Debian package from a build folder and checks what it holds:
# the program, its data and desktop files under /usr, the desktop entry
# starting /usr/bin/zorbly, and dependencies on the libraries it uses.
# cmake -DBUILD_DIR=... -DOUT=... -DAPP_ID=... -DCPACK=... -DDPKG_DEB=... -P CheckPackage.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} -G DEB -B ${OUT} --config ${BUILD_DIR}/CPackConfig.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB deb ${OUT}/zorbly_*.deb)
if(result OR NOT deb)
  message(FATAL_ERROR "cpack -G DEB failed:\n${out}")
endif()

execute_process(COMMAND ${DPKG_DEB} --field ${deb} Depends OUTPUT_VARIABLE depends)
foreach(needed libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 libgles2 libegl1 fonts-dejavu-core)
  if(NOT depends MATCHES "(^|, )${needed}( |,|$)")
    message(FATAL_ERROR "the package does not depend on ${needed}: ${depends}")
  endif()
endforeach()

execute_process(COMMAND ${DPKG_DEB} --contents ${deb} OUTPUT_VARIABLE contents)
foreach(path usr/bin/zorbly usr/share/zorbly/levels/levels.json usr/share/zorbly/sounds/menu.wav
    usr/share/applications/${APP_ID}.desktop usr/share/metainfo/${APP_ID}.metainfo.xml usr/share/man/man6/zorbly.6
    usr/share/icons/hicolor/256x256/apps/${APP_ID}.png)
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
if(NOT exec STREQUAL "Exec=/usr/bin/zorbly")
  message(FATAL_ERROR "the packaged desktop entry starts '${exec}', not /usr/bin/zorbly")
endif()
