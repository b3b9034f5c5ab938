#!/bin/sh
# Installs the Debian 12 packages Vemtra builds, runs and tests with (apt, through sudo
# when not root). Safe to run again: apt skips what is already there.
set -eu
packages="
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libfltk1.3-dev libmpg123-dev libjpeg62-turbo-dev
  libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri
  libmp3lame-dev libfreetype-dev fonts-dejavu-core libpng-dev
  libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils xdg-utils
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils openbox
  weston xwayland i3-wm pulseaudio pulseaudio-utils
  clang clang-format libfuzzer-14-dev libclang-rt-14-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev
"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
fi
