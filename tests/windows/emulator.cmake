# The Windows build's programs run under Wine, through
# CMAKE_CROSSCOMPILING_EMULATOR: a test of a Windows program, and a build
# step that runs one, go through build-windows/wine/run (wine.sh.in), which
# gives Wine the build's own prefix and the environment the programs need.
# Included from the top level, before any target is made.
find_program(VANTRELLE_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(VANTRELLE_WINE NAMES wine64 wine)
if(NOT VANTRELLE_WINE)
    message(FATAL_ERROR "Wine is missing: the Windows build's tests run under it (Debian: wine64)")
endif()
set(VANTRELLE_WINE_DIR ${CMAKE_BINARY_DIR}/wine)
get_filename_component(wine_dir ${VANTRELLE_WINE} DIRECTORY)
find_program(VANTRELLE_WINESERVER NAMES wineserver64 wineserver PATHS ${wine_dir} NO_DEFAULT_PATH)
find_program(VANTRELLE_WINESERVER NAMES wineserver64 wineserver)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine.sh.in ${VANTRELLE_WINE_DIR}/run @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                     WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTRELLE_WINE_DIR}/run)
