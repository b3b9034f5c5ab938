#!/bin/sh
# Installs what building and playing Vemtra need (nothing of the tests), builds the
# demo and starts it in its run folder.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" play
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMTRA_BUILD_TESTS=OFF \
      -DVEMTRA_BUILD_RECORDER=OFF
cmake --build "$top/build" --target vemtra
cd "$top/build/run"
exec ./vemtra
