#!/usr/bin/env bash
# Line coverage of designs/ and window/ by the unit and window tests.
#
#   tools/coverage.sh
#
# Builds build-cov with GCC and --coverage (unoptimised, so that every line
# counts as written), runs the tests labelled unit and gui, and prints, for
# designs/ and window/, the coverage of each file and of the whole directory.
# Needs cmake, ninja, g++ and gcovr; setup.sh installs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/common.sh
. tools/common.sh

CC=gcc CXX=g++ cmake -S . -B build-cov -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVANTRELLE_COVERAGE=ON -DVANTRELLE_BENCHMARKS=OFF
cmake --build build-cov -j "$jobs"

# Counts of an earlier run would add up with this one's.
find build-cov -name '*.gcda' -delete
ctest --test-dir build-cov --output-on-failure -j "$jobs" -L 'unit|gui'

for dir in designs window; do
    echo
    echo "== $dir/"
    gcovr --root . --object-directory build-cov --filter "$dir/" -j "$jobs" \
        --txt --print-summary
done
