#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing for the named jobs: tools/packages.sh build test ...
set -euo pipefail

declare -A packages=(
  [build]="g++ make cmake ninja-build ccache mold libxml2-dev libssl-dev libcurl4-openssl-dev zlib1g-dev libhpdf-dev
           libzint-dev libjpeg-dev nlohmann-json3-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev"
  [test]="python3 python3-aiosmtpd openssl xmlsec1 libxml2-utils poppler-utils fonts-urw-base35 zbar-tools qpdf"
  [windows]="g++-mingw-w64-i686-posix libz-mingw-w64-dev make cmake ninja-build ccache perl dpkg-dev xz-utils
             nlohmann-json3-dev googletest"
  [wine]="wine wine64 wine32:i386 qemu-user locales xvfb xauth fonts-liberation"
  [format]="clang-format"
  [package]="zip unzip"
  [fuzz]="clang libclang-rt-14-dev llvm"
)

missing=()
for job in "$@"; do
  for package in ${packages[$job]}; do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
  done
done
[ ${#missing[@]} -gt 0 ] || exit 0

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

echo "Installing ${missing[*]}"
if [[ "${missing[*]}" == *:i386* ]]; then as_root dpkg --add-architecture i386; fi
# One unreachable third-party source must not stop us; the installation fails if Debian's own is missing.
as_root apt-get update -qq || true
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
