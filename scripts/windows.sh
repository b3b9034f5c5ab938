#!/bin/sh
# Builds Vemtra for 64-bit Windows on Debian 12 and packs it (see README, "Build for
# Windows"): installs the cross tools (install-deps.sh windows), generates the pictures,
# music, mesh tables, dialog resources and icon once with a native build in build/ (an
# existing build/ is reused as it is configured), fetches and builds the libraries from
# Debian's source packages (scripts/windows-libraries.sh), cross-builds vemtra.exe and its
# tests in build-windows/ and makes there
#   vemtra-<version>-win64.zip and vemtra-<version>-setup.exe.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
"$top/scripts/install-deps.sh" windows

native=$top/build
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMTRA_BUILD_TESTS=OFF \
        -DVEMTRA_BUILD_RECORDER=OFF
fi
cmake --build "$native" -j "$jobs" --target vemtra_pictures vemtra_music vemtra_meshes vemtra_embedded vemtra_icon

windows=$top/build-windows
toolchain=$top/cmake/mingw-w64-x86_64.cmake
VEMTRA_JOBS=$jobs "$top/scripts/windows-libraries.sh" "$windows/libraries" "$toolchain"
cmake -S "$top" -B "$windows" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_FIND_ROOT_PATH="$windows/libraries/prefix" -DVEMTRA_BUILD_TESTS=ON -DVEMTRA_BUILD_RECORDER=OFF \
      -DVEMTRA_PREBUILT_DATA="$native/run/data" -DVEMTRA_PREBUILT_TABLES="$native/generated" \
      -DVEMTRA_PREBUILT_ICONS="$native/icons"
cmake --build "$windows" -j "$jobs"
