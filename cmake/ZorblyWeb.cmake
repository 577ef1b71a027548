# The web build: the whole game for the browser, built with Emscripten into
# zorbly.js and zorbly.wasm (with the assets packed into zorbly.data) beside
# the page of platform/web/page/. scripts/web.sh configures it with:
#   ZORBLY_WEB_INCLUDE  a folder of links to the header-only libraries the
#                       desktop finds in /usr/include (glm, nlohmann, tweeny,
#                       stb), which Emscripten's sysroot hides;
#   ZORBLY_WEB_SOURCES  the unpacked Debian source packages of zlib and libpng;
#   ZORBLY_WEB_ASSETS   the generated assets (sounds) to pack beside assets/.
# Its own zlib and libpng, since Emscripten has neither here.
enable_language(C)
foreach(var ZORBLY_WEB_INCLUDE ZORBLY_WEB_SOURCES ZORBLY_WEB_ASSETS)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set: configure the web build through scripts/web.sh")
  endif()
endforeach()

# Exceptions are caught only where the game parses JSON that may be
# malformed; everywhere else code is built without their cost.
set_source_files_properties(${CMAKE_SOURCE_DIR}/engine/storage/PreferenceStore.cpp
  ${CMAKE_SOURCE_DIR}/game/levels/LevelDataLoader.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)
add_link_options(-fexceptions)
include_directories(SYSTEM ${ZORBLY_WEB_INCLUDE})
# The compiler finds the coroutine support of this libc++ under
# std::experimental (see engine/base/Coroutine.h) and says so every time.
add_compile_options(-Wno-deprecated-experimental-coroutine)

file(GLOB ZORBLY_ZLIB_DIR LIST_DIRECTORIES true ${ZORBLY_WEB_SOURCES}/zlib-*)
file(GLOB ZORBLY_PNG_DIR LIST_DIRECTORIES true ${ZORBLY_WEB_SOURCES}/libpng1.6-*)
set(ZORBLY_ZLIB_SOURCES adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil)
list(TRANSFORM ZORBLY_ZLIB_SOURCES REPLACE "(.+)" "${ZORBLY_ZLIB_DIR}/\\1.c")
add_library(zorbly_web_zlib STATIC ${ZORBLY_ZLIB_SOURCES})
target_include_directories(zorbly_web_zlib SYSTEM PUBLIC ${ZORBLY_ZLIB_DIR})
target_compile_options(zorbly_web_zlib PRIVATE -w)
add_library(ZLIB::ZLIB ALIAS zorbly_web_zlib)

set(ZORBLY_PNG_SOURCES png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans
  pngwio pngwrite pngwtran pngwutil)
list(TRANSFORM ZORBLY_PNG_SOURCES REPLACE "(.+)" "${ZORBLY_PNG_DIR}/\\1.c")
set(ZORBLY_PNG_CONFIG ${CMAKE_BINARY_DIR}/libpng-config)
configure_file(${ZORBLY_PNG_DIR}/scripts/pnglibconf.h.prebuilt ${ZORBLY_PNG_CONFIG}/pnglibconf.h COPYONLY)
add_library(zorbly_web_png STATIC ${ZORBLY_PNG_SOURCES})
target_include_directories(zorbly_web_png SYSTEM PUBLIC ${ZORBLY_PNG_DIR} ${ZORBLY_PNG_CONFIG})
target_compile_options(zorbly_web_png PRIVATE -w)
target_link_libraries(zorbly_web_png PUBLIC zorbly_web_zlib)
add_library(PNG::PNG ALIAS zorbly_web_png)

add_library(glm::glm INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)

# The engine, the screen system and the game as on the desktop; the score
# server's client (HTTP on a thread of its own) is left out.
zorbly_module(zorbly_engine_base DIRS engine/base DEPS glm::glm)
zorbly_module(zorbly_engine_physics DIRS engine/physics DEPS zorbly_engine_base)
zorbly_module(zorbly_engine_tween DIRS engine/tween DEPS zorbly_engine_base)
zorbly_module(zorbly_engine_storage DIRS engine/storage DEPS zorbly_engine_base)
zorbly_module(zorbly_engine_render DIRS engine/render DEPS zorbly_engine_base PNG::PNG)
zorbly_module(zorbly_engine DIRS engine/core engine/platform engine/audio engine/ui
  DEPS zorbly_engine_base zorbly_engine_tween zorbly_engine_physics zorbly_engine_storage zorbly_engine_render)
zorbly_module(zorbly_headless DIRS platform/headless DEPS zorbly_engine)
zorbly_module(zorbly_ui_framework DIRS ui/framework DEPS zorbly_engine)
zorbly_module(zorbly_game DIRS game ui/screens services content DEPS zorbly_engine zorbly_ui_framework ZLIB::ZLIB)
file(GLOB_RECURSE ZORBLY_ONLINE_SOURCES ${CMAKE_SOURCE_DIR}/services/online/*.cpp)
get_target_property(ZORBLY_GAME_SOURCES zorbly_game SOURCES)
list(REMOVE_ITEM ZORBLY_GAME_SOURCES ${ZORBLY_ONLINE_SOURCES})
set_target_properties(zorbly_game PROPERTIES SOURCES "${ZORBLY_GAME_SOURCES}")
zorbly_module(zorbly_gles DIRS platform/gles DEPS zorbly_engine_render zorbly_engine_base)
zorbly_module(zorbly_web DIRS platform/web DEPS zorbly_gles zorbly_engine)
target_link_libraries(zorbly_web PUBLIC openal)
# Code run in the page (EM_ASM) names its arguments $0, $1...
target_compile_options(zorbly_web PRIVATE -Wno-dollar-in-identifier-extension)

file(GLOB_RECURSE ZORBLY_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(REMOVE_ITEM ZORBLY_APP_SOURCES ${CMAKE_SOURCE_DIR}/app/main.cpp ${CMAKE_SOURCE_DIR}/app/web/main.cpp)
add_library(zorbly_app STATIC ${ZORBLY_APP_SOURCES})
target_include_directories(zorbly_app PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(zorbly_app PRIVATE ${ZORBLY_WARNINGS} -Wno-dollar-in-identifier-extension)
target_compile_definitions(zorbly_app PUBLIC ZORBLY_VERSION="${PROJECT_VERSION}" ZORBLY_BUILD_TYPE="${CMAKE_BUILD_TYPE}")
# The page packs its assets at a place of its own (app/web/WebGame.cpp); the
# desktop's lookup beside an installed program is compiled but never asked.
target_compile_definitions(zorbly_app PRIVATE ZORBLY_INSTALLED_DATA="../share/zorbly")
target_link_libraries(zorbly_app PUBLIC zorbly_game zorbly_headless zorbly_web)

# The program, its packed assets and the page, all in the build folder.
add_executable(zorbly ${CMAKE_SOURCE_DIR}/app/web/main.cpp)
set_target_properties(zorbly PROPERTIES SUFFIX ".js")
target_link_libraries(zorbly PRIVATE zorbly_app)
set(ZORBLY_FONT_DIR /usr/share/fonts/truetype/dejavu)
target_link_options(zorbly PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
  # SHELL: keeps each repeated option with its file (CMake folds repeats).
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/zorbly/assets"
  "SHELL:--preload-file ${ZORBLY_WEB_ASSETS}/sounds@/zorbly/assets/sounds"
  "SHELL:--preload-file ${ZORBLY_FONT_DIR}/DejaVuSans-Bold.ttf@${ZORBLY_FONT_DIR}/DejaVuSans-Bold.ttf")
file(GLOB ZORBLY_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/page/*.html
  ${CMAKE_SOURCE_DIR}/platform/web/page/*.js ${CMAKE_SOURCE_DIR}/platform/web/page/*.css
  ${CMAKE_SOURCE_DIR}/platform/web/page/*.svg ${CMAKE_SOURCE_DIR}/platform/web/page/*.webmanifest)
add_custom_command(TARGET zorbly POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZORBLY_PAGE_FILES} ${CMAKE_BINARY_DIR}
  VERBATIM)
