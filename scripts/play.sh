#!/bin/sh
# Installs what Vemtra needs, builds it, and starts the demo in its run folder.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMTRA_BUILD_TESTS=OFF
cmake --build "$top/build" --target vemtra
cd "$top/build/run"
exec ./vemtra
