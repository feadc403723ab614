# The bell on Wayland is asked of the compositor over Qt's connection
# (waylandbell.cpp), through libwayland-client and the client code that
# wayland-scanner writes from the protocols' descriptions: those of the
# system's wayland-protocols where it has them, else the copies in
# protocols/ (xdg-system-bell is in wayland-protocols from 1.38 on; gtk-shell
# is GTK's own and in no release of it).
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND_CLIENT IMPORTED_TARGET GLOBAL wayland-client>=1.20)
if(NOT WAYLAND_CLIENT_FOUND)
    message(FATAL_ERROR "libwayland-client 1.20 or later is missing (Debian: libwayland-dev)")
endif()
find_program(WAYLAND_SCANNER wayland-scanner)
if(NOT WAYLAND_SCANNER)
    message(FATAL_ERROR "wayland-scanner not found (Debian: libwayland-bin)")
endif()
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
set(protocols
    "staging/xdg-system-bell/xdg-system-bell-v1.xml"
    "gtk-shell.xml")
foreach(protocol IN LISTS protocols)
    get_filename_component(base ${protocol} NAME_WE)
    if(WAYLAND_PROTOCOLS_DIR AND EXISTS ${WAYLAND_PROTOCOLS_DIR}/${protocol})
        set(xml ${WAYLAND_PROTOCOLS_DIR}/${protocol})
    else()
        set(xml ${CMAKE_CURRENT_SOURCE_DIR}/protocols/${base}.xml)
    endif()
    set(header ${CMAKE_CURRENT_BINARY_DIR}/${base}-client-protocol.h)
    set(code ${CMAKE_CURRENT_BINARY_DIR}/${base}-protocol.c)
    add_custom_command(OUTPUT ${header}
        COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header}
        DEPENDS ${xml} VERBATIM)
    add_custom_command(OUTPUT ${code}
        COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
        DEPENDS ${xml} VERBATIM)
    target_sources(window PRIVATE ${header})
    list(APPEND protocol_code ${code})
endforeach()
# The scanner's code is C.
add_library(wayland_protocols OBJECT ${protocol_code})
target_link_libraries(wayland_protocols PRIVATE PkgConfig::WAYLAND_CLIENT)
target_sources(window PRIVATE waylandbell.cpp waylandbell.h qtwayland_linux.cpp qtwayland.h)
target_include_directories(window PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(window PRIVATE wayland_protocols PkgConfig::WAYLAND_CLIENT)
# Qt 6.4 hands out its Wayland connection only through its private
# platform interface; from 6.5 it is public. qtwayland_linux.cpp follows the macro.
if(Qt6Gui_VERSION VERSION_LESS 6.5)
    get_target_property(private_dirs Qt6::GuiPrivate INTERFACE_INCLUDE_DIRECTORIES)
    find_file(VANTRELLE_QPA_NATIVE_INTERFACE qpa/qplatformnativeinterface.h
        PATHS ${private_dirs} NO_DEFAULT_PATH)
    if(NOT VANTRELLE_QPA_NATIVE_INTERFACE)
        message(FATAL_ERROR "Qt ${Qt6Gui_VERSION}'s private headers are missing: they give the "
                            "Wayland connection (Debian: qt6-base-private-dev)")
    endif()
    target_link_libraries(window PRIVATE Qt6::GuiPrivate)
    target_compile_definitions(window PRIVATE VANTRELLE_QPA_WAYLAND_DISPLAY)
endif()
