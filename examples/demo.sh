#!/bin/sh
# Builds the library and the example host, starts the loopback authoriser with a throwaway certificate, and issues,
# queries, prints, corrects and cancels one CT-e through the library. The authoriser is a LOCAL STAND-IN for the tax
# authority's services: nothing leaves this machine, and its "authorised" documents are worth nothing.
set -eu
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

tools/packages.sh build test
cmake --preset linux --log-level=WARNING >/dev/null
cmake --build build/linux -j "$jobs" --target tarvo_dfe tarvo_example_host

work=$(pwd)/build/demo
rm -rf "$work"
mkdir -p "$work/out" "$work/certificates"
# The host's folder is where the library looks for its service table and puts its CT-e folders.
cp build/linux/libTarvo.DFe.so build/linux/tarvo_example_host "$work/"

python3 -B tests/authoriser --folder "$work/authoriser" >"$work/authoriser.txt" 2>"$work/authoriser.err" &
authoriser=$!
trap 'kill $authoriser 2>/dev/null || true' EXIT INT TERM
tries=0
until grep -q '^requests:' "$work/authoriser.txt" 2>/dev/null; do
  tries=$((tries + 1))
  if [ $tries -gt 300 ] || ! kill -0 $authoriser 2>/dev/null; then
    echo "the loopback authoriser did not start:" >&2
    cat "$work/authoriser.err" >&2
    exit 1
  fi
  sleep 0.1
done
value() { sed -n "s/^$1: *//p" "$work/authoriser.txt"; }
address=$(value address)
trust=$(value trust)
issuer=$(value issuer | sed 's/ (.*//')
password=$(value issuer | sed -n 's/.*(password \([^,]*\),.*/\1/p')
cnpj=$(value issuer | sed -n 's/.*CNPJ \([0-9]*\)).*/\1/p')

# Every service of the built-in table, pointed at the stand-in by its last path segment.
tr -d '\r' <resources/ZarqCTeServicos.ini |
  sed -E "s#=https?://[^ ]*/([^/ .]+)(\.[a-zA-Z]+)?\$#=$address/\1#" |
  sed "s#/cteInutilizacao\$#/CteInutilizacao#" >"$work/ZarqCTeServicos.ini" # the stand-in's spelling
if grep '://' "$work/ZarqCTeServicos.ini" | grep -qv "=$address/"; then
  echo "the service table still names an outside host; not running" >&2
  exit 1
fi

cp "$issuer" "$work/certificates/"
serial=$(openssl pkcs12 -in "$issuer" -passin "pass:$password" -nokeys -clcerts 2>/dev/null |
  openssl x509 -noout -serial | sed 's/^serial=//')

if [ -n "${TARVO_DFE_SCHEMAS:-}" ]; then
  mkdir -p "$work/Schemas"
  ln -s "$TARVO_DFE_SCHEMAS/CTe" "$work/Schemas/CTe"
else
  echo "note: TARVO_DFE_SCHEMAS is not set; put the national CT-e schemas in $work/Schemas/CTe" >&2
fi

echo "--- running the example host against the LOCAL STAND-IN authoriser at $address"
SSL_CERT_FILE="$trust" TARVO_DFE_CERT_STORE="$work/certificates" TARVO_DFE_CERT_PASSWORD="$password" \
  "$work/tarvo_example_host" "$work/libTarvo.DFe.so" "$serial" "$cnpj" "$work/out"
echo "--- done. The authorised XML and the DACTE PDF are in $work/out"
echo "    (authorised by a local stand-in of the tax authority, for trying the library only)"
