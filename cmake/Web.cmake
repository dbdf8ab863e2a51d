# The browser build (Emscripten, the `web` preset): the same game as the
# desktop's, on WebGL2, Web Audio and the page's input, written to
# build/web/ as index.html, gunroad.js, gunroad.wasm, gunroad.data and the
# intro movie beside them.
#
# Its libraries (SDL2, SDL2_ttf with FreeType and HarfBuzz, SDL2_mixer,
# Bullet, SQLite, libpng, zlib) are built from Debian's sources by
# scripts/web-deps into a prefix: GUNROAD_WEB_DEPS, by default
# build/web-deps/prefix of this checkout. GLM and nlohmann-json are headers
# only and come from Debian's packages as on the desktop.
#
# The sounds, textures and the movie are made by the desktop build's
# generators (tools/, preset `default`): the bundle takes them from
# GUNROAD_HOST_BUILD (build/default) and turns the sounds into Ogg Vorbis.
#
# Included from the top-level CMakeLists.txt in place of the desktop's
# dependencies; gunroad_web_page() is called on the game's executable.

set(GUNROAD_WEB_PAGE_DIR ${PROJECT_SOURCE_DIR}/src/platform/web/page)

if(DEFINED ENV{GUNROAD_WEB_DEPS} AND NOT "$ENV{GUNROAD_WEB_DEPS}" STREQUAL "")
  set(_web_deps_default "$ENV{GUNROAD_WEB_DEPS}")
else()
  set(_web_deps_default "${PROJECT_SOURCE_DIR}/build/web-deps/prefix")
endif()
set(GUNROAD_WEB_DEPS "${_web_deps_default}" CACHE PATH "Prefix of the browser build's libraries (scripts/web-deps)")
set(GUNROAD_HOST_BUILD "${PROJECT_SOURCE_DIR}/build/default" CACHE PATH
    "The desktop build whose generated assets and movie generator the browser build uses")
set(GUNROAD_HOST_ASSETS "${GUNROAD_HOST_BUILD}/assets-generated" CACHE PATH "The desktop build's generated assets")
set(GUNROAD_WEB_OUTPUT_DIR "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the page and its files are written")
set(GUNROAD_WEB_OGG_QUALITY 3 CACHE STRING "oggenc quality of the sounds (-1 to 10; 3 is about 110 kbit/s in stereo)")
set(GUNROAD_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
    "The font file the bundle carries (Debian's fonts-wqy-microhei)")

if(NOT EXISTS "${GUNROAD_WEB_DEPS}/READY")
  message(FATAL_ERROR "The browser build's libraries are not in ${GUNROAD_WEB_DEPS} (no READY file there). "
                      "Build them with scripts/web-deps (./dev web does), or point GUNROAD_WEB_DEPS at their prefix.")
endif()

# Only the prefix's pkg-config files: never the desktop's.
set(ENV{PKG_CONFIG_LIBDIR} "${GUNROAD_WEB_DEPS}/lib/pkgconfig:${GUNROAD_WEB_DEPS}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${GUNROAD_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${GUNROAD_WEB_DEPS}")

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)

# Static libraries need what they use as well (pkg-config --static): FreeType and
# HarfBuzz under SDL2_ttf, zlib under libpng and FreeType.
set(GUNROAD_PLATFORM_SYSTEM_LIBS "")
foreach(mod SDL2 SDL2_TTF SDL2_MIXER BULLET SQLITE3 LIBPNG)
  list(APPEND GUNROAD_PLATFORM_SYSTEM_LIBS ${${mod}_STATIC_LDFLAGS})
endforeach()
list(REMOVE_DUPLICATES GUNROAD_PLATFORM_SYSTEM_LIBS)
list(FILTER GUNROAD_PLATFORM_SYSTEM_LIBS EXCLUDE REGEX "^-l(pthread|m|dl|rt)$")

# Header-only libraries from Debian's packages, through a folder of their own:
# the whole of /usr/include would bring the desktop's C library headers in.
set(_host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${_host_headers}")
foreach(dir glm nlohmann)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: install libglm-dev and nlohmann-json3-dev (./dev does)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${_host_headers}/${dir}" SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_host_headers}")
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_host_headers}")

# The desktop's window, its threaded sound opening and the movie plugin's loader stay out.
set(GUNROAD_NOT_PLATFORM_SOURCES
    ".*/src/platform/(window/DesktopBackend|video/MoviePlugin)\\.cpp$")

# What Emscripten 3.1.6's C++ library lacks of C++20 (coroutine types under their
# standard names, float and double charconv), ahead of its own headers.
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/src/platform/web/compat")
string(APPEND CMAKE_CXX_FLAGS " -Wno-deprecated-experimental-coroutine")

# C++ exceptions are caught at the component callbacks' boundaries, so they must work.
string(APPEND CMAKE_CXX_FLAGS " -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -fexceptions")

find_program(OGGENC oggenc)
if(NOT OGGENC)
  message(FATAL_ERROR "oggenc not found: the browser build ships its sounds as Ogg Vorbis. "
                      "Install the Debian package vorbis-tools (./dev does).")
endif()

# The page: index.html, gunroad.js (with the page's scripts first), gunroad.wasm,
# gunroad.data (the assets under /assets) and the movie beside them.
function(gunroad_web_page target)
  set(out "${GUNROAD_WEB_OUTPUT_DIR}")
  set(stage "${CMAKE_BINARY_DIR}/web-assets")
  if(NOT EXISTS "${GUNROAD_HOST_ASSETS}/textures")
    message(FATAL_ERROR "The generated assets are not in ${GUNROAD_HOST_ASSETS}: the browser build takes the "
                        "sounds, textures and movie from the desktop build. Build it first: "
                        "cmake --preset default && cmake --build --preset default")
  endif()
  file(MAKE_DIRECTORY "${out}" "${stage}")

  set(staged "")
  # The game's own assets, and the generated ones but their WAVs (Ogg below) and movies (beside the page).
  file(GLOB_RECURSE source_files CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/assets" "${PROJECT_SOURCE_DIR}/assets/*")
  file(GLOB_RECURSE generated_files CONFIGURE_DEPENDS RELATIVE "${GUNROAD_HOST_ASSETS}" "${GUNROAD_HOST_ASSETS}/*")
  set(copies "")
  foreach(rel ${source_files})
    list(APPEND copies "${PROJECT_SOURCE_DIR}/assets/${rel}|${rel}")
  endforeach()
  foreach(rel ${generated_files})
    if(rel MATCHES "\\.(wav|m4v|webm)$")
      continue()
    endif()
    list(APPEND copies "${GUNROAD_HOST_ASSETS}/${rel}|${rel}")
  endforeach()
  list(APPEND copies "${GUNROAD_WEB_FONT}|fonts/wqy-microhei.ttc")  # FontLibrary::kBundledFont
  foreach(pair ${copies})
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 rel)
    add_custom_command(OUTPUT "${stage}/${rel}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${from}" "${stage}/${rel}"
      DEPENDS "${from}" VERBATIM)
    list(APPEND staged "${stage}/${rel}")
  endforeach()

  # Sounds and music as Ogg Vorbis: the game finds "sounds/x" as x.ogg as it finds x.wav. A fixed
  # stream serial (oggenc picks a random one) makes the same bundle from the same sounds.
  foreach(rel ${generated_files})
    if(NOT rel MATCHES "\\.wav$")
      continue()
    endif()
    string(REGEX REPLACE "\\.wav$" ".ogg" ogg "${rel}")
    get_filename_component(dir "${stage}/${ogg}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    add_custom_command(OUTPUT "${stage}/${ogg}"
      COMMAND ${OGGENC} --quiet --quality=${GUNROAD_WEB_OGG_QUALITY} --serial=1 -o "${stage}/${ogg}" "${GUNROAD_HOST_ASSETS}/${rel}"
      DEPENDS "${GUNROAD_HOST_ASSETS}/${rel}"
      COMMENT "Ogg Vorbis for the browser: ${ogg}" VERBATIM)
    list(APPEND staged "${stage}/${ogg}")
  endforeach()

  # The intro movie beside the page: the desktop's MP4, and a WebM/VP9 copy that every
  # browser plays, written by the same generator.
  set(movies "")
  foreach(rel ${generated_files})
    if(NOT rel MATCHES "\\.m4v$")
      continue()
    endif()
    string(REGEX REPLACE "\\.m4v$" ".webm" webm "${rel}")
    set(gen_movie "${GUNROAD_HOST_BUILD}/tools/gen_movie")
    if(NOT EXISTS "${gen_movie}")
      message(FATAL_ERROR "${gen_movie} is missing: the browser's copy of the movie is written by the desktop build's generator")
    endif()
    get_filename_component(dir "${out}/${rel}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    add_custom_command(OUTPUT "${out}/${webm}"
      COMMAND "${gen_movie}" "${out}/${webm}"
      DEPENDS "${gen_movie}"
      COMMENT "Encoding the intro movie for browsers: ${webm}" VERBATIM)
    add_custom_command(OUTPUT "${out}/${rel}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${GUNROAD_HOST_ASSETS}/${rel}" "${out}/${rel}"
      DEPENDS "${GUNROAD_HOST_ASSETS}/${rel}" VERBATIM)
    list(APPEND movies "${out}/${webm}" "${out}/${rel}")
  endforeach()

  add_custom_target(gunroad_web_assets DEPENDS ${staged} ${movies})
  add_dependencies(${target} gunroad_web_assets)

  # The page: its markup with the game's script in place of the shell's marker.
  file(READ "${GUNROAD_WEB_PAGE_DIR}/index.html" html)
  string(REPLACE "{{{ SCRIPT }}}" "<script async src=\"gunroad.js\"></script>" html "${html}")
  file(GENERATE OUTPUT "${out}/index.html" CONTENT "${html}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${GUNROAD_WEB_PAGE_DIR}/index.html")

  # Runtime functions SDL2's own JavaScript calls (its audio resumes the context at a gesture
  # and calls back into the mixer), which Emscripten only keeps when told; a file, since a
  # shell would take the '$' of their names.
  set(js_funcs "${CMAKE_BINARY_DIR}/web-library-funcs.txt")
  file(WRITE "${js_funcs}" "$autoResumeAudioContext\n$dynCall\n")

  # The page's scripts, run before the game's code in this order (page-base.js says why).
  set(page_js "")
  set(page_js_options "")
  foreach(part base storage input movie main)
    list(APPEND page_js "${GUNROAD_WEB_PAGE_DIR}/page-${part}.js")
    list(APPEND page_js_options "SHELL:--pre-js ${GUNROAD_WEB_PAGE_DIR}/page-${part}.js")
  endforeach()

  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${out}")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sEXIT_RUNTIME=0
    -sEXPORTED_FUNCTIONS=_main,_gunroad_report,_gunroad_motion
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${js_funcs}"
    -lidbfs.js
    ${page_js_options}
    "SHELL:--preload-file ${stage}@/assets")
  # emcc's optimising link runs a script that needs Debian's acorn (node-acorn), which a node
  # that is not Debian's does not look for.
  find_path(GUNROAD_NODE_MODULES acorn PATHS /usr/share/nodejs /usr/lib/nodejs NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT GUNROAD_NODE_MODULES)
    message(FATAL_ERROR "node's acorn module is missing: install the Debian package node-acorn (emscripten depends on it)")
  endif()
  set_property(TARGET ${target} PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=${GUNROAD_NODE_MODULES}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page_js} ${staged})
endfunction()
