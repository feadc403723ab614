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

# The real program on a display and a D-Bus session of its own, looked at
# through the accessibility bus, the way a screen reader sees it (Linux).
if(WIN32)
    return()
endif()
find_program(VANTRELLE_XVFB Xvfb)
find_program(VANTRELLE_XDPYINFO xdpyinfo)
find_program(VANTRELLE_DBUS_RUN_SESSION dbus-run-session)
if(NOT VANTRELLE_ATSPI_PYTHON)
    # The first python3 on the path that has the AT-SPI bindings: a python of
    # one's own may come first and lack the system's packages.
    string(REPLACE ":" ";" path_dirs "$ENV{PATH}")
    foreach(dir ${path_dirs})
        if(EXISTS ${dir}/python3)
            execute_process(COMMAND ${dir}/python3 -c "import pyatspi"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
            if(status EQUAL 0)
                set(VANTRELLE_ATSPI_PYTHON ${dir}/python3 CACHE FILEPATH
                    "Python with the AT-SPI bindings (pyatspi)")
                break()
            endif()
        endif()
    endforeach()
endif()
if(VANTRELLE_XVFB AND VANTRELLE_XDPYINFO AND VANTRELLE_DBUS_RUN_SESSION AND VANTRELLE_ATSPI_PYTHON)
    vantrelle_add_test(NAME atspi_test
        COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/atspi_session.sh $<TARGET_FILE:vantrelle>
                ${VANTRELLE_ATSPI_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/atspi_test.py)
    set_tests_properties(atspi_test PROPERTIES LABELS realwindow TIMEOUT 120)
else()
    message(WARNING "Xvfb, xdpyinfo, dbus-run-session or python3-pyatspi missing: "
                    "atspi_test is not run")
endif()
