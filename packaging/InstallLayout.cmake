# Installed layout:
#   bin/Torvex2015, bin/torvex-run       the programs
#   <libdir>/torvex/libTorvex2015_DLL.so the engine, private to the programs
#   share/torvex/help/                   manuals and the HTML user guide
#   share/torvex/examples/               sample projects
# The programs find the engine and the help files through paths relative to
# their own folder, so the tree works wherever it is installed (no
# LD_LIBRARY_PATH, no RPATH).
set(TORVEX_ENGINE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/torvex)
set(TORVEX_HELP_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/torvex/help)
set(TORVEX_EXAMPLES_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/torvex/examples)

file(RELATIVE_PATH TORVEX_ENGINE_DIR_FROM_PROGRAM
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/torvex)
file(RELATIVE_PATH TORVEX_HELP_DIR_FROM_PROGRAM
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/torvex/help)

set(TORVEX_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/install_layout.h.in ${TORVEX_GENERATED_DIR}/install_layout.h @ONLY)

# The help files of the build tree, at the installed place relative to bin/.
cmake_path(ABSOLUTE_PATH TORVEX_HELP_DIR_FROM_PROGRAM BASE_DIRECTORY ${CMAKE_BINARY_DIR}/bin
  NORMALIZE OUTPUT_VARIABLE TORVEX_BUILD_HELP_DIR)
