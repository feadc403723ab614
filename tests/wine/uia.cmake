# What a screen reader on Windows reads of the window and is told, through UI
# Automation (uia_test.sh): the window under Wine in a virtual desktop on an
# X server of its own, in the prefix of the window's tests (window.cmake),
# read by a UI Automation client (uia_client.cpp) as NVDA and Narrator read
# it. Included from this folder's CMakeLists.txt, after window.cmake.
#
# Wine walks the tree from version 10 on. Wine 8 has no UI Automation client
# object, and its flat API never returns from the first navigation: there
# the test is registered all the same, says why it cannot run, and is
# reported as skipped. The Wine beside the build decides what is built;
# the Wine the tests run under, which may be another machine's, decides at
# run time whether they can read the tree.

execute_process(COMMAND ${VANTRELLE_WINE} --version OUTPUT_VARIABLE wine_version
                ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCH "^wine-([0-9]+)" wine_major "${wine_version}")
set(wine_major "${CMAKE_MATCH_1}")

set(uia_command bash ${CMAKE_CURRENT_SOURCE_DIR}/uia_test.sh
    ${VANTRELLE_WINE} ${VANTRELLE_WINESERVER} ${realwindow_dir}
    $<TARGET_FILE:vantrelle_window> $<TARGET_FILE:win_probe>)

if(wine_major AND wine_major GREATER_EQUAL 10)
    # mingw-w64 declares the client's interfaces from version 11 on.
    include(CheckCXXSourceCompiles)
    check_cxx_source_compiles([[
        #include <windows.h>
        #include <uiautomation.h>
        int main() { IUIAutomation* automation = nullptr; return automation != nullptr; }
    ]] VANTRELLE_UIA_CLIENT_HEADERS)
    if(NOT VANTRELLE_UIA_CLIENT_HEADERS)
        message(FATAL_ERROR "The UI Automation test needs mingw-w64 11 or later, whose "
                            "<uiautomation.h> declares the client's interfaces")
    endif()
    add_executable(uia_client uia_client.cpp)
    target_link_options(uia_client PRIVATE -municode)
    target_link_libraries(uia_client PRIVATE window_commands ole32 oleaut32 uiautomationcore)
    set_target_properties(uia_client PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

    # Each test by its cases. Wine 10 delivers no notification event (its
    # UiaRaiseNotificationEvent is a stub): the notification is seen in
    # Wine's trace of the program's call.
    set(uia_tests
        controls                                   controls
        tab_order                                  tab_order
        results_notification_seen_in_wine_trace    results
        errors_notification_seen_in_wine_trace     errors)
    while(uia_tests)
        list(POP_FRONT uia_tests name cases)
        vantrelle_add_test(NAME windows.realwindow.uia_${name}
            COMMAND ${uia_command} $<TARGET_FILE:uia_client> ${cases})
        set_tests_properties(windows.realwindow.uia_${name} PROPERTIES
            FIXTURES_REQUIRED wine_window RESOURCE_LOCK wine_window LABELS "windows;realwindow"
            SKIP_RETURN_CODE 77 TIMEOUT 300)
    endwhile()
else()
    vantrelle_add_test(NAME windows.realwindow.uia_needs_wine_10
        COMMAND ${uia_command} - cannot_walk)
    set_tests_properties(windows.realwindow.uia_needs_wine_10 PROPERTIES
        FIXTURES_REQUIRED wine_window RESOURCE_LOCK wine_window LABELS "windows;realwindow"
        SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
