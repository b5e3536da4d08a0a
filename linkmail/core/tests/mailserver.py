#!/usr/bin/env python3
"""Mail servers for the tests, on the loopback address only.

SMTP (aiosmtpd) stores each message it receives as <dir>/sent/<n>.eml;
with --smtp-auth USER:PASS it asks for that logon; with --tls CERT KEY
it takes no mail before STARTTLS. POP3 (the standard
library's socketserver) serves the files <dir>/box/*.eml to --pop-user
USER:PASS and removes those deleted when the session quits. Every logon
and message is one line of <dir>/log. The chosen ports are written as
"<smtp> <pop3>" to <dir>/ports once both listen. Stops after --seconds.
"""
import argparse
import os
import socketserver
import threading
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def log(directory, line):
    with open(os.path.join(directory, "log"), "a", encoding="utf-8") as f:
        f.write(line + "\n")


class Store:
    def __init__(self, directory):
        self.directory = directory

    async def handle_DATA(self, server, session, envelope):
        sent = os.path.join(self.directory, "sent")
        os.makedirs(sent, exist_ok=True)
        n = len(os.listdir(sent)) + 1
        with open(os.path.join(sent, "%d.eml" % n), "wb") as f:
            f.write(envelope.original_content or envelope.content)
        log(self.directory, "smtp mail %s -> %s%s" % (envelope.mail_from, ",".join(envelope.rcpt_tos),
                                                       " over tls" if session.ssl else ""))
        return "250 OK"


def make_pop3(directory, user, password):
    class Pop3(socketserver.StreamRequestHandler):
        def send(self, text):
            self.wfile.write(text.encode("latin-1") + b"\r\n")

        def handle(self):
            box = os.path.join(directory, "box")
            os.makedirs(box, exist_ok=True)
            names = sorted(os.listdir(box), key=lambda n: int(n.split(".")[0]))
            deleted = set()
            authed = False
            given_user = None
            self.send("+OK ready")
            while True:
                line = self.rfile.readline()
                if not line:
                    return
                parts = line.decode("latin-1").strip().split(" ")
                cmd = parts[0].upper()
                arg = parts[1:] if len(parts) > 1 else []
                if cmd == "CAPA":
                    self.send("+OK")
                    self.send("USER")
                    self.send(".")
                elif cmd == "USER":
                    given_user = arg[0] if arg else ""
                    self.send("+OK")
                elif cmd == "PASS":
                    if given_user == user and (arg[0] if arg else "") == password:
                        authed = True
                        log(directory, "pop3 logon %s" % given_user)
                        self.send("+OK")
                    else:
                        log(directory, "pop3 refused %s" % given_user)
                        self.send("-ERR invalid logon")
                elif not authed and cmd != "QUIT":
                    self.send("-ERR logon first")
                elif cmd in ("LIST", "STAT"):
                    items = [(i + 1, os.path.getsize(os.path.join(box, n)))
                             for i, n in enumerate(names) if i + 1 not in deleted]
                    if cmd == "STAT":
                        self.send("+OK %d %d" % (len(items), sum(s for _, s in items)))
                    elif arg:
                        self.send("+OK %s %d" % (arg[0], os.path.getsize(os.path.join(box, names[int(arg[0]) - 1]))))
                    else:
                        self.send("+OK")
                        for i, s in items:
                            self.send("%d %d" % (i, s))
                        self.send(".")
                elif cmd == "RETR":
                    with open(os.path.join(box, names[int(arg[0]) - 1]), "rb") as f:
                        data = f.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
                    self.send("+OK")
                    for l in data.split(b"\r\n"):
                        self.wfile.write((b"." + l if l.startswith(b".") else l) + b"\r\n")
                    self.send(".")
                elif cmd == "DELE":
                    deleted.add(int(arg[0]))
                    self.send("+OK")
                elif cmd == "NOOP":
                    self.send("+OK")
                elif cmd == "QUIT":
                    for i in deleted:
                        os.remove(os.path.join(box, names[i - 1]))
                        log(directory, "pop3 deleted %s" % names[i - 1])
                    self.send("+OK bye")
                    return
                else:
                    self.send("-ERR unknown")

    return Pop3


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--dir", required=True)
    p.add_argument("--smtp-auth")
    p.add_argument("--pop-user", default="user:secret")
    p.add_argument("--smtp-port", type=int, default=0)
    p.add_argument("--seconds", type=int, default=60)
    p.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    a = p.parse_args()

    handler = Store(a.dir)
    kwargs = {}
    if a.smtp_auth:
        want_user, want_pass = a.smtp_auth.split(":", 1)

        def authenticator(server, session, envelope, mechanism, auth_data):
            ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == want_user \
                and auth_data.password.decode() == want_pass
            log(a.dir, "smtp auth %s %s" % (auth_data.login.decode() if isinstance(auth_data, LoginPassword) else "?",
                                            "ok" if ok else "refused"))
            # handled=False: the server itself answers a refusal with 535.
            return AuthResult(success=ok, handled=False)

        kwargs = dict(authenticator=authenticator, auth_require_tls=False, auth_required=True)
    port = a.smtp_port
    if port == 0:
        import socket
        s = socket.socket()
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
        s.close()
    if a.tls:
        import ssl
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(a.tls[0], a.tls[1])
        kwargs.update(tls_context=context, require_starttls=True)
    controller = Controller(handler, hostname="127.0.0.1", port=port, **kwargs)
    controller.start()
    user, password = a.pop_user.split(":", 1)
    socketserver.ThreadingTCPServer.allow_reuse_address = True
    pop = socketserver.ThreadingTCPServer(("127.0.0.1", 0), make_pop3(a.dir, user, password))
    threading.Thread(target=pop.serve_forever, daemon=True).start()
    with open(os.path.join(a.dir, "ports.tmp"), "w") as f:
        f.write("%d %d" % (port, pop.server_address[1]))
    os.rename(os.path.join(a.dir, "ports.tmp"), os.path.join(a.dir, "ports"))
    end = time.time() + a.seconds
    while time.time() < end and not os.path.exists(os.path.join(a.dir, "stop")):
        time.sleep(0.05)
    pop.shutdown()
    controller.stop()


if __name__ == "__main__":
    main()
