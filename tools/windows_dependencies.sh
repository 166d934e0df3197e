#!/usr/bin/env bash
# Cross-builds the libraries that the DLL links statically, from Debian's source packages, into the user's cache.
# With --prefix it only prints the folder, whose name follows this script with its versions and options.
set -euo pipefail

tools=$(dirname "$(realpath "$0")")
declare -A versions=([openssl]=3.0 [libxml2]=2.9 [curl]=7.88 [libjpeg-turbo]=2.1 [zint]=2.11 [libharu]=2.3 [fmtlib]=9.1)
prefix=${XDG_CACHE_HOME:-$HOME/.cache}/tarvo-dfe/mingw32-$(sha256sum <"$0" | cut -c1-12)
if [ "${1:-}" = --prefix ]; then echo "$prefix"; exit 0; fi
[ ! -e "$prefix/complete" ] || exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/sources.d" "$work/lists/partial" "$prefix/include" "$prefix/licenses"
cd "$work"

# A private source list with the machine's own Debian entries turned into deb-src ones.
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >sources.d/debian.sources
else
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >sources.d/debian.list
fi
apt_get() {
  apt-get -qq -o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts="$work/sources.d" \
    -o Dir::State::lists="$work/lists" -o Dir::Cache="$work/cache" -o APT::Sandbox::User="$(id -un)" "$@"
}

# Unpacks a package's source, with Debian's patches, into a folder of its name.
fetch() {
  apt_get source --download-only "$1"
  dpkg-source --no-check -x "$1_${versions[$1]}"*.dsc "$1"
  cp "$1/debian/copyright" "$prefix/licenses/$1.txt"
}

# fetch_upstream PACKAGE LICENCE: the same for the authors' own archive.
fetch_upstream() {
  apt_get source --download-only --tar-only "$1"
  mkdir "$1"
  tar -xf "$1_${versions[$1]}"*.orig.tar.?z --strip-components=1 -C "$1"
  cp "$1/$2" "$prefix/licenses/$1.txt"
}

cmake_build() {
  local folder=${1##*/}.build
  cmake -S "$1" -B "$folder" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$tools/../cmake/mingw32.cmake" \
    -DTARVO_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR:PATH=lib \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="-msse2 -mfpmath=sse -mstackrealign" -DBUILD_SHARED_LIBS=OFF "${@:2}"
  cmake --build "$folder" --target install
}

build_all() {
  apt_get update
  for package in libxml2 curl libjpeg-turbo zint fmtlib; do fetch "$package"; done
  fetch_upstream openssl LICENSE.txt
  fetch_upstream libharu README

  (cd openssl &&
    ./Configure mingw --cross-compile-prefix=i686-w64-mingw32- CC=gcc-posix no-shared no-tests no-module \
      no-autoload-config no-pinshared --prefix="$prefix" --libdir=lib --openssldir='C:/Windows/System32/ssl' &&
    make -j"$(nproc)" build_libs && make install_dev)
  # Without LIBXML_STATIC its functions would be exported from our DLL.
  cmake_build libxml2 -DLIBXML2_WITH_{ICONV,LZMA,PYTHON,ZLIB,HTTP,FTP,TESTS,PROGRAMS}=OFF \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG -DLIBXML_STATIC"
  cmake_build curl -DCURL_USE_OPENSSL=ON -DBUILD_CURL_EXE=OFF -DCURL_DISABLE_LDAP=ON -DBUILD_TESTING=OFF \
    -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none
  cmake_build libjpeg-turbo -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
  cmake_build zint -DZINT_USE_QT=OFF -DZINT_USE_PNG=OFF -DZINT_STATIC=ON
  cmake_build libharu -DLIBHPDF_SHARED=OFF
  cmake_build fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
  cmake_build /usr/src/googletest
  cp -r /usr/include/nlohmann "$prefix/include/"
  touch "$prefix/complete"
}

echo "Building the Windows libraries into $prefix (a few minutes, once)"
set +e
(set -e; build_all) >"$prefix/build.log" 2>&1
[ -e "$prefix/complete" ] || { tail -n 40 "$prefix/build.log"; exit 1; }
