#!/bin/sh
# Builds the library and the example host, starts the loopback authoriser with a throwaway certificate, and runs the
# host (examples/host.c): a CT-e and a CT-e OS issued, queried, printed, corrected and cancelled, a range voided, an
# MDF-e carrying the CT-e issued, queried, printed and closed, and a second MDF-e cancelled. The authoriser is a LOCAL
# STAND-IN for the tax authority's services: nothing leaves this machine, and its "authorised" documents are worth
# nothing.
set -eu
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

tools/packages.sh build test
cmake --preset linux --log-level=WARNING >/dev/null
cmake --build build/linux -j "$jobs" --target tarvo_dfe tarvo_example_host

work=$(pwd)/build/demo
rm -rf "$work"
mkdir -p "$work/out" "$work/certificates"
# The host's folder is where the library looks for its service tables and templates and puts its CT-e and MDF-e
# folders.
cp -r build/linux/libTarvo.DFe.so build/linux/tarvo_example_host build/linux/Report "$work/"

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

# Every service of the built-in tables, pointed at the stand-in by its last path segment.
for table in ZarqCTeServicos.ini ZarqMDFeServicos.ini; do
  tr -d '\r' <"resources/$table" | sed -E "s#=https?://[^ ]*/([^/ .]+)(\.[a-zA-Z]+)?\$#=$address/\1#" >"$work/$table"
  if grep '://' "$work/$table" | grep -qv "=$address/"; then
    echo "the service table $table still names an outside host; not running" >&2
    exit 1
  fi
done

cp "$issuer" "$work/certificates/"
serial=$(openssl pkcs12 -in "$issuer" -passin "pass:$password" -nokeys -clcerts 2>/dev/null |
  openssl x509 -noout -serial | sed 's/^serial=//')

# The national schemas when TARVO_DFE_SCHEMAS names them; else the tests' stand-ins, which check little more than
# each document's root element.
schemas=${TARVO_DFE_SCHEMAS:-}
if [ -z "$schemas" ]; then
  schemas=$(pwd)/tests/support/schemas
  echo "note: TARVO_DFE_SCHEMAS is not set, so the documents are checked only against STAND-IN schemas" >&2
  echo "      ($schemas); set it to a folder holding the national CTe/ and MDFe/ schemas to validate for real." >&2
fi
mkdir -p "$work/Schemas"
ln -s "$schemas/CTe" "$work/Schemas/CTe"
ln -s "$schemas/MDFe" "$work/Schemas/MDFe"

echo "--- running the example host against the LOCAL STAND-IN authoriser at $address"
SSL_CERT_FILE="$trust" TARVO_DFE_CERT_STORE="$work/certificates" TARVO_DFE_CERT_PASSWORD="$password" \
  "$work/tarvo_example_host" "$work/libTarvo.DFe.so" "$serial" "$cnpj" "$work/out"
echo "--- done. In $work/out:"
echo "    cte.xml, mdfe.xml                           the CT-e and the MDF-e as written, before signing"
echo "    cte-autorizado.xml, cte-os-autorizado.xml   the authorised CT-e and CT-e OS (both cancelled afterwards)"
echo "    mdfe-autorizado.xml, mdfe-2-autorizado.xml  the authorised MDF-e (closed afterwards) and the second (cancelled)"
echo "    KEY-cte.pdf, KEY-mdfe.pdf                   the DACTE and DAMDFE PDFs, named by access key"
echo "  A \"Falha ao imprimir\" line above means that a send could not show or print its DACTE here (no display or"
echo "  printer): that leaves the send's result alone, and the PDFs are written all the same."
echo "  Requests, replies, events and voidings as the library stored them: $work/CTe and $work/MDFe"
echo "  (\"authorised\" by a LOCAL STAND-IN of the tax authority, for trying the library only)"
