# What the code needs to know of the build: the version it reports, and where
# the installed samples lie relative to the installed executables.
include(GNUInstallDirs)
file(RELATIVE_PATH LEDSIGN_SAMPLES_FROM_BIN
  "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/ledsign")
add_compile_definitions(
  LEDSIGN_VERSION="${PROJECT_VERSION}"
  LEDSIGN_SAMPLES_FROM_BIN="${LEDSIGN_SAMPLES_FROM_BIN}")
