# Install rules: `cmake --install` puts the game into a GNU layout under
# CMAKE_INSTALL_PREFIX (and DESTDIR), the way a desktop finds a game:
#   games/gunroad                        the game (Debian's place for games; GUNROAD_INSTALL_BINDIR=bin for a bin folder)
#   lib/gunroad/libgunroad_movie.so      its movie plugin, private to it
#   share/gunroad/                       the data: source assets and generated ones, one folder
#   share/applications/, share/metainfo/, share/icons/hicolor/, share/man/man6/
# The binary finds the data and the plugin relative to itself, so an installed
# tree can be moved or unpacked anywhere.
if(EMSCRIPTEN)
  return()  # a browser game is served, not installed
endif()
include(GNUInstallDirs)

set(GUNROAD_APP_ID io.github.gunroad.Gunroad)
set(GUNROAD_SUMMARY "3D action-driving game: an armed monster truck on an endless road")
set(GUNROAD_RELEASE_DATE 2026-12-25)
set(GUNROAD_RELEASE_RFC2822 "Fri, 25 Dec 2026 12:00:00 +0000")
set(GUNROAD_PACKAGE_MAINTAINER "The Gunroad developers <maintainers@gunroad.invalid>" CACHE STRING
  "Maintainer of the Debian package and its changelog: \"Name <address>\"")
# Debian keeps games in /usr/games (and a package of its games section must), which
# Debian's PATH holds for every user; the rest of the layout is GNU's.
set(GUNROAD_INSTALL_BINDIR games CACHE STRING "Where the game's binary is installed, under the prefix (games or bin)")
set(GUNROAD_FULL_BINDIR ${CMAKE_INSTALL_PREFIX}/${GUNROAD_INSTALL_BINDIR})
set(GUNROAD_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/gunroad)
set(GUNROAD_PLUGIN_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/gunroad)
set(GUNROAD_FULL_DATADIR ${CMAKE_INSTALL_FULL_DATADIR}/gunroad)

# The binary's way from its bin folder to the data and the plugin, for any layout the install dirs give.
file(RELATIVE_PATH GUNROAD_DATA_RELATIVE ${GUNROAD_FULL_BINDIR} ${GUNROAD_FULL_DATADIR})
file(RELATIVE_PATH GUNROAD_PLUGIN_RELATIVE ${GUNROAD_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/gunroad)
target_compile_definitions(gunroad_platform PRIVATE
  GUNROAD_INSTALL_DATA_RELATIVE="${GUNROAD_DATA_RELATIVE}"
  GUNROAD_INSTALL_PLUGIN_RELATIVE="${GUNROAD_PLUGIN_RELATIVE}")

# The README's first paragraph is the game's description everywhere: the man
# page, the AppStream metadata, the Debian package.
file(READ ${PROJECT_SOURCE_DIR}/README.md GUNROAD_README)
string(REGEX MATCH "\n\n([^\n]+\n)+" GUNROAD_DESCRIPTION "${GUNROAD_README}")
string(STRIP "${GUNROAD_DESCRIPTION}" GUNROAD_DESCRIPTION_LINES)  # as the README wraps it (the .deb)
string(REPLACE "\n" " " GUNROAD_DESCRIPTION "${GUNROAD_DESCRIPTION_LINES}")
if(GUNROAD_DESCRIPTION STREQUAL "" OR GUNROAD_DESCRIPTION MATCHES "[<>&`]")
  message(FATAL_ERROR "README.md: its first paragraph (the game's description) is missing or holds <, >, & or `")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)

set(GUNROAD_DIST_DIR ${PROJECT_BINARY_DIR}/dist)
set(PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
configure_file(${PACKAGING}/${GUNROAD_APP_ID}.metainfo.xml.in ${GUNROAD_DIST_DIR}/${GUNROAD_APP_ID}.metainfo.xml @ONLY)
configure_file(${PACKAGING}/gunroad.h2m ${GUNROAD_DIST_DIR}/gunroad.h2m @ONLY)
# A native package (its version has no Debian revision): changelog, not changelog.Debian.
configure_file(${PACKAGING}/changelog.in ${GUNROAD_DIST_DIR}/changelog @ONLY)

# The man page, from the game's own --help and --version, so it never falls
# behind the options. The dates are the release's, so the page is the same on
# every build.
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
if(NOT HELP2MAN OR NOT GZIP)
  message(FATAL_ERROR "help2man and gzip write the man page: install the Debian packages help2man and gzip (./dev does).")
endif()
execute_process(COMMAND date -u -d "${GUNROAD_RELEASE_RFC2822}" +%s OUTPUT_VARIABLE GUNROAD_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
add_custom_command(OUTPUT ${GUNROAD_DIST_DIR}/gunroad.6.gz
  # A sanitizer build's binary answers --help too; its leak report at exit is not wanted here.
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${GUNROAD_RELEASE_EPOCH} ASAN_OPTIONS=detect_leaks=0
          ${HELP2MAN} --no-info --section=6 "--name=${GUNROAD_SUMMARY}"
          --include=${GUNROAD_DIST_DIR}/gunroad.h2m --output=${GUNROAD_DIST_DIR}/gunroad.6 $<TARGET_FILE:gunroad>
  COMMAND ${GZIP} -9nf ${GUNROAD_DIST_DIR}/gunroad.6
  DEPENDS gunroad ${GUNROAD_DIST_DIR}/gunroad.h2m
  COMMENT "Writing the man page gunroad.6 from --help"
  VERBATIM)
add_custom_command(OUTPUT ${GUNROAD_DIST_DIR}/changelog.gz
  COMMAND ${GZIP} -9nkf ${GUNROAD_DIST_DIR}/changelog
  DEPENDS ${GUNROAD_DIST_DIR}/changelog
  VERBATIM)
add_custom_target(gunroad_dist ALL DEPENDS ${GUNROAD_DIST_DIR}/gunroad.6.gz ${GUNROAD_DIST_DIR}/changelog.gz)

# Relocations resolved at start, so the loaded binary's tables can be made read-only.
target_link_options(gunroad PRIVATE -Wl,-z,relro,-z,now)
target_link_options(gunroad_movie PRIVATE -Wl,-z,relro,-z,now)

install(TARGETS gunroad RUNTIME DESTINATION ${GUNROAD_INSTALL_BINDIR})
# A plugin is loaded, never run: not executable.
install(TARGETS gunroad_movie LIBRARY DESTINATION ${GUNROAD_PLUGIN_INSTALL_DIR}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${PACKAGING}/${GUNROAD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GUNROAD_DIST_DIR}/${GUNROAD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PACKAGING}/${GUNROAD_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${GUNROAD_DIST_DIR}/gunroad.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PACKAGING}/copyright ${GUNROAD_DIST_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The string table is game data that lintian takes for a text document.
install(FILES ${PACKAGING}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME gunroad)

# What the build generates: the sounds, pictures and movie, and the icon at every size.
if(GUNROAD_ASSETS)
  install(DIRECTORY ${GUNROAD_GENERATED_ASSETS_DIR}/ DESTINATION ${GUNROAD_DATA_INSTALL_DIR})
  set(GUNROAD_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
  add_custom_command(OUTPUT ${GUNROAD_ICON_DIR}/icon.stamp
    COMMAND gen_icon ${GUNROAD_ICON_DIR} ${GUNROAD_APP_ID}
    COMMAND ${CMAKE_COMMAND} -E touch ${GUNROAD_ICON_DIR}/icon.stamp
    DEPENDS gen_icon
    COMMENT "Drawing the application icon"
    VERBATIM)
  add_custom_target(gunroad_icon ALL DEPENDS ${GUNROAD_ICON_DIR}/icon.stamp)
  install(DIRECTORY ${GUNROAD_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
    FILES_MATCHING PATTERN "*.png")
endif()

# The source assets after the generated ones: where both had a file, the source's
# would win, as it does in the build tree.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${GUNROAD_DATA_INSTALL_DIR})
