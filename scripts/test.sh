#!/bin/sh
# Installs what Vemtra's tests need, checks the format of the sources and the layers of the
# demo's folders (scripts/check-layers.sh), builds the demo with its tests and every
# tool, and runs all the tests:
# unit, GL (offscreen), asset and end-to-end tests (the real binary under Xvfb), the
# Debian package with the installed demo run from it, the Windows build (scripts/windows.sh)
# under Wine, then
# the unit and GL tests again in a build with AddressSanitizer and UBSan (only what they
# need is compiled there), and last a short fuzzing run of every reader of outside files
# (a clang build), the targets side by side. Each stage prints how long it took.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
began=$(date +%s)
stage_began=$began
# Prints the time of the stage just finished (and of the whole command so far).
stage() {
  now=$(date +%s)
  echo "test.sh: $1 took $((now - stage_began)) s ($((now - began)) s in all)"
  stage_began=$now
}
"$top/scripts/install-deps.sh" test
"$top/scripts/check-format.sh"
"$top/scripts/check-layers.sh"
stage "installing and checking the sources"

cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMTRA_BUILD_TESTS=ON \
      -DVEMTRA_BUILD_RECORDER=ON
cmake --build "$top/build" -j "$jobs"
# The tools built only on request (benchmarks, review pictures, the mesh preview) too,
# so that none of them stops compiling unseen.
cmake --build "$top/build" -j "$jobs" --target vemtra_all_tools
stage "the build"
ctest --test-dir "$top/build" --output-on-failure -j "$jobs" -LE "e2e|package|windows"
stage "the unit, GL, asset and tool tests"
# The end-to-end runs play the demo in real time: one at a time, on an idle machine.
ctest --test-dir "$top/build" --output-on-failure -L e2e
stage "the end-to-end tests"
# The Debian package (scripts/package.sh, on this build's generated data): its
# files, lintian, the validators, and the installed demo run by an ordinary user.
ctest --test-dir "$top/build" --output-on-failure -L package
stage "the package tests"

# The Windows build from this build's generated data: the unit tests cross-built and run
# under Wine, then the zip and the installer under Wine, one at a time like the other runs.
"$top/scripts/windows.sh"
ctest --test-dir "$top/build-windows" --output-on-failure -L windows
ctest --test-dir "$top/build" --output-on-failure -L windows
stage "the Windows build and its tests"

# The sanitizer build takes the pictures, music, mesh tables and dialog resources of the
# first build.
cmake -S "$top" -B "$top/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEMTRA_BUILD_TESTS=ON \
      -DVEMTRA_SANITIZE=ON -DVEMTRA_PREBUILT_DATA="$top/build/run/data" -DVEMTRA_PREBUILT_TABLES="$top/build/generated"
cmake --build "$top/build-sanitize" -j "$jobs" --target vemtra_unit_and_gl_tests
stage "the sanitizer build"
ctest --test-dir "$top/build-sanitize" --output-on-failure -j "$jobs" -L "unit|gl"
stage "the sanitizer tests"

# Fuzzing: libFuzzer targets of the picture loaders and the settings reader, built by
# clang with AddressSanitizer and UBSan, each run for VEMTRA_FUZZ_SECONDS (see README).
cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DVEMTRA_BUILD_TESTS=ON \
      -DVEMTRA_SANITIZE=ON -DVEMTRA_FUZZ=ON -DVEMTRA_PREBUILT_DATA="$top/build/run/data" \
      -DVEMTRA_PREBUILT_TABLES="$top/build/generated"
cmake --build "$top/build-fuzz" -j "$jobs" --target vemtra_fuzz_targets
stage "the fuzz build"
# Each target fuzzes for its full time; the targets run side by side.
ctest --test-dir "$top/build-fuzz" --output-on-failure -j "$jobs" -L fuzz
stage "fuzzing"
