#!/usr/bin/python3
"""A loopback HTTPS server for the online tests.

    https_server.py FOLDER CERT KEY PORT_FILE [SLOW_NAME BYTES_PER_SECOND]

Serves the files of FOLDER on 127.0.0.1 at a free port, which it writes to PORT_FILE once it
listens. A path "/status/NNN/..." answers with status NNN and a small error page; every request's
path and query are appended, one a line, to FOLDER/requests.log. A file named SLOW_NAME, in any
subfolder, is sent at about BYTES_PER_SECOND. A path "/endless/..." answers with a body without a
length that never ends; a path "/huge/..." announces a body of 2 GB; a path "/trickle/..." sends
16 bytes every tenth of a second without end. All stream until the client goes away, and then
append "PATH BYTES", the body bytes the server could send, to FOLDER/sent.log. It runs until
killed.
"""

import http.server
import os
import ssl
import sys
import time

folder, cert, key, port_file = sys.argv[1:5]
slow_name, slow_rate = (sys.argv[5], int(sys.argv[6])) if len(sys.argv) > 6 else (None, 0)


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=folder, **kwargs)

    def do_GET(self):
        with open(os.path.join(folder, "requests.log"), "a", encoding="utf-8") as log:
            log.write(self.path + "\n")
        if self.path.startswith("/status/"):
            status = int(self.path.split("/")[2])
            body = b"<html><body>error page</body></html>"
            self.send_response(status)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        if self.path.startswith("/endless/"):
            self.stream(None)
            return
        if self.path.startswith("/huge/"):
            self.stream(2 * 1024 * 1024 * 1024)
            return
        if self.path.startswith("/trickle/"):
            self.stream(None, block_size=16, wait=0.1)
            return
        super().do_GET()

    def copyfile(self, source, destination):
        if slow_name is None or os.path.basename(self.path.split("?")[0]) != slow_name:
            super().copyfile(source, destination)
            return
        # A twentieth of a second's bytes at a time.
        piece = max(1, slow_rate // 20)
        try:
            while chunk := source.read(piece):
                destination.write(chunk)
                time.sleep(0.05)
        except (ConnectionError, OSError):
            pass  # the client went away, as a killed program does

    def stream(self, announced, block_size=64 * 1024, wait=0.0):
        """Sends blocks, `wait` seconds apart, until a write fails; then logs how many body bytes
        it sent."""
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if announced is not None:
            self.send_header("Content-Length", str(announced))
        self.end_headers()
        block = b"\xa5" * block_size
        sent = 0
        try:
            while True:
                sent += self.wfile.write(block) or 0
                if wait:
                    self.wfile.flush()
                    time.sleep(wait)
        except (OSError, ValueError):
            pass
        self.close_connection = True
        with open(os.path.join(folder, "sent.log"), "a", encoding="utf-8") as log:
            log.write(f"{self.path} {sent}\n")

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.replace(port_file + ".tmp", port_file)
server.serve_forever()
