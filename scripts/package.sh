#!/bin/sh
# Builds the Debian package build/vemtra_<version>_amd64.deb with Debian's own tools
# (debhelper from debian/, dpkg-buildpackage) and checks it with lintian. The build runs
# in a copy of the source tree under build/package/, so nothing is written beside the
# tree. VEMTRA_PREBUILT_DATA=DIR takes the pictures and music another build generated
# (the test command does) instead of generating them again.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh" package
work="$top/build/package"
rm -rf "$work"
mkdir -p "$work/vemtra"
(cd "$top" && tar --exclude='./build*' --exclude=./.git -cf - .) | tar -xf - -C "$work/vemtra"
cd "$work/vemtra"
dpkg-checkbuilddeps
dpkg-buildpackage -b -us -uc
deb=$(ls "$work"/vemtra_*_"$(dpkg --print-architecture)".deb)
cp "$deb" "$top/build/"
lintian --fail-on error,warning --display-info "$deb"
echo "package: $top/build/$(basename "$deb")"
