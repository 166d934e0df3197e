"""What a test tells the authoriser to do instead of behaving: one step per request, in order.

Step N (counting from 0) is the file N.json, with these keys, all optional:
    delay_ms          wait this long first
    drop              close the connection without answering
    raw               send the bytes of N.body in place of an HTTP reply
    status, headers   answer this status and these header lines, with the bytes of N.body
    cStat, xMotivo    let the service answer this rejection
    options           anything else, for the service's handler; with "lose_reply" the service is served and the
                      connection closed without its answer
"""

import json
import threading


class Script:
    def __init__(self, folder):
        folder.mkdir(parents=True, exist_ok=True)
        self._folder = folder
        self._next = 0
        self._lock = threading.Lock()

    def take(self):
        """The next step, with its bytes under "body"; an empty step when none is waiting."""
        with self._lock:
            file = self._folder / f"{self._next}.json"
            if not file.exists():
                return {}
            self._next += 1
        body = file.with_suffix(".body")
        return {**json.loads(file.read_bytes()), "body": body.read_bytes() if body.exists() else b""}
