#!/bin/sh
# Builds the Debian package build/vemtra_<version>_amd64.deb with Debian's own tools
# (debhelper from debian/, dpkg-buildpackage) and checks it with lintian; installs its
# build tools first. The build runs in a copy of the source tree under build/package/,
# so nothing is written beside the tree. VEMTRA_PREBUILT_DATA=DIR takes the pictures and
# music, VEMTRA_PREBUILT_TABLES=DIR the mesh tables and dialog resources (its generated/
# folder), another build generated (the test command does) instead of generating them again.
#   package.sh [--no-install] [--out DIR]
#     --no-install  install nothing (the package test: a missing tool fails
#                   dpkg-checkbuilddeps instead)
#     --out DIR     work in DIR/package and leave the package in DIR instead of build/
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build"
install=yes
while [ $# -gt 0 ]; do
  case "$1" in
    --no-install) install=no; shift ;;
    --out) [ $# -ge 2 ] || { echo "usage: $0 [--no-install] [--out DIR]" >&2; exit 2; }
           out=$(mkdir -p "$2" && cd "$2" && pwd); shift 2 ;;
    *) echo "usage: $0 [--no-install] [--out DIR]" >&2; exit 2 ;;
  esac
done
[ "$install" = no ] || "$top/scripts/install-deps.sh" package
work="$out/package"
rm -rf "$work"
mkdir -p "$work/vemtra"
# The copy leaves out the build folders (and this one, wherever it is in the tree).
case "$out" in
  "$top"/*) inside="./${out#"$top"/}" ;;
  *) inside="./build" ;;
esac
(cd "$top" && tar --exclude='./build*' --exclude="$inside" --exclude=./.git -cf - .) | tar -xf - -C "$work/vemtra"
cd "$work/vemtra"
dpkg-checkbuilddeps
dpkg-buildpackage -b -us -uc
deb=$(ls "$work"/vemtra_*_"$(dpkg --print-architecture)".deb)
cp "$deb" "$out/"
lintian --fail-on error,warning --display-info "$deb"
echo "package: $out/$(basename "$deb")"
