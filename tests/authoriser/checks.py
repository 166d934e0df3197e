"""The checks an authority makes of a message, left to tools that share no code with the library."""

import subprocess


class Rejection(Exception):
    """The service answers with this status code and reason."""

    def __init__(self, cStat, xMotivo):
        super().__init__(xMotivo)
        self.cStat = cStat
        self.xMotivo = xMotivo


def check_schema(xml, schema):
    if complaint := _complaint(["xmllint", "--noout", "--nonet", "--schema", str(schema), "-"], xml):
        raise Rejection(215, f"Rejeição: Falha no schema XML [{complaint}]")


def check_signature(xml, signed_element, trusted_root):
    command = ["xmlsec1", "--verify", "--trusted-pem", str(trusted_root), "--enabled-key-data", "x509",
               "--id-attr:Id", signed_element, "-"]
    if complaint := _complaint(command, xml):
        raise Rejection(297, f"Rejeição: Assinatura difere do calculado [{complaint}]")


def _complaint(command, xml):
    """The first line of what a failing tool says; None when it accepts the text."""
    run = subprocess.run(command, input=xml, capture_output=True)
    if run.returncode == 0:
        return None
    return run.stderr.decode(errors="replace").partition("\n")[0] or f"exit code {run.returncode}"
