#!/usr/bin/env python3
"""Opens the game's web pages in headless Chromium and checks them.

Drives Debian's chromium over its DevTools protocol, with a small WebSocket
client of our own (Python's standard library has none). For each page, from
its file address: no console error and no uncaught exception, no request
that failed or left the page's own folder tree, every image loaded, every
link pointing at a file that exists (or an anchor of the page), each image
with a text alternative, the language and a title set, and one level-one
heading. A screenshot of each page is kept in OUTDIR.

usage: pages_in_chromium.py WEBDIR OUTDIR PAGE...
"""
import base64
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import urllib.request

WEBDIR, OUTDIR, PAGES = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3:]


class Failure(Exception):
    pass


class WebSocket:
    """Just enough of RFC 6455 for DevTools: text frames, client masking."""

    def __init__(self, url):
        parts = urllib.parse.urlparse(url)
        self.sock = socket.create_connection((parts.hostname, parts.port), timeout=30)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {parts.path} HTTP/1.1\r\nHost: {parts.hostname}:{parts.port}\r\n"
                           f"Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        reply = b""
        while b"\r\n\r\n" not in reply:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise Failure("DevTools closed the connection during the handshake")
            reply += chunk
        head, self.buffer = reply.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise Failure(f"DevTools refused the WebSocket: {head[:80]!r}")

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise Failure("DevTools closed the connection")
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def send(self, text):
        payload = text.encode()
        mask = os.urandom(4)
        n = len(payload)
        header = bytes([0x81]) + (bytes([0x80 | n]) if n < 126 else
                                  bytes([0x80 | 126]) + struct.pack(">H", n) if n < 65536 else
                                  bytes([0x80 | 127]) + struct.pack(">Q", n))
        self.sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))

    def receive(self):
        message = b""
        while True:
            first, second = self._read(2)
            n = second & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(n)
            opcode = first & 0x0F
            if opcode == 8:
                raise Failure("DevTools closed the WebSocket")
            if opcode in (0, 1, 2):
                message += payload
                if first & 0x80:
                    return message.decode()


class DevTools:
    def __init__(self, url):
        self.ws, self.next_id, self.events = WebSocket(url), 0, []

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.receive())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def wait_for(self, method, timeout=30):
        end = time.time() + timeout
        while time.time() < end:
            for event in self.events:
                if event.get("method") == method:
                    return event
            self.events.append(json.loads(self.ws.receive()))
        raise Failure(f"no {method} within {timeout} s")


# Runs in the page: what the checks need to know of its document.
PAGE_FACTS = """JSON.stringify({
  lang: document.documentElement.lang,
  title: document.title,
  h1: document.querySelectorAll('h1').length,
  images: [...document.images].map(i => ({src: i.currentSrc || i.src, complete: i.complete,
                                          width: i.naturalWidth, alt: i.getAttribute('alt')})),
  links: [...document.querySelectorAll('a[href]')].map(a => a.href),
  ids: [...document.querySelectorAll('[id]')].map(e => e.id),
})"""


def check_page(devtools, page):
    path = os.path.join(WEBDIR, page)
    address = "file://" + urllib.parse.quote(path)
    devtools.events.clear()
    devtools.call("Page.navigate", url=address)
    devtools.wait_for("Page.loadEventFired")
    time.sleep(0.3)  # a moment for late console messages
    facts = json.loads(devtools.call("Runtime.evaluate", expression=PAGE_FACTS, returnByValue=True)["result"]["value"])
    problems = []
    for event in devtools.events:
        method, params = event.get("method"), event.get("params", {})
        if method == "Runtime.exceptionThrown":
            problems.append(f"exception: {params['exceptionDetails'].get('text')}")
        elif method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            problems.append(f"console error: {params.get('args')}")
        elif method == "Log.entryAdded" and params["entry"].get("level") == "error":
            problems.append(f"console error: {params['entry'].get('text')} {params['entry'].get('url', '')}")
        elif method == "Network.loadingFailed":
            problems.append(f"failed to load: {params.get('errorText')}")
        elif method == "Network.requestWillBeSent":
            url = params["request"]["url"]
            if not url.startswith("file://" + urllib.parse.quote(WEBDIR)) and not url.startswith("data:"):
                problems.append(f"a request outside the pages: {url}")
    if not facts["lang"]:
        problems.append("no language on <html>")
    if not facts["title"]:
        problems.append("no title")
    if facts["h1"] != 1:
        problems.append(f"{facts['h1']} level-one headings")
    if not facts["images"]:
        problems.append("no picture")
    for image in facts["images"]:
        if not image["complete"] or image["width"] == 0:
            problems.append(f"broken image: {image['src']}")
        if not image["alt"]:
            problems.append(f"no text alternative: {image['src']}")
    for link in facts["links"]:
        target = urllib.parse.urlparse(link)
        if target.scheme != "file":
            problems.append(f"a link off the pages: {link}")
            continue
        if not os.path.isfile(urllib.parse.unquote(target.path)):
            problems.append(f"broken link: {link}")
        elif target.fragment and os.path.samefile(urllib.parse.unquote(target.path), path) \
                and target.fragment not in facts["ids"]:
            problems.append(f"link to a missing anchor: {link}")
    shot = devtools.call("Page.captureScreenshot", format="png", captureBeyondViewport=True)
    name = re.sub(r"[^A-Za-z0-9]+", "-", page).strip("-") + ".png"
    with open(os.path.join(OUTDIR, name), "wb") as f:
        f.write(base64.b64decode(shot["data"]))
    if problems:
        raise Failure(f"{page}:\n  " + "\n  ".join(problems))
    print(f"{page}: {len(facts['images'])} images, {len(facts['links'])} links, no error", flush=True)


def main():
    shutil.rmtree(OUTDIR, ignore_errors=True)
    os.makedirs(OUTDIR)
    browser = shutil.which("chromium")
    if not browser:
        raise Failure("chromium is missing (tools/build.sh installs it)")
    profile = tempfile.mkdtemp(prefix="vaskar-chromium-")
    chromium = subprocess.Popen(
        [browser, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-default-apps", "--disable-extensions", "--mute-audio", "--hide-scrollbars",
         "--window-size=1024,768", f"--user-data-dir={profile}", "--remote-debugging-address=127.0.0.1",
         "--remote-debugging-port=0", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        port = None
        end = time.time() + 60
        while port is None and time.time() < end:
            line = chromium.stderr.readline()
            if not line and chromium.poll() is not None:
                raise Failure(f"chromium ended with status {chromium.returncode}")
            found = re.search(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", line)
            if found:
                port = int(found.group(1))
        if port is None:
            raise Failure("chromium did not open its DevTools port")
        # Keep reading what chromium says, so that it never waits on a full pipe.
        threading.Thread(target=lambda: chromium.stderr.read(), daemon=True).start()
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=30))
        page = next(t for t in targets if t.get("type") == "page")
        devtools = DevTools(page["webSocketDebuggerUrl"])
        for domain in ("Page", "Runtime", "Log", "Network"):
            devtools.call(f"{domain}.enable")
        for page in PAGES:
            check_page(devtools, page)
    finally:
        chromium.terminate()
        try:
            chromium.wait(timeout=10)
        except subprocess.TimeoutExpired:
            chromium.kill()
            chromium.wait()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"pages_in_chromium: {failure}", file=sys.stderr)
        sys.exit(1)
