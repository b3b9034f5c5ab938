#!/bin/sh
# Installs what Vemtra's tests need, checks the format of the sources and the layers of the
# demo's folders (scripts/check-layers.sh), builds the demo with its tests and every
# tool, and runs all the tests:
# unit, GL (offscreen), asset and end-to-end tests (the real binary under Xvfb), the
# Debian package with the installed demo run from it, the Windows build (scripts/windows.sh)
# under Wine, then
# the unit and GL tests again in a build with AddressSanitizer and UBSan, and last a
# short fuzzing run of every reader of outside files (a clang build).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
"$top/scripts/install-deps.sh" test
"$top/scripts/check-format.sh"
"$top/scripts/check-layers.sh"

cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMTRA_BUILD_TESTS=ON \
      -DVEMTRA_BUILD_RECORDER=ON
cmake --build "$top/build" -j "$jobs"
# The tools built only on request (benchmarks, review pictures, the mesh preview) too,
# so that none of them stops compiling unseen.
cmake --build "$top/build" -j "$jobs" --target vemtra_all_tools
ctest --test-dir "$top/build" --output-on-failure -j "$jobs" -LE "e2e|package|windows"
# The end-to-end runs play the demo in real time: one at a time, on an idle machine.
ctest --test-dir "$top/build" --output-on-failure -L e2e
# The Debian package (scripts/package.sh, on this build's pictures and music): its
# files, lintian, the validators, and the installed demo run by an ordinary user.
ctest --test-dir "$top/build" --output-on-failure -L package

# The Windows build from this build's generated data: the unit tests cross-built and run
# under Wine, then the zip and the installer under Wine, one at a time like the other runs.
"$top/scripts/windows.sh"
ctest --test-dir "$top/build-windows" --output-on-failure -L windows
ctest --test-dir "$top/build" --output-on-failure -L windows

# The sanitizer build takes the pictures and music of the first build.
cmake -S "$top" -B "$top/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEMTRA_BUILD_TESTS=ON \
      -DVEMTRA_SANITIZE=ON -DVEMTRA_PREBUILT_DATA="$top/build/run/data"
cmake --build "$top/build-sanitize" -j "$jobs"
ctest --test-dir "$top/build-sanitize" --output-on-failure -j "$jobs" -L "unit|gl"

# Fuzzing: libFuzzer targets of the picture loaders and the settings reader, built by
# clang with AddressSanitizer and UBSan, each run for VEMTRA_FUZZ_SECONDS (see README).
cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DVEMTRA_BUILD_TESTS=ON \
      -DVEMTRA_SANITIZE=ON -DVEMTRA_FUZZ=ON -DVEMTRA_PREBUILT_DATA="$top/build/run/data"
cmake --build "$top/build-fuzz" -j "$jobs" --target vemtra_fuzz_targets
ctest --test-dir "$top/build-fuzz" --output-on-failure -L fuzz
