# The window for every user: what screen readers see of it, its use from the
# keyboard alone, its drawing at high pixel densities, and its fonts where the
# fonts it asks for are missing. Included from this folder's CMakeLists.txt.

vantrelle_window_test(accessibility_test)
# The text boxes' accessible text interface answering as Qt's own line edit
# does. A question that never returns fails within a minute, with the stack.
vantrelle_window_test(accessibletextbox_test ENVIRONMENT QTEST_FUNCTION_TIMEOUT=60000)
vantrelle_window_test(keyboard_test)

# The window at two, one and three quarters, one and a half and one and a
# quarter device pixels to a logical one (at 1.75 and 1.5 a cell an odd
# number of pixels wide ends on a fraction of a device pixel, which Qt
# releases have rounded differently); the selection pictures at 2, 1.5, 1.25
# and 1.
foreach(scale 2 1.75 1.5 1.25)
    string(REPLACE "." "_" suffix ${scale})
    vantrelle_window_test(scaling_test_${suffix}x EXECUTABLE scaling_test
        ENVIRONMENT QT_SCALE_FACTOR=${scale})
endforeach()
foreach(scale 1 1.25 1.5 2)
    string(REPLACE "." "_" suffix ${scale})
    vantrelle_window_test(selection_pictures_test_${suffix}x EXECUTABLE selection_pictures_test
        ENVIRONMENT QT_SCALE_FACTOR=${scale})
endforeach()

# The fonts as installed; then with only the sans-serif stand-ins, as on a
# machine without Comic Neue (fontconfig's, on Linux); then on a screen of
# 120 dots per inch.
vantrelle_window_test(fonts_test)
if(NOT WIN32)
    set(font_roots)
    foreach(prefix ${CMAKE_SYSTEM_PREFIX_PATH})
        list(APPEND font_roots ${prefix}/share/fonts)
    endforeach()
    find_path(VANTRELLE_LIBERATION_SANS_DIR LiberationSans-Bold.ttf
        PATHS ${font_roots} PATH_SUFFIXES truetype/liberation2 truetype/liberation NO_DEFAULT_PATH)
    find_path(VANTRELLE_DEJAVU_SANS_DIR DejaVuSans-Bold.ttf
        PATHS ${font_roots} PATH_SUFFIXES truetype/dejavu NO_DEFAULT_PATH)
    if(VANTRELLE_LIBERATION_SANS_DIR AND VANTRELLE_DEJAVU_SANS_DIR)
        set(conf ${CMAKE_CURRENT_BINARY_DIR}/fonts-without-comic-neue.conf)
        file(WRITE ${conf} "<?xml version=\"1.0\"?>
<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">
<fontconfig>
  <dir>${VANTRELLE_LIBERATION_SANS_DIR}</dir>
  <dir>${VANTRELLE_DEJAVU_SANS_DIR}</dir>
  <cachedir>${CMAKE_CURRENT_BINARY_DIR}/fontconfig-cache</cachedir>
</fontconfig>
")
        vantrelle_window_test(fonts_test_without_comic_neue EXECUTABLE fonts_test
            ENVIRONMENT FONTCONFIG_FILE=${conf} VANTRELLE_WITHOUT_COMIC_NEUE=1)
    else()
        message(WARNING "Liberation Sans or DejaVu Sans not found: "
                        "fonts_test_without_comic_neue is not run")
    endif()
endif()

set(screen ${CMAKE_CURRENT_BINARY_DIR}/screen-120dpi.json)
file(WRITE ${screen} [[
{ "screens": [ { "name": "120dpi", "x": 0, "y": 0, "width": 1600, "height": 1200,
                 "logicalDpi": 120, "logicalBaseDpi": 96, "dpr": 1 } ] }
]])
vantrelle_window_test(fonts_test_120dpi EXECUTABLE fonts_test
    PLATFORM offscreen:configfile=${screen})
