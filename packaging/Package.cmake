# The Debian package: `cmake --build build --target package` writes
# build/torvex_<version>_<arch>.deb.  Its dependencies (Qt 6, libxlsxwriter,
# the GL runtime, the C++ runtime) come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvex)
set(CPACK_PACKAGE_VENDOR Kavrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "TORVEX maintainers <support@torvex.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "analysis of flexible retaining walls on nonlinear soil springs")
set(CPACK_PACKAGE_DESCRIPTION
  "TORVEX analyses sheet-pile and soldier-pile walls, with or without tiebacks,
as a beam-column on nonlinear p-y soil springs: earth pressure from soil
layers and surcharges, p-y curves for seven soil models, finite-difference
solution with iteration, reports and graphs.  The package holds the desktop
program Torvex2015, the headless runner torvex-run, the engine library,
examples and the manuals.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "TORVEX maintainers <support@torvex.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://torvex.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Help files, the report editor and the spreadsheet are opened through the
# desktop's default applications.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-calc")
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
