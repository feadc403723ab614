# GoogleTest for the Windows build, and its tests registered for Wine.
#
# Debian has no GoogleTest for mingw, but ships its source (package
# googletest, which libgtest-dev depends on): it is built here with the
# tests, with its own compiler flags rather than this tree's warnings.
find_path(VANTRELLE_GOOGLETEST_SOURCE googletest/CMakeLists.txt
    PATHS /usr/src/googletest NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT VANTRELLE_GOOGLETEST_SOURCE)
    message(FATAL_ERROR "GoogleTest's source is missing (Debian: googletest), "
                        "or set VANTRELLE_GOOGLETEST_SOURCE")
endif()
get_directory_property(tree_flags LINK_LIBRARIES)
set_directory_properties(PROPERTIES LINK_LIBRARIES "")
set(INSTALL_GTEST OFF)
set(BUILD_GMOCK OFF)
add_subdirectory(${VANTRELLE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
set_directory_properties(PROPERTIES LINK_LIBRARIES "${tree_flags}")

# Under Wine each test program is one test: a Wine process for each of the
# hundreds of cases of the sample tables would take minutes, and would have
# to list them by running each program at build time. The cases' own names
# are in the test's output. Same signature as GoogleTest's module:
# gtest_discover_tests(TARGET ... PROPERTIES name value ...).
function(gtest_discover_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "NO_PRETTY_VALUES;NO_PRETTY_TYPES" "" "PROPERTIES")
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
    if(arg_PROPERTIES)
        set_tests_properties(${target} PROPERTIES ${arg_PROPERTIES})
    endif()
    set_tests_properties(${target} PROPERTIES FIXTURES_REQUIRED wine)
endfunction()
