#!/usr/bin/env bash
# Builds the libraries the game needs for the browser, once per machine, from Debian's own source
# packages, into a cache outside the clone. Sourced by scripts/web, which sets CACHE and JOBS.
# Debian's archive is the only place anything comes from: a private apt configuration of our own fetches
# the sources, so the system's apt sources stay as they are.
set -euo pipefail

# No JPEG library: the page has the browser's encoder, and no screen of the game decodes a JPEG.
packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype zlib libpng1.6 sqlite3 libplist)

apt_private() {
  local state="$CACHE/apt"
  mkdir -p "$state/lists/partial" "$state/archives/partial"
  cat >"$state/sources.list" <<SOURCES
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
SOURCES
  apt_args=(-o "Dir::Etc::SourceList=$state/sources.list" -o Dir::Etc::SourceParts=/nonexistent
            -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache" -o Debug::NoLocking=1
            -o APT::Sandbox::User=root)
  mkdir -p "$state/cache/archives/partial"
}

# The security suite's index can name a version the archive then answers with 404: fall back to the
# newest version that does download.
fetch_source() {
  local name="$1" dest="$CACHE/src/$1"
  [ -f "$dest/.fetched" ] && return 0
  rm -rf "$dest"; mkdir -p "$dest"
  local versions
  versions="$(apt-cache "${apt_args[@]}" showsrc "$name" | awk '/^Version:/ {print $2}' | sort -rV | uniq)"
  for version in $versions; do
    if (cd "$dest" && apt-get "${apt_args[@]}" -qq source --download-only "$name=$version" >/dev/null 2>&1); then
      (cd "$dest" && dpkg-source --no-check -x ./*.dsc tree >/dev/null)
      touch "$dest/.fetched"
      echo "web: fetched $name $version"
      return 0
    fi
    rm -f "$dest"/*
  done
  echo "web: no version of $name downloads from Debian's archive" >&2
  return 1
}

# ---------------------------------------------------------------------------------------------------------
# Building. Most libraries compile straight from their sources: their own configure steps would run
# hundreds of checks through emcc one at a time (SDL2's alone takes minutes for a build of seconds).

prefix() { echo "$CACHE/prefix"; }
cflags=(-Os -fno-exceptions -DNDEBUG) # the download is the loading time: small before fast

# compile_archive NAME "FLAGS" FILE... : every file compiled in parallel, then one archive in the prefix.
compile_archive() {
  local name="$1" flags="$2"; shift 2
  export CC_OBJECTS="$CACHE/obj/$name" CC_FLAGS="${cflags[*]} $flags" CC_LOG="$CACHE/obj/$name.log"
  rm -rf "$CC_OBJECTS" "$CC_LOG"; mkdir -p "$CC_OBJECTS"
  if ! printf '%s\n' "$@" | xargs -P "$JOBS" -I{} bash -c '
      object="$CC_OBJECTS/$(echo "$1" | tr / _).o"
      emcc $CC_FLAGS -c "$1" -o "$object" 2>>"$CC_LOG" || { echo "web: $1 does not compile (see $CC_LOG)" >&2; exit 255; }' _ {}; then
    tail -20 "$CC_LOG" >&2
    return 1
  fi
  rm -f "$(prefix)/lib/lib$name.a"
  emar rcs "$(prefix)/lib/lib$name.a" "$CC_OBJECTS"/*.o
}

build_zlib() {
  local s="$CACHE/src/zlib/tree"
  compile_archive z "-DHAVE_UNISTD_H -I$s" "$s"/*.c
  cp "$s/zlib.h" "$s/zconf.h" "$(prefix)/include/"
}

build_png() {
  local s="$CACHE/src/libpng1.6/tree"
  cp "$s/scripts/pnglibconf.h.prebuilt" "$s/pnglibconf.h"
  local files=()
  for f in "$s"/png*.c; do [ "$(basename "$f")" = pngtest.c ] || files+=("$f"); done
  compile_archive png16 "-I$s -I$(prefix)/include -DPNG_ARM_NEON_OPT=0" "${files[@]}"
  cp "$s/png.h" "$s/pngconf.h" "$s/pnglibconf.h" "$(prefix)/include/"
}

build_sqlite() {
  local s="$CACHE/src/sqlite3/tree" g="$CACHE/obj/sqlite-gen"
  # The amalgamation is generated from the source tree by the host's compiler and tclsh.
  rm -rf "$g"; mkdir -p "$g"
  # No threads in the page, and no shared memory for a write-ahead log on the browser's file system:
  # asked for a log, the store gets SQLite's rollback journal there. The store is one table of keys
  # read and written whole: most of the language's other parts (window functions, virtual tables, foreign
  # keys, date functions ...) are not built. Views and triggers stay: a damaged file may hold them, and the
  # store must read it to set it aside. Some of these change the parser, so the amalgamation is made with
  # them too.
  local omit="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_AUTHORIZATION \
    -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_JSON -DSQLITE_DQS=0 \
    -DSQLITE_OMIT_ALTERTABLE -DSQLITE_OMIT_ANALYZE -DSQLITE_OMIT_AUTOINCREMENT \
    -DSQLITE_OMIT_AUTOVACUUM -DSQLITE_OMIT_DATETIME_FUNCS -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_EXPLAIN \
    -DSQLITE_OMIT_FOREIGN_KEY -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_INCRBLOB -DSQLITE_OMIT_LOCALTIME \
    -DSQLITE_OMIT_TCL_VARIABLE \
    -DSQLITE_OMIT_VIRTUALTABLE -DSQLITE_OMIT_WINDOWFUNC -DSQLITE_OMIT_COMPILEOPTION_DIAGS -DSQLITE_OMIT_DESERIALIZE \
    -DSQLITE_OMIT_INTROSPECTION_PRAGMAS -DSQLITE_OMIT_CTE -DSQLITE_UNTESTABLE"
  (cd "$g" && "$s/configure" --disable-tcl >configure.log 2>&1 && make -j "$JOBS" OPTS="$omit" sqlite3.c >make.log 2>&1)
  compile_archive sqlite3 "$omit" "$g/sqlite3.c"
  cp "$g/sqlite3.h" "$(prefix)/include/"
}

build_plist() {
  local s="$CACHE/src/libplist/tree" c="$CACHE/obj/plist-config"
  mkdir -p "$c"
  printf '#define HAVE_GMTIME_R 1\n#define HAVE_LOCALTIME_R 1\n#define HAVE_MEMMEM 1\n#define HAVE_STRPTIME 1\n#define HAVE_TM_TM_GMTOFF 1\n#define HAVE_TM_TM_ZONE 1\n' >"$c/config.h"
  compile_archive plist-2.0 "-I$c -I$s/include -I$s/src -I$s/libcnary/include -DHAVE_CONFIG_H -D_GNU_SOURCE -Wno-everything" \
    "$s"/src/*.c "$s"/libcnary/node.c "$s"/libcnary/node_list.c
  mkdir -p "$(prefix)/include/plist"
  cp "$s"/include/plist/plist.h "$(prefix)/include/plist/"
}

build_sdl() {
  local s="$CACHE/src/libsdl2/tree" files=()
  local dirs=(. atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
              filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten libm loadso/dlopen
              locale locale/emscripten misc misc/emscripten power power/emscripten render
              render/opengles2 render/software sensor sensor/dummy stdlib thread thread/generic timer
              timer/unix video video/emscripten video/yuv2rgb)
  for d in "${dirs[@]}"; do files+=("$s/src/$d"/*.c); done
  # No video pictures (YUV), run-length sprites, the generated blitters of every format pair, the palette
  # and blending blitters, nor the software renderer: the page draws through WebGL (a browser without it
  # gets the page's failure cover), and SDL's plain blitter serves the few surface copies left.
  compile_archive SDL2 "-I$s/include -Wno-everything -DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_BLIT_AUTO=0 \
    -DSDL_HAVE_BLIT_0=0 -DSDL_HAVE_BLIT_1=0 -DSDL_HAVE_BLIT_A=0 -DSDL_VIDEO_RENDER_SW=0" "${files[@]}"
  mkdir -p "$(prefix)/include/SDL2"
  cp "$s"/include/*.h "$(prefix)/include/SDL2/"
}

build_sdl_image() {
  local s="$CACHE/src/libsdl2-image/tree"
  compile_archive SDL2_image "-I$(prefix)/include/SDL2 -I$(prefix)/include -DLOAD_PNG -DLOAD_BMP -DSDL_IMAGE_SAVE_PNG=1 -DSDL_IMAGE_SAVE_JPG=0 -Wno-everything" \
    "$s"/IMG*.c # each format it was not asked for compiles to a stub
  cp "$s/SDL_image.h" "$(prefix)/include/SDL2/"
}

build_freetype() {
  # TrueType outlines only, drawn by the smooth rasteriser: the game's one font needs no other module.
  local s="$CACHE/src/freetype/tree" c="$CACHE/obj/freetype-config"
  mkdir -p "$c"
  printf 'FT_USE_MODULE( FT_Module_Class, autofit_module_class )\nFT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )\nFT_USE_MODULE( FT_Module_Class, psnames_module_class )\nFT_USE_MODULE( FT_Module_Class, sfnt_module_class )\nFT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )\n' >"$c/webmodules.h"
  local files=()
  for f in ftsystem ftinit ftdebug ftbase ftbbox ftglyph ftbitmap ftmm ftstroke ftsynth; do files+=("$s/src/base/$f.c"); done
  for f in autofit/autofit gzip/ftgzip psnames/psnames sfnt/sfnt smooth/smooth truetype/truetype; do files+=("$s/src/$f.c"); done
  # The game's font is cut down without hinting instructions, colour layers, bitmaps or variations, so
  # neither is their code built: no bytecode interpreter, no embedded bitmaps, no other font formats.
  sed -E 's@^#define (FT_CONFIG_OPTION_(SUBPIXEL_RENDERING|USE_LZW|MAC_FONTS|GUESSING_EMBEDDED_RFORK|INCREMENTAL|SVG|ADOBE_GLYPH_LIST)|TT_CONFIG_OPTION_(EMBEDDED_BITMAPS|COLOR_LAYERS|BYTECODE_INTERPRETER|SUBPIXEL_HINTING|GX_VAR_SUPPORT|BDF)|AF_CONFIG_OPTION_INDIC)\b@/* not for the page: & */ //@' \
    "$s/include/freetype/config/ftoption.h" >"$c/webftoption.h"
  compile_archive freetype "-DFT2_BUILD_LIBRARY -DFT_CONFIG_MODULES_H=\"webmodules.h\" -DFT_CONFIG_OPTIONS_H=\"webftoption.h\" -DFT_CONFIG_OPTION_SYSTEM_ZLIB -I$c -I$s/include -I$(prefix)/include -Wno-everything" "${files[@]}"
  rm -rf "$(prefix)/include/freetype2"; mkdir -p "$(prefix)/include/freetype2"
  cp -r "$s/include/freetype" "$s/include/ft2build.h" "$(prefix)/include/freetype2/"
  cp "$c/webftoption.h" "$(prefix)/include/freetype2/freetype/config/ftoption.h" # what the library was built with
}

build_sdl_ttf() {
  local s="$CACHE/src/libsdl2-ttf/tree"
  compile_archive SDL2_ttf "-I$(prefix)/include/SDL2 -I$(prefix)/include/freetype2 -Wno-everything" "$s/SDL_ttf.c"
  cp "$s/SDL_ttf.h" "$(prefix)/include/SDL2/"
}

build_sdl_mixer() {
  local s="$CACHE/src/libsdl2-mixer/tree"
  compile_archive SDL2_mixer "-I$(prefix)/include/SDL2 -I$s/include -I$s/src -I$s/src/codecs -DMUSIC_WAV -Wno-everything" \
    "$s"/src/*.c "$s"/src/codecs/load_aiff.c "$s"/src/codecs/load_voc.c "$s"/src/codecs/music_wav.c "$s"/src/codecs/mp3utils.c
  cp "$s"/include/SDL_mixer.h "$(prefix)/include/SDL2/"
}

build_gtest() {
  # Debian ships GoogleTest's sources with its headers; the unit tests are built for the web against them.
  local s=/usr/src/googletest
  compile_archive gtest "-std=c++20 -I$s/googletest/include -I$s/googletest -I$s/googlemock/include -I$s/googlemock -Wno-everything" \
    "$s/googletest/src/gtest-all.cc" "$s/googlemock/src/gmock-all.cc"
  rm -rf "$(prefix)/include/gtest" "$(prefix)/include/gmock"
  cp -r "$s/googletest/include/gtest" "$s/googlemock/include/gmock" "$(prefix)/include/"
}

build_headers() {
  # Header-only: the copy the desktop build uses, from Debian's package.
  rm -rf "$(prefix)/include/nlohmann"
  cp -r /usr/include/nlohmann "$(prefix)/include/"
}

# The whole set, unless the cache already holds it for this very recipe.
build_dependencies() {
  local stamp="$CACHE/prefix/.recipe"
  local recipe
  recipe="$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16)-$(emcc --version | head -1 | md5sum | cut -c1-8)"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then
    return 0
  fi
  local started=$SECONDS
  echo "web: building the libraries for the browser into $CACHE (once per machine)"
  apt_private
  apt-get "${apt_args[@]}" -qq update
  for p in "${packages[@]}"; do fetch_source "$p"; done
  rm -rf "$CACHE/prefix" "$CACHE/obj"; mkdir -p "$CACHE/prefix/lib" "$CACHE/prefix/include" "$CACHE/obj"
  build_zlib; build_sdl; build_sqlite; build_plist; build_headers; build_gtest
  build_png; build_freetype
  build_sdl_image; build_sdl_ttf; build_sdl_mixer
  echo "$recipe" >"$stamp"
  echo "web: libraries built in $((SECONDS - started)) s"
}
