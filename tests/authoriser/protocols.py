"""The forms in which a reply may carry the authority's protocols, as the step's option "protocol_form" asks:

    signed                      each protCTe or protMDFe is signed by the authority over its infProt
    prefixed, then signed       every element of the message is written under the prefix "r", and then signed
    signed, then prefixed       signed, and then every element written under "r": the Signature too, which so leaves
                                XML-DSig and no longer verifies
    signed, then root prefixed  signed, and then the protocol's own tags written under "r", declared on it; the
                                signature holds only for the protocol in its original form

The authority signs with the server's key and certificate, through xmlsec1.
"""

import re
import subprocess
import tempfile
from pathlib import Path

DSIG = "http://www.w3.org/2000/09/xmldsig#"
C14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"
PREFIX = "r"

_PROTOCOL = re.compile(r"<((?:\w+:)?)(prot(?:CTe|MDFe))\b.*?</\1\2>", re.DOTALL)


def shape(message, form, signer):
    """The message (text) in the form asked; as it is without a form."""
    if not form:
        return message
    namespace = re.search(r'xmlns(?::\w+)?="([^"]+)"', message)[1]
    if form == "prefixed, then signed":
        return _signed(_prefixed(message, namespace), namespace, signer)
    signed = _signed(message, namespace, signer)
    if form == "signed":
        return signed
    if form == "signed, then prefixed":
        return _prefixed(signed, namespace)
    if form == "signed, then root prefixed":
        return _PROTOCOL.sub(lambda found: _root_prefixed(found[0], found[2], namespace), signed)
    raise ValueError(f"unknown protocol_form {form}")


def _prefixed(message, namespace):
    """Every element under the prefix, declared on the root alone; no default namespace is left."""
    message = re.sub(r'\s+xmlns="[^"]*"', "", message)
    message = re.sub(r"<(/?)(?![?!])(?:\w+:)?(\w+)", rf"<\1{PREFIX}:\2", message)
    return re.sub(rf"<{PREFIX}:(\w+)", rf'<{PREFIX}:\1 xmlns:{PREFIX}="{namespace}"', message, count=1)


def _root_prefixed(protocol, name, namespace):
    start = protocol.index(">")
    opening = protocol[:start].replace(f"<{name}", f'<{PREFIX}:{name} xmlns:{PREFIX}="{namespace}"', 1)
    return opening + protocol[start:-len(f"</{name}>")] + f"</{PREFIX}:{name}>"


def _signed(message, namespace, signer):
    return _PROTOCOL.sub(lambda found: _signed_protocol(found[0], found[1], found[2], namespace, signer), message)


def _signed_protocol(protocol, prefix, name, namespace, signer):
    family = name.removeprefix("prot")
    number = re.search(rf"<{prefix}nProt>([^<]*)</{prefix}nProt>", protocol)[1]
    if not re.search(rf"<{prefix}infProt\s[^>]*\bId=", protocol):
        protocol = protocol.replace(f"<{prefix}infProt", f'<{prefix}infProt Id="{family}{number}"', 1)
    identifier = re.search(rf'<{prefix}infProt\s[^>]*\bId="([^"]+)"', protocol)[1]
    template = (f'<Signature xmlns="{DSIG}"><SignedInfo><CanonicalizationMethod Algorithm="{C14N}"/>'
                f'<SignatureMethod Algorithm="{DSIG}rsa-sha1"/><Reference URI="#{identifier}"><Transforms>'
                f'<Transform Algorithm="{DSIG}enveloped-signature"/><Transform Algorithm="{C14N}"/></Transforms>'
                f'<DigestMethod Algorithm="{DSIG}sha1"/><DigestValue/></Reference></SignedInfo><SignatureValue/>'
                "<KeyInfo><X509Data/></KeyInfo></Signature>")
    closing = f"</{prefix}{name}>"
    protocol = protocol[:-len(closing)] + template + closing
    # Signed as a document of its own, with the namespace it has in the message declared on its root.
    declaration = f' xmlns:{prefix[:-1]}="{namespace}"' if prefix else f' xmlns="{namespace}"'
    opening = f"<{prefix}{name}"
    standalone = protocol.replace(opening, opening + declaration, 1)
    with tempfile.TemporaryDirectory() as folder:
        source = Path(folder) / "protocol.xml"
        output = Path(folder) / "signed.xml"
        source.write_text(standalone, encoding="utf-8")
        key, certificate = signer
        subprocess.run(["xmlsec1", "--sign", "--privkey-pem", f"{key},{certificate}", "--id-attr:Id",
                        f"{namespace}:infProt", "--output", str(output), str(source)], check=True, capture_output=True)
        signed = output.read_text(encoding="utf-8")
    signed = signed[signed.index(opening):].rstrip()
    return signed.replace(opening + declaration, opening, 1)
