"""Runs a Windows test under Wine and starts Linux programs for it, which it cannot do itself.

Usage: wine_broker.py COMMAND...

The test drops a NAME.request file into the private folder that TARVO_TOOL_SPOOL names: a working folder and the
program's arguments, separated by NUL. The program reads "in" and writes "out" and "err" in that folder, where "status"
appears when it ends. Removing the request stops it. See tests/support/windows/process.cpp.
"""

import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path


class Job:
    def __init__(self, request):
        folder, *command = request.read_bytes().decode().split("\0")
        self.folder = Path(folder)
        self.process = None
        with open(self.folder / "in", "rb") as stdin, open(self.folder / "out", "wb") as stdout, \
                open(self.folder / "err", "wb") as stderr:
            try:
                self.process = subprocess.Popen(command, stdin=stdin, stdout=stdout, stderr=stderr)
            except OSError as error:
                stderr.write(str(error).encode())
        if not self.process:
            self.report(127)

    def report(self, status):
        self.process = None
        (self.folder / "status.new").write_text(str(status))
        (self.folder / "status.new").rename(self.folder / "status")

    def poll(self):
        if self.process and self.process.poll() is not None:
            self.report(self.process.returncode)

    def stop(self):
        if self.process:
            self.process.kill()
            self.process.wait()


def serve(spool, test):
    jobs = {}
    try:
        while test.poll() is None:
            requests = set(spool.glob("*.request"))
            for request in jobs.keys() - requests:
                jobs.pop(request).stop()
            for request in requests:
                try:
                    if request not in jobs:
                        jobs[request] = Job(request)
                    jobs[request].poll()
                except FileNotFoundError:
                    pass  # The test has dropped the tool, and its folder, meanwhile.
            time.sleep(0.005)
    finally:
        test.kill()
        for job in jobs.values():
            job.stop()


def main():
    # Wine's background processes would hold a pipe open, so the test writes to a file.
    with tempfile.TemporaryDirectory(dir="/tmp") as spool, tempfile.TemporaryFile() as output:
        test = subprocess.Popen(sys.argv[1:], stdin=subprocess.DEVNULL, stdout=output, stderr=output,
                                env={**os.environ, "TARVO_TOOL_SPOOL": spool})
        serve(Path(spool), test)
        output.seek(0)
        sys.stdout.buffer.write(output.read())
    return test.returncode


if __name__ == "__main__":
    sys.exit(main())
