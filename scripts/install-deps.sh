#!/bin/sh
# Installs the Debian 12 packages one of Vemtra's commands needs (apt, through sudo when
# not root). Safe to run again: apt skips what is already there.
#   install-deps.sh play     building the demo and playing it (scripts/play.sh)
#   install-deps.sh package  the above, the recorder's FFmpeg libraries and Debian's
#                            packaging tools (scripts/package.sh)
#   install-deps.sh test     all of the above and what the tests use: X servers, window
#                            managers, GoogleTest, clang and libFuzzer, and the Windows
#                            build's tools (scripts/test.sh)
#   install-deps.sh windows  what playing needs (the native build generates the art), the
#                            mingw-w64 cross compilers, nasm, NSIS, zip, apt's source tools,
#                            and Wine with the packages it only recommends but needs here
#                            (scripts/windows.sh)
set -eu
play="
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libfltk1.3-dev libmpg123-dev libjpeg62-turbo-dev
  libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri
  libmp3lame-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra libpng-dev xdg-utils
"
package="$play
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev
  debhelper dpkg-dev lintian man-db desktop-file-utils appstream
"
windows="$play
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  nasm nsis zip unzip dpkg-dev patch
  wine wine64 libgl1 libgl1-mesa-dri fonts-wine
"
test="$package $windows
  libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils openbox
  weston xwayland i3-wm pulseaudio pulseaudio-utils
  clang clang-format libfuzzer-14-dev libclang-rt-14-dev
"
case "${1:-}" in
  play) packages=$play ;;
  package) packages=$package ;;
  test) packages=$test ;;
  windows) packages=$windows ;;
  *) echo "usage: $0 play|package|test|windows" >&2; exit 2 ;;
esac
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
fi
