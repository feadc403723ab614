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
# Offscreen, Qt on Windows reads its fonts from one folder (QT_QPA_FONTDIR):
# there, the Linux machine's Comic Neue and the two sans-serifs, the fonts
# that the Linux window's tests see. The test run's fixture links them into
# wine/fonts from the machine that runs the tests (whose fonts may lie
# elsewhere than the building one's): these patterns, which the machine
# building must match too.
set(VANTRELLE_WINE_FONTS
    /usr/share/fonts/opentype/comic-neue/ComicNeue-*.otf
    /usr/share/fonts/truetype/comic-neue/ComicNeue-*.ttf
    /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf
    /usr/share/fonts/truetype/liberation/LiberationSans-*.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-*.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
file(GLOB fonts ${VANTRELLE_WINE_FONTS})
if(NOT fonts)
    message(FATAL_ERROR "No Comic Neue, Liberation Sans or DejaVu Sans in /usr/share/fonts: the "
                        "window's tests under Wine draw with them (Debian: fonts-comic-neue "
                        "fonts-liberation2 fonts-dejavu-core)")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine.sh.in ${VANTRELLE_WINE_DIR}/run @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                     WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTRELLE_WINE_DIR}/run)
