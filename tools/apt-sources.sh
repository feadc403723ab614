# shellcheck shell=bash
# This machine's apt sources, read when a script runs, so that no mirror is
# written into the tree. Sourced by .ci/debian13.sh and
# packaging/windows/build-qt.sh.

# This machine's apt sources as lines "URI SUITE", from the deb822 files and
# from the one-line sources.list.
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
