"""Serves the built web page on 127.0.0.1, as any static web server would.

usage: serve_web.py SITE_DIR PORT    (PORT 0 picks a free one; the address goes to stdout)
"""
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    # Python's table may lack the program's type; browsers insist on it for streaming.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def log_message(self, format, *args):
        if os.environ.get("QUENZEL_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    site, port_text = sys.argv[1], sys.argv[2]
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"serve_web.py: {site}/index.html is missing; build the page with `make web`")
    try:
        port = int(port_text)
        if not 0 <= port <= 65535:
            raise ValueError
    except ValueError:
        sys.exit(f"serve_web.py: port \"{port_text}\": give a number from 0 to 65535, "
                 "as in PORT=8081")
    handler = functools.partial(Handler, directory=site)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        sys.exit(f"serve_web.py: cannot listen on 127.0.0.1:{port} ({error.strerror}); "
                 "stop what uses it, or pick another port, as in `make serve PORT=8081`")
    print(f"Quenzel: http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
