#!/usr/bin/env bash
# Packs what a host's developer needs into build/package/: a zip for 32-bit Windows (the DLL, the header, the DAMDFE
# templates, the example host and the notices of the libraries linked into the DLL) and its Linux counterpart.
# Expects build/windows and build/linux to be built (make package does both first).
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(sed -n 's/^project(TarvoDFe VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
out=build/package
rm -rf "$out"
mkdir -p "$out"

# stage FOLDER LIBRARY STRIP: the parts both packages share, beside the library.
stage() {
  mkdir -p "$1/include" "$1/Report" "$1/examples" "$1/notices"
  "$3" --strip-unneeded -o "$1/$(basename "$2")" "$2"
  cp include/tarvo_dfe.h "$1/include/"
  cp resources/Report/*.fr3 "$1/Report/"
  cp examples/host.c "$1/examples/"
  cp docs/exports.md "$1/"
}

# notice FOLDER NAME FILE: one library's licence text under notices/.
notice() {
  if [ ! -s "$3" ]; then
    echo "no notice for $2 at $3" >&2
    exit 1
  fi
  cp "$3" "$1/notices/$2.txt"
}

# --- Windows: everything is linked into the DLL, the compiler's runtime included.
windows=$out/Tarvo.DFe-$version-win32
stage "$windows" build/windows/Tarvo.DFe.dll i686-w64-mingw32-strip
prefix=$(tools/windows_dependencies.sh --prefix)
for licence in "$prefix"/licenses/*.txt; do
  notice "$windows" "$(basename "$licence" .txt)" "$licence"
done
notice "$windows" zlib /usr/share/doc/libz-mingw-w64/copyright
notice "$windows" nlohmann-json /usr/share/doc/nlohmann-json3-dev/copyright
notice "$windows" gcc-runtime /usr/share/doc/gcc-mingw-w64-base/copyright
notice "$windows" mingw-w64-runtime /usr/share/doc/mingw-w64-common/copyright
cat >"$windows/README.txt" <<EOF
Tarvo.DFe $version for 32-bit Windows

Tarvo.DFe.dll     the library: 99 functions in the standard calling convention, undecorated names
include/          tarvo_dfe.h, the functions with their arguments and results, for C and C++ hosts
exports.md        the same functions, grouped, with the order a host calls them in
Report/           the DAMDFE templates; put this folder beside the host executable
examples/host.c   a short host that issues a CT-e and an MDF-e through the library
notices/          the licences of the libraries linked into the DLL

The DLL imports only Windows' own DLLs. Beside the host executable it also looks for Schemas\\CTe\\ and
Schemas\\MDFe\\ (the national schemas) and, optionally, ZarqCTeServicos.ini and ZarqMDFeServicos.ini, which
replace the built-in service-address tables.
EOF

# --- Linux: the library links the system's libraries; their packages must be installed.
linux=$out/Tarvo.DFe-$version-linux-x86_64
stage "$linux" build/linux/libTarvo.DFe.so strip
runtime=(libxml2 libcurl4 libssl3 libhpdf-2.3.0 libzint2.11 libjpeg62-turbo libfmt9 zlib1g)
for package in "${runtime[@]}"; do
  notice "$linux" "$package" "/usr/share/doc/$package/copyright"
done
notice "$linux" nlohmann-json /usr/share/doc/nlohmann-json3-dev/copyright
cat >"$linux/README.txt" <<EOF
Tarvo.DFe $version for Linux (x86-64, Debian 12)

libTarvo.DFe.so   the library: the same functions as the Windows DLL, and no other visible symbol
include/          tarvo_dfe.h
exports.md        the functions, grouped, with the order a host calls them in
Report/           the DAMDFE templates; put this folder beside the host executable
examples/host.c   a short host that issues a CT-e and an MDF-e through the library
notices/          the licences of the libraries it links or contains

It needs these Debian packages at run time: ${runtime[*]}.
The issuer's certificate is a .pfx/.p12 file in TARVO_DFE_CERT_STORE (default ~/.config/tarvo-dfe/certificates).
EOF

windows_name=$(basename "$windows")
linux_name=$(basename "$linux")
(cd "$out" && zip -qr "$windows_name.zip" "$windows_name" && tar -czf "$linux_name.tar.gz" "$linux_name")

# What a host needs must be there; a package without it is no package.
listing=$(unzip -Z1 "$windows.zip")
for name in Tarvo.DFe.dll include/tarvo_dfe.h Report/DAMDFe_Retrato.fr3 Report/DAMDFe_Evento.fr3 notices/openssl.txt; do
  grep -qx "$windows_name/$name" <<<"$listing" || { echo "missing $name" >&2; exit 1; }
done
listing=$(tar -tzf "$linux.tar.gz")
for name in libTarvo.DFe.so include/tarvo_dfe.h Report/DAMDFe_Retrato.fr3 notices/libssl3.txt; do
  grep -qx "$linux_name/$name" <<<"$listing" || { echo "missing $name" >&2; exit 1; }
done
echo "$windows.zip"
echo "$linux.tar.gz"
