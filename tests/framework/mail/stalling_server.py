"""A loopback SMTP server that stops at one point of the dialogue, for the mail time-out tests.

    stalling_server.py STOP

STOP is where it falls silent, keeping the connection open: "greeting" (says nothing), "mail" (no reply to MAIL
FROM), "data" (answers DATA with 354, then reads no more of the message) or "end" (reads the whole message and never
answers it). Prints its port on the first line, then serves until it is stopped.
"""

import socket
import sys
import threading

forever = threading.Event()


def serve(connection, stop):
    reader = connection.makefile("rb")

    def say(line):
        connection.sendall(line.encode() + b"\r\n")

    if stop == "greeting":
        forever.wait()
    say("220 127.0.0.1 ESMTP")
    for line in reader:
        command = line.decode("latin-1").strip().upper()
        if command.startswith(("EHLO", "HELO")):
            connection.sendall(b"250-127.0.0.1\r\n250 SIZE 100000000\r\n")
        elif command.startswith("MAIL"):
            if stop == "mail":
                forever.wait()
            say("250 OK")
        elif command.startswith("RCPT"):
            say("250 OK")
        elif command.startswith("DATA"):
            say("354 End data with <CR><LF>.<CR><LF>")
            if stop == "data":
                forever.wait()
            for data in reader:
                if data == b".\r\n":
                    break
            if stop == "end":
                forever.wait()
            say("250 OK")
        elif command.startswith("QUIT"):
            say("221 Bye")
            break
        else:
            say("250 OK")
    connection.close()


def main():
    stop = sys.argv[1]
    listener = socket.socket()
    # A small receive buffer makes the client's writes block soon once the server stops reading.
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print(listener.getsockname()[1], flush=True)
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=serve, args=(connection, stop), daemon=True).start()


if __name__ == "__main__":
    main()
