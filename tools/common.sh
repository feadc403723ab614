# shellcheck shell=bash disable=SC2034 # the variables are for the scripts that source it
# What the build scripts share, sourced from the top of the tree by setup.sh,
# .ci/, packaging/ and tools/coverage.sh: the job count and the compiler
# warnings setting, this machine's release, the Debian packages a build
# needs, this machine's apt sources, an apt of a script's own, and this
# machine's own build of the tree for what a cross build runs here; and how
# long a step took.

# Parallel jobs for builds and tests: VANTRELLE_JOBS, or as many as the cores
# this process may use (nproc), eight at most. Exported, so that every script
# started from here builds with the same number.
VANTRELLE_JOBS=${VANTRELLE_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
export VANTRELLE_JOBS
jobs=$VANTRELLE_JOBS
# Compiler warnings are errors only with VANTRELLE_WERROR=ON, as CI sets it: a
# newer compiler's new warning must not stop a user's build.
VANTRELLE_WERROR=${VANTRELLE_WERROR:-OFF}
export VANTRELLE_WERROR
werror=$VANTRELLE_WERROR

# The time since SECONDS was the given value, as 3m07s, for the scripts'
# reports of how long a step took.
elapsed() { # since (seconds)
    local s=$((SECONDS - $1))
    printf '%dm%02ds' $((s / 60)) $((s % 60))
}

# A field of /etc/os-release (VERSION_ID, VERSION_CODENAME, PRETTY_NAME),
# empty where the file has none.
os_release() { # field
    (. /etc/os-release 2>/dev/null && printf '%s\n' "${!1:-}")
}

# The Debian packages of a build, by role. A cross build takes the libraries
# and fonts of the other architecture into its sysroot, and the tools of this
# one. Where the two releases name a package differently, the entry lists the
# names with "|" and the first one apt knows is installed.
#
# The tools: the compiler and the build system; wayland-scanner, which
# generates the client code for the compositor's bell.
build_tools=(cmake g++ ninja-build pkg-config libwayland-bin)
# What the program is built against and runs with: Qt and its display
# plugins, Qt's Wayland platform plugin (Qt 6.4, Debian 12, gives its Wayland
# connection only through its private headers), the Wayland client and its
# protocol files, and the fonts the window asks for, which its tests measure.
build_libraries=(
    qt6-base-dev qt6-base-private-dev qt6-qpa-plugins qt6-wayland libgl-dev
    libwayland-dev wayland-protocols
    fonts-comic-neue fonts-liberation2 fonts-dejavu-core
)
# GoogleTest, which the unit and window tests are written in.
test_libraries=(libgtest-dev libgmock-dev)

# This machine's apt sources as lines "URI SUITE", from the deb822 files and
# from the one-line sources.list: read when a script runs, so that no mirror
# is written into the tree.
host_sources() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] || continue
        # A stanza per paragraph; a value may go on in indented lines.
        awk '
            function flush(   n, i, s, u) {
                if (f["types"] ~ /(^|[ \t])deb([ \t]|$)/ && f["enabled"] !~ /no/) {
                    split(f["uris"], u, " ")
                    n = split(f["suites"], s, " ")
                    for (i = 1; i <= n; i++) print u[1], s[i]
                }
                delete f
            }
            /^#/ { next }
            /^[ \t]*$/ { flush(); next }
            /^[ \t]/ { f[key] = f[key] " " $0; next }
            {
                key = tolower(substr($0, 1, index($0, ":") - 1))
                f[key] = substr($0, index($0, ":") + 1)
            }
            END { flush() }' "$f"
    done
    # deb [options] URI SUITE COMPONENT...
    [ ! -e /etc/apt/sources.list ] || awk '
        $1 == "deb" {
            i = 2
            if ($i ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
            print $i, $(i + 1)
        }' /etc/apt/sources.list
}
# The first URI of this machine's sources for a suite.
host_uri() { # suite
    host_sources | awk -v suite="$1" '$2 == suite { print $1; exit }'
}

# An apt of a script's own in DIR, made empty: its own lists, downloads and
# an empty dpkg status (so that it takes every package asked for, down to
# libc, whatever this machine has installed), with the configuration lines
# given added; sources, keys and the rest are this machine's unless a line
# says otherwise. Downloads are made as the caller, not as apt's sandbox
# user, who may not enter DIR. The machine's apt configuration and dpkg
# architectures are left alone. Use it as APT_CONFIG=DIR/apt.conf apt-get ...
private_apt() { # dir, configuration line...
    local dir=$1 line
    shift
    rm -rf "$dir"
    mkdir -p "$dir/lists/partial" "$dir/archives/partial"
    : >"$dir/status"
    {
        echo "Dir::State \"$dir\";"
        echo "Dir::State::Lists \"$dir/lists\";"
        echo "Dir::State::status \"$dir/status\";"
        echo "Dir::Cache \"$dir\";"
        echo "Dir::Cache::Archives \"$dir/archives\";"
        echo 'APT::Sandbox::User "root";'
        for line in "$@"; do echo "$line"; done
    } >"$dir/apt.conf"
}

# This machine's own build of the tree, for what a cross build runs here: the
# pictures' tool, the program whose output the cross-built one must equal,
# and the X-side helpers of the window's test under Wine. It is the build
# that VANTRELLE_NATIVE_BUILD names, where that is set (./setup.sh test gives
# its own build/, which has them all), else build-native/, made here with the
# tests (for the helpers) if the first argument is ON, and with the CMake
# arguments in the array native_extra, if the caller sets it. Sets native to
# its directory.
native_extra=()
native_build() { # ON|OFF, target...
    local tests=$1
    shift
    native=${VANTRELLE_NATIVE_BUILD:-$PWD/build-native}
    if [ -z "${VANTRELLE_NATIVE_BUILD:-}" ]; then
        cmake -S . -B "$native" -G Ninja -DVANTRELLE_WERROR="$werror" \
            -DVANTRELLE_TESTS="$tests" -DVANTRELLE_BENCHMARKS=OFF "${native_extra[@]}" >/dev/null
    fi
    cmake --build "$native" -j "$jobs" --target "$@"
}
