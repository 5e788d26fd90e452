# The browser build's libraries: scripts/web builds them once per machine from Debian's source packages
# into a cache and names its folder here. They stand under the same target names as the desktop's
# pkg-config ones, so the engine and the game link them as they are.
set(TANKBATTLE_WEB_PREFIX "" CACHE PATH "Libraries built for the web by scripts/web")
set(TANKBATTLE_WEB_ASSETS "" CACHE PATH "The game's whole content folder, made by scripts/web")
set(TANKBATTLE_WEB_FIRST_ASSETS "${TANKBATTLE_WEB_ASSETS}" CACHE PATH
    "The content of the page's first package (the rest comes in later ones), made by scripts/web")
if(NOT EXISTS "${TANKBATTLE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No libraries for the web under '${TANKBATTLE_WEB_PREFIX}': build with scripts/web")
endif()

function(web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libraries)
  foreach(name ${ARGN})
    list(APPEND libraries ${TANKBATTLE_WEB_PREFIX}/lib/lib${name}.a)
  endforeach()
  # By full path: emscripten maps some -l names (SDL2_mixer) to ports of its own, which download.
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${TANKBATTLE_WEB_PREFIX}/include/SDL2;${TANKBATTLE_WEB_PREFIX}/include"
    INTERFACE_LINK_LIBRARIES "${libraries}")
endfunction()

# Without the SDL2 folder first, <SDL.h> would find emscripten's own SDL 1 headers.
web_library(PkgConfig::SDL2 SDL2_image SDL2_ttf SDL2_mixer freetype png16 SDL2 z)
web_library(PkgConfig::FONTCONFIG) # the page bundles its font; nothing to search
web_library(PkgConfig::PLIST plist-2.0)
web_library(PkgConfig::SQLITE sqlite3)
web_library(PkgConfig::TURBOJPEG) # the browser encodes JPEG pictures (Texture2D)
web_library(PkgConfig::ZLIB z)
web_library(nlohmann_json::nlohmann_json)
web_library(GTest::gtest gtest)
web_library(GTest::gmock)

# <coroutine> for this compiler's libc++, which has only the experimental one.
# The inline JavaScript of the web-only code names its arguments $0, $1 ...
target_compile_options(project_options INTERFACE -isystem ${CMAKE_CURRENT_LIST_DIR}/include
                       -Wno-dollar-in-identifier-extension -Wno-deprecated-experimental-coroutine)
target_link_options(project_options INTERFACE
  -sALLOW_MEMORY_GROWTH=1
  # SDL 2.26's audio calls helpers that only emscripten's own SDL port would bring in (from a file: the
  # dollar signs of their names do not survive the build tool's quoting).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library-functions.json)
