# The Debian package: `cpack -G DEB` (or ./dev package) writes
# gunroad_<version>_<arch>.deb from the install rules, installed under /usr.
# Its library dependencies come from dpkg-shlibdeps, run on every ELF file in it.
if(EMSCRIPTEN)
  return()
endif()

set(CPACK_PACKAGE_NAME gunroad)
set(CPACK_PACKAGE_VENDOR "The Gunroad developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${GUNROAD_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION "${GUNROAD_DESCRIPTION_LINES}")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debug information stays in the build tree; the package gets stripped files.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GUNROAD_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no linked library says: SDL loads the GL driver at run time, and the
# texts are drawn in a system font found through fontconfig. dpkg-shlibdeps
# adds the linked libraries to these.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
