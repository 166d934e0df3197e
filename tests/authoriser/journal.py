"""Records every request for the test to inspect: N.body holds the bytes, N.json the rest. N counts from 0."""

import json
import threading


def write_atomically(path, data):
    partial = path.with_suffix(".partial")
    partial.write_bytes(data)
    partial.rename(path)


class Journal:
    def __init__(self, folder):
        folder.mkdir(parents=True, exist_ok=True)
        self._folder = folder
        self._count = 0
        self._lock = threading.Lock()

    def record(self, request):
        facts = {"method": request.method, "path": request.path, "tls": request.tls, "client": request.client,
                 "headers": [f"{name}: {value}" for name, value in request.headers.items()]}
        with self._lock:
            (self._folder / f"{self._count}.body").write_bytes(request.body)
            write_atomically(self._folder / f"{self._count}.json", json.dumps(facts).encode())
            self._count += 1
