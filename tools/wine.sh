#!/usr/bin/env bash
# Runs 32-bit Windows programs under Wine, with Brazilian regional settings and a virtual display.
#   tools/wine.sh run PROGRAM.exe [arguments]   one program
#   tools/wine.sh session COMMAND...            a command whose "run" calls share one throwaway Wine prefix
set -euo pipefail

self=$(realpath "$0")
wine=/usr/lib/wine
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tarvo-dfe
template=$cache/wine-$({ cat "$self"; dpkg-query -W wine64; } | sha256sum | cut -c1-12)

export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=" WINELOADER=$wine/wine64

# Where the kernel runs no 32-bit programs, Wine's loader runs under QEMU. Without -R each start takes 40 s.
loader=(env WINELOADERNOEXEC=1 qemu-i386 -R 0x7fff0000 "$wine/wine")
if /lib/ld-linux.so.2 --version >/dev/null 2>&1; then loader=(env -u WINELOADER "$wine/wine"); fi

quietly() { "$@" </dev/null >/dev/null 2>&1; }
brazilian=(env LOCPATH="$template/locale" LC_ALL=pt_BR.UTF-8)

start_server() {
  quietly "${brazilian[@]}" "$wine/wineserver64" -p
  quietly "${brazilian[@]}" "$wine/wine64" cmd /c exit
}

stop_server() {
  quietly "$wine/wineserver64" -k || true
  quietly "$wine/wineserver64" -w || true
}

make_template() {
  [ ! -e "$template/complete" ] || return 0
  rm -rf "$template"
  mkdir -p "$template/locale"
  localedef -i pt_BR -f UTF-8 "$template/locale/pt_BR.UTF-8"
  export WINEPREFIX=$template/prefix
  quietly "${brazilian[@]}" "$wine/wine64" wineboot -i
  stop_server
  cp -sn /usr/lib/i386-linux-gnu/wine/i386-windows/* "$WINEPREFIX/drive_c/windows/syswow64/"
  start_server
  quietly "${brazilian[@]}" "${loader[@]}" 'C:\windows\syswow64\regsvr32.exe' /s rsaenh.dll
  stop_server
  touch "$template/complete"
}

case ${1:-} in
  session)
    mkdir -p "$cache"
    (flock 9 && make_template 9>&-) 9>"$cache/wine.lock"
    WINEPREFIX=$(mktemp -d "$cache/session-XXXXXX")
    export WINEPREFIX TARVO_WINE_SESSION=1
    trap 'stop_server; rm -rf "$WINEPREFIX"' EXIT
    cp -al "$template/prefix/." "$WINEPREFIX"
    cp --remove-destination "$template"/prefix/*.reg "$WINEPREFIX"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$self" inside-session "${@:2}"
    ;;
  inside-session)
    start_server
    "${@:2}"
    ;;
  run)
    [ -n "${TARVO_WINE_SESSION:-}" ] || exec "$self" session "$self" "$@"
    exec /usr/bin/python3 "${self%/*}/wine_broker.py" "${brazilian[@]}" "${loader[@]}" "${@:2}"
    ;;
  *)
    sed -n '2,4s/^# //p' "$self" >&2
    exit 2
    ;;
esac
