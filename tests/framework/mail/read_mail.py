"""Reads a message with Python's email parser and prints what the tests look at, as JSON.

    read_mail.py FILE.eml
"""

import hashlib
import json
import sys
from email import policy
from email.parser import BytesParser


def describe(part):
    item = {"type": part.get_content_type()}
    if part.is_multipart():
        item["parts"] = [describe(child) for child in part.iter_parts()]
        return item
    payload = part.get_payload(decode=True) or b""
    item["sha256"] = hashlib.sha256(payload).hexdigest()
    if part.get_content_maintype() == "text" and part.get_filename() is None:
        item["text"] = payload.decode(part.get_content_charset() or "ascii")
    for key, header in (("filename", None), ("disposition", None), ("cid", "Content-ID"),
                        ("description", "Content-Description")):
        value = part.get_filename() if key == "filename" else (
            part.get_content_disposition() if key == "disposition" else part.get(header))
        if value is not None:
            item[key] = str(value)
    return item


def main():
    with open(sys.argv[1], "rb") as source:
        message = BytesParser(policy=policy.default).parse(source)
    headers = {}
    for name, value in message.items():
        headers.setdefault(name.lower(), []).append(str(value))
    print(json.dumps({"headers": headers, "body": describe(message)}, ensure_ascii=False, sort_keys=True))


if __name__ == "__main__":
    main()
