#!/bin/sh
# Fetches the Debian source packages of the libraries the Windows build links (SDL2, FLTK,
# mpg123, libjpeg-turbo, and GoogleTest for the tests) with apt-get source, through a source
# list and package lists of its own in DIR/apt (the machine's apt configuration is not
# touched), checks every file against its .dsc, and builds each library static with the
# mingw-w64 -posix compilers into DIR/prefix, with only the parts the demo uses.
#   windows-libraries.sh DIR TOOLCHAIN_FILE
# A library already in the prefix is not built again (DIR/prefix/.done-NAME).
set -eu
dir=$1
toolchain=$2
jobs=${VEMTRA_JOBS:-$(nproc 2>/dev/null || echo 2)}
host=x86_64-w64-mingw32
prefix=$dir/prefix
sources=$dir/sources
apt=$dir/apt
mkdir -p "$prefix" "$sources" "$apt/lists/partial" "$apt/cache/archives/partial"

# Debian 12's sources; FLTK's 1.3.8 files are not on every mirror, so Debian 13's
# FLTK 1.3 (the same series) is the second choice.
cat > "$apt/sources.list" <<LIST
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian trixie main
LIST
aptopts="-o Dir::Etc::sourcelist=$apt/sources.list -o Dir::Etc::sourceparts=- \
 -o Dir::State::Lists=$apt/lists -o Dir::Cache=$apt/cache -o Debug::NoLocking=1 \
 -o APT::Sandbox::User=root -o Acquire::Languages=none"

# Fetches one source package (name=version) into $sources and unpacks its upstream tarball
# into $sources/NAME, with Debian's patches applied where its debian tarball came too. The
# checksums are those of the signed package index (apt-cache showsrc): every file fetched
# must match its SHA-256; files a mirror lacks (signatures, the .dsc, the debian tarball)
# are let go, the upstream tarball never.
fetch() {
  name=$1; shift
  [ -d "$sources/$name" ] && return 0
  for wanted in "$@"; do
    package=${wanted%%=*}
    version=${wanted#*=}
    sums=$apt/$package-$version.sha256
    apt-cache $aptopts showsrc "$package" |
      awk -v v="$version" '/^Package:/ {p = 0} /^Version:/ {p = ($2 == v)}
           p && /^Checksums-Sha256:/ {s = 1; next} /^[^ ]/ {s = 0} p && s && NF == 3 {print $1 "  " $3}' > "$sums"
    orig=$(awk '/orig\.tar\.[a-z0-9]+$/ {print $2}' "$sums")
    [ -n "$orig" ] || continue
    (cd "$sources" && apt-get $aptopts source --download-only "$wanted" >/dev/null 2>&1) || true
    [ -f "$sources/$orig" ] || continue
    (cd "$sources" && while read -r sum file; do
       [ -f "$file" ] || continue
       echo "$sum  $file" | sha256sum -c --quiet - || exit 1
     done) < "$sums"
    rm -rf "$sources/$name.tmp" && mkdir -p "$sources/$name.tmp"
    tar -xf "$sources/$orig" -C "$sources/$name.tmp"
    top=$(ls "$sources/$name.tmp")
    debian=$(awk '/debian\.tar\.[a-z]+$/ {print $2}' "$sums")
    if [ -n "$debian" ] && [ -f "$sources/$debian" ]; then
      tar -xf "$sources/$debian" -C "$sources/$name.tmp/$top"
      series=$sources/$name.tmp/$top/debian/patches/series
      if [ -f "$series" ]; then
        grep -v '^#' "$series" | while read -r patch rest; do
          [ -n "$patch" ] || continue
          patch -s -d "$sources/$name.tmp/$top" -p1 < "$sources/$name.tmp/$top/debian/patches/$patch"
        done
      fi
    fi
    mv "$sources/$name.tmp/$top" "$sources/$name"
    rmdir "$sources/$name.tmp"
    echo "$wanted" > "$sources/$name/.vemtra-source"
    return 0
  done
  echo "windows-libraries.sh: could not fetch the source of $name ($*)" >&2
  exit 1
}

cmake_library() {
  name=$1; shift
  [ -f "$prefix/.done-$name" ] && return 0
  rm -rf "$dir/build-$name"
  cmake -S "$sources/$name" -B "$dir/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR= "$@" >"$dir/build-$name.log" 2>&1 ||
    { tail -n 40 "$dir/build-$name.log" >&2; exit 1; }
  cmake --build "$dir/build-$name" -j "$jobs" --target install >>"$dir/build-$name.log" 2>&1 ||
    { tail -n 40 "$dir/build-$name.log" >&2; exit 1; }
  rm -rf "$dir/build-$name"
  touch "$prefix/.done-$name"
}

apt-get $aptopts update >/dev/null
fetch sdl2 libsdl2=2.26.5+dfsg-1
fetch fltk fltk1.3=1.3.8-5 fltk1.3=1.3.11-2
fetch mpg123 mpg123=1.31.2-1+deb12u1
fetch jpeg libjpeg-turbo=1:2.1.5-2
fetch googletest googletest=1.12.1-0.2

# SDL2: video (window, OpenGL context, display modes), events, keyboard, timers, threads
# and audio (WASAPI, winmm); no joysticks, haptics, sensors, renderers or Vulkan.
cmake_library sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_INSTALL_DOCS=ON \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_RENDER=OFF -DSDL_VULKAN=OFF -DSDL_DIRECTX=OFF -DSDL_RENDER_D3D=OFF -DSDL_DISKAUDIO=OFF \
  -DSDL_DUMMYAUDIO=ON -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF

# FLTK: the core library only (no OpenGL, images, forms, fluid, tests or documentation):
# its one target built, then the library and the headers copied into the prefix.
if [ ! -f "$prefix/.done-fltk" ]; then
  rm -rf "$dir/build-fltk"
  (cmake -S "$sources/fltk" -B "$dir/build-fltk" -G Ninja -DCMAKE_BUILD_TYPE=Release \
     -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_CROSSCOMPILING_EMULATOR= \
     -DOPTION_BUILD_SHARED_LIBS=OFF -DFLTK_BUILD_TEST=OFF -DFLTK_BUILD_EXAMPLES=OFF -DOPTION_USE_GL=OFF \
     -DOPTION_BUILD_HTML_DOCUMENTATION=OFF -DOPTION_BUILD_PDF_DOCUMENTATION=OFF -DOPTION_CAIRO=OFF \
     -DOPTION_USE_SYSTEM_ZLIB=OFF -DOPTION_USE_SYSTEM_LIBJPEG=OFF -DOPTION_USE_SYSTEM_LIBPNG=OFF &&
   cmake --build "$dir/build-fltk" -j "$jobs" --target fltk) >"$dir/build-fltk.log" 2>&1 ||
    { tail -n 40 "$dir/build-fltk.log" >&2; exit 1; }
  mkdir -p "$prefix/include/FL" "$prefix/lib"
  cp "$sources/fltk/FL/"*.H "$sources/fltk/FL/"*.h "$dir/build-fltk/FL/abi-version.h" "$prefix/include/FL/"
  cp "$dir/build-fltk/lib/libfltk.a" "$prefix/lib/"
  rm -rf "$dir/build-fltk"
  touch "$prefix/.done-fltk"
fi

# libjpeg-turbo with its SIMD code (nasm): the jpeg62 interface, no TurboJPEG, no tools.
cmake_library jpeg -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_CRT_DLL=OFF \
  -DCMAKE_ASM_NASM_COMPILER=nasm -DREQUIRE_SIMD=ON

# GoogleTest for the cross-built tests.
cmake_library googletest -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -Dgtest_force_shared_crt=ON

# mpg123 (autotools): the decoding library alone, no player, no output modules.
if [ ! -f "$prefix/.done-mpg123" ]; then
  rm -rf "$dir/build-mpg123" && mkdir -p "$dir/build-mpg123"
  (cd "$dir/build-mpg123" &&
   PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" "$sources/mpg123/configure" --host=$host \
     CC=$host-gcc-posix --prefix="$prefix" --enable-static --disable-shared --disable-modules \
     --with-audio=dummy --with-cpu=x86-64 >"$dir/build-mpg123.log" 2>&1 &&
   make -j "$jobs" src/libmpg123/libmpg123.la >>"$dir/build-mpg123.log" 2>&1) ||
    { tail -n 40 "$dir/build-mpg123.log" >&2; exit 1; }
  cp "$dir/build-mpg123/src/libmpg123/.libs/libmpg123.a" "$prefix/lib/"
  cp "$dir/build-mpg123/src/libmpg123/mpg123.h" "$sources/mpg123/src/libmpg123/fmt123.h" "$prefix/include/"
  rm -rf "$dir/build-mpg123"
  touch "$prefix/.done-mpg123"
fi
