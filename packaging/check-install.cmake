cmake_minimum_required(VERSION 3.25)

# Installs the build into a scratch prefix and checks that what a desktop
# needs to list, start and show the program is there and fits together.
#
#   cmake -D BUILD_DIR=... -D PREFIX=... -D BINDIR=... -D WINDOW_PROGRAM=... -D DATADIR=...
#         -D DOCDIR=... -D MANDIR=... -D APP_ID=... -D ICON_SIZES=16,24,...
#         -D PROGRAM_NAME=... -D APPSTREAMCLI=... -D LICENSE=...
#         -P check-install.cmake

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(failures 0)
macro(fail)
    message(SEND_ERROR ${ARGN})
    math(EXPR failures "${failures} + 1")
endmacro()

set(program ${PREFIX}/${BINDIR}/vantrelle)
set(window_program ${PREFIX}/${WINDOW_PROGRAM})
set(desktop ${PREFIX}/${DATADIR}/applications/${APP_ID}.desktop)
set(metainfo ${PREFIX}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml)
set(icon_dir ${PREFIX}/${DATADIR}/icons/hicolor)
set(manual ${PREFIX}/${MANDIR}/man1/vantrelle.1.gz)
set(copyright ${PREFIX}/${DOCDIR}/copyright)
set(changelog ${PREFIX}/${DOCDIR}/changelog.gz)
set(completion ${PREFIX}/${DATADIR}/bash-completion/completions/vantrelle)
string(REPLACE "," ";" icon_sizes "${ICON_SIZES}")
set(icons)
foreach(size IN LISTS icon_sizes)
    list(APPEND icons ${icon_dir}/${size}x${size}/apps/${APP_ID}.png)
endforeach()
set(scalable_icon ${icon_dir}/scalable/apps/${APP_ID}.svg)
foreach(path ${program} ${window_program} ${desktop} ${metainfo} ${icons} ${scalable_icon}
             ${manual} ${copyright} ${changelog} ${completion})
    if(NOT EXISTS ${path})
        fail("not installed: ${path}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures} file(s) missing")
endif()

foreach(path ${program} ${window_program})
    execute_process(COMMAND test -x ${path} RESULT_VARIABLE not_executable)
    if(not_executable)
        fail("${path} is not executable")
    endif()
endforeach()

# Nothing but the program goes into the binary directory: no test or tool.
file(GLOB installed_programs RELATIVE ${PREFIX}/${BINDIR} ${PREFIX}/${BINDIR}/*)
if(NOT installed_programs STREQUAL "vantrelle")
    fail("${BINDIR} holds ${installed_programs}, expected vantrelle alone")
endif()

# The installed program finds the window program where it is installed: with
# no display, a window's command line gets as far as Qt's platform plugins,
# whose failure ends with the program's own line.
# A terminal's command line loads no Qt library, and the program links none.
execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${program}
    ERROR_VARIABLE window_error RESULT_VARIABLE window_status)
if(NOT window_status EQUAL 1 OR NOT window_error MATCHES "(^|\n)vantrelle: cannot open the window: ")
    fail("the installed program without a display: status ${window_status}: ${window_error}")
endif()
execute_process(COMMAND ldd ${program} OUTPUT_VARIABLE linked RESULT_VARIABLE ldd_status)
if(NOT ldd_status EQUAL 0 OR linked MATCHES "libQt")
    fail("ldd ${program} (status ${ldd_status}):\n${linked}")
endif()

# Each icon really has the size of the directory it is in (PNG IHDR width
# and height, big-endian, at offset 16), and nothing else is in the theme.
file(GLOB_RECURSE installed_icons RELATIVE ${icon_dir} ${icon_dir}/*)
list(TRANSFORM icons REPLACE "^${icon_dir}/" "" OUTPUT_VARIABLE expected_icons)
list(APPEND expected_icons scalable/apps/${APP_ID}.svg)
list(SORT installed_icons)
list(SORT expected_icons)
if(NOT installed_icons STREQUAL expected_icons)
    fail("the icon theme holds ${installed_icons}, expected ${expected_icons}")
endif()
foreach(size IN LISTS icon_sizes)
    file(READ ${icon_dir}/${size}x${size}/apps/${APP_ID}.png header OFFSET 0 LIMIT 24 HEX)
    string(SUBSTRING "${header}" 32 16 dimensions)
    string(SUBSTRING "${header}" 0 16 signature)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
        fail("the ${size}x${size} icon is not a PNG file")
    endif()
    string(SUBSTRING "${dimensions}" 0 8 width)
    string(SUBSTRING "${dimensions}" 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
        fail("the ${size}x${size} icon is ${width}x${height}")
    endif()
endforeach()

# The desktop entry starts the installed program and names the installed
# icon; the metainfo launches that desktop entry and provides that program.
macro(expect file regex)
    file(READ ${file} text)
    if(NOT text MATCHES "${regex}")
        fail("${file} does not match ${regex}")
    endif()
endmacro()
expect(${desktop} "(^|\n)Exec=vantrelle\n")
expect(${desktop} "(^|\n)Icon=${APP_ID}\n")
# On X11 a desktop knows the running window's entry by its class, which Qt
# takes from the application's name, the program's.
expect(${desktop} "(^|\n)StartupWMClass=${PROGRAM_NAME}\n")
expect(${metainfo} "<id>${APP_ID}</id>")
expect(${metainfo} "<launchable type=\"desktop-id\">${APP_ID}[.]desktop</launchable>")
expect(${metainfo} "<binary>vantrelle</binary>")
expect(${metainfo} "<icon type=\"stock\">${APP_ID}</icon>")
# The bash completion is for the program's own name.
expect(${completion} "\ncomplete -F _vantrelle vantrelle\n")

# AppStream's own check of the installed tree, the metainfo with the desktop
# entry it launches: no error, no warning, no note.
execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${PREFIX}
    OUTPUT_VARIABLE validation ERROR_VARIABLE validation RESULT_VARIABLE validation_status)
if(NOT validation_status EQUAL 0 OR validation MATCHES "(^|\n) *[EWI]: ")
    fail("appstreamcli validate-tree ${PREFIX} (status ${validation_status}):\n${validation}")
endif()

# The copyright file is in Debian's machine-readable format and carries the
# licence word for word (each line indented by one blank, blank lines as " .").
file(READ ${copyright} text)
if(NOT text MATCHES "^Format: https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/\n")
    fail("${copyright} does not start with the copyright-format 1.0 Format line")
endif()
file(READ ${LICENSE} license)
string(REGEX REPLACE "^.*\nCopyright [^\n]*\n\n" "" permission "${license}")
string(REPLACE "\n\n" "\n.\n" permission "${permission}")
string(REPLACE "\n" "\n " permission "\n${permission}")
string(REGEX REPLACE " $" "" permission "${permission}")
string(FIND "${text}" "\nLicense: Expat${permission}" at)
if(at EQUAL -1)
    fail("${copyright} does not carry the licence text of ${LICENSE} as its Expat licence")
endif()

# Manual page and changelog are gzip files as gzip -9n writes them: no file
# name, no time stamp (flags and mtime zero), maximum compression (XFL 2).
foreach(gz ${manual} ${changelog})
    file(READ ${gz} header OFFSET 0 LIMIT 10 HEX)
    if(NOT header MATCHES "^1f8b0800000000000203$")
        fail("${gz} is not compressed by gzip -9n: header ${header}")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "${failures} check(s) failed")
endif()
file(REMOVE_RECURSE ${PREFIX})
message(STATUS "the installed program and its window program, desktop entry, icons, metainfo, manual page, bash completion, copyright and changelog are in place")
