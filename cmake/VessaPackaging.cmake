# The Debian package of the install: `cpack -G DEB` in the build folder makes
# vessa_<version>_<architecture>.deb with the libraries, headers, CMake and pkg-config files
# and lngtool, for `apt install ./vessa_….deb`.
set(CPACK_PACKAGE_NAME vessa)
set(CPACK_PACKAGE_VENDOR "Vessa")
set(CPACK_PACKAGE_CONTACT "Vessa developers <vessa-dev@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Run-time translation of desktop application forms (C++20)")
set(CPACK_PACKAGE_DESCRIPTION
  "Vessa translates the forms of a desktop application at run time from binary language \
files. The package holds the static libraries (components, Qt backend, language files, \
localiser), their headers, the CMake package and pkg-config files, and lngtool, the tool \
translators and build scripts use.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
# lngtool's run-time libraries come from dpkg-shlibdeps; find_package(Vessa) needs the
# development files of what the libraries use.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libicu-dev, libexpat1-dev")
if(TARGET vessa_platform_qt)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-base-dev")
endif()
include(CPack)
