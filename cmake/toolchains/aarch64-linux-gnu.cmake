# Cross-building for Debian arm64 (a Raspberry Pi's 64-bit Debian or
# Raspberry Pi OS) with Debian's aarch64-linux-gnu compilers, against a
# sysroot of the arm64 packages that packaging/arm64/build.sh unpacks.
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
#         -DVANTRELLE_SYSROOT=build-arm64/sysroot
#
# Qt's code generators (moc, uic, rcc) and wayland-scanner are the build
# machine's own, of the same Qt version as the sysroot's; the tests run
# through qemu-user, which finds the sysroot's loader and libraries through -L.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

if(NOT VANTRELLE_SYSROOT)
    message(FATAL_ERROR "set VANTRELLE_SYSROOT to the arm64 sysroot (packaging/arm64/build.sh makes one)")
endif()
get_filename_component(VANTRELLE_SYSROOT "${VANTRELLE_SYSROOT}" ABSOLUTE)
# The checks CMake compiles in a scratch project read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTRELLE_SYSROOT)
set(CMAKE_SYSROOT ${VANTRELLE_SYSROOT})
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Headers, libraries and CMake packages from the sysroot only; programs from
# the build machine only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QT_HOST_PATH /usr)
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
    OUTPUT_VARIABLE build_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${build_multiarch}/cmake)

# pkg-config reads the sysroot's .pc files and prefixes their paths with it.
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${VANTRELLE_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    "${VANTRELLE_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${VANTRELLE_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The arm64 programs run under qemu-user (package qemu-user-static), which
# opens their absolute paths (the loader, the libraries, the fonts) in the
# sysroot first. Qt looks for its plugins where its arm64 build put them,
# which qemu does not redirect: QT_PLUGIN_PATH is set in the emulated
# program's environment.
find_program(VANTRELLE_QEMU qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTRELLE_QEMU} -L ${VANTRELLE_SYSROOT}
    -E QT_PLUGIN_PATH=${VANTRELLE_SYSROOT}/usr/lib/aarch64-linux-gnu/qt6/plugins)

# The Debian package's architecture.
set(VANTRELLE_DEB_ARCHITECTURE arm64)
