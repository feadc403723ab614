# The window under Wine, in a Wine virtual desktop on an X server of its
# own, driven by real pointer and key events and watched from outside
# (wine_window_test.sh): a Wine prefix of its own, made afresh for each test
# run by realwindow.prefix, and one test a scenario, one at a time, since
# they share the prefix's Wine server. The X-side helpers (x_probe,
# bell_listener, screen_compare) are the Linux real-window test's, from the
# native build of the same tree beside VANTRELLE_NATIVE_PROGRAM.

# Windows' view of the window, from the same desktop; the window's own
# drawing of the result labels, to compare the screen with.
add_executable(win_probe win_probe.c)
target_link_options(win_probe PRIVATE -municode)
set_target_properties(win_probe PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
add_executable(window_captions window_captions.cpp)
target_link_libraries(window_captions PRIVATE window)

get_filename_component(host_build ${VANTRELLE_NATIVE_PROGRAM} DIRECTORY)
set(host_helpers ${host_build}/tests/desktop)
foreach(helper x_probe bell_listener screen_compare)
    if(NOT EXISTS ${host_helpers}/${helper})
        message(FATAL_ERROR "The window's test under Wine needs ${helper} from the native build "
                            "beside VANTRELLE_NATIVE_PROGRAM (cmake --build HOST --target ${helper})")
    endif()
endforeach()
find_program(VANTRELLE_XVFB Xvfb)
find_program(VANTRELLE_XDOTOOL xdotool)
if(NOT VANTRELLE_XVFB OR NOT VANTRELLE_XDOTOOL)
    message(FATAL_ERROR "The window's test under Wine needs Xvfb and xdotool (Debian: xvfb xdotool)")
endif()

set(realwindow_dir ${VANTRELLE_WINE_DIR}/realwindow)
set(realwindow_command bash ${CMAKE_CURRENT_SOURCE_DIR}/wine_window_test.sh
    ${VANTRELLE_WINE} ${VANTRELLE_WINESERVER} ${realwindow_dir}
    $<TARGET_FILE:vantrelle_window> $<TARGET_FILE:win_probe> $<TARGET_FILE:window_captions>
    ${host_helpers}/x_probe ${host_helpers}/bell_listener ${host_helpers}/screen_compare
    ${VANTRELLE_PICTURE_DIR})

vantrelle_add_test(NAME windows.realwindow.prefix COMMAND ${realwindow_command} prefix)
set_tests_properties(windows.realwindow.prefix PROPERTIES
    FIXTURES_SETUP wine_window RESOURCE_LOCK wine_window LABELS "windows;realwindow" TIMEOUT 300)

# Each test by its scenario. The beep is seen as the X server's bell, which
# Wine rings for MessageBeep; the sound Windows plays is not heard.
set(scenarios
    window                                  window
    results                                 results
    range_error_messagebeep_seen_as_x_bell  range
    end_program                             end_program
    pictures                                pictures)
while(scenarios)
    list(POP_FRONT scenarios name scenario)
    vantrelle_add_test(NAME windows.realwindow.${name} COMMAND ${realwindow_command} ${scenario})
    set_tests_properties(windows.realwindow.${name} PROPERTIES
        FIXTURES_REQUIRED wine_window RESOURCE_LOCK wine_window LABELS "windows;realwindow"
        TIMEOUT 300)
endwhile()

# The one-label Qt window of the Linux benchmarks, built as the window's
# program is (static, the same Qt and flags, for the GUI subsystem): the
# floor that bench/wine_startup.sh measures the window's start under Wine
# against.
add_executable(bare_window WIN32 ${PROJECT_SOURCE_DIR}/bench/bare_window.cpp)
target_link_libraries(bare_window PRIVATE Qt6::Widgets)
qt_import_plugins(bare_window INCLUDE Qt6::QOffscreenIntegrationPlugin)
