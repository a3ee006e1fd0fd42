#!/usr/bin/env python3
"""Opens the game's web pages in headless Chromium and checks them.

Drives Debian's chromium over its DevTools protocol (devtools.py). For each
page, from its file address: no console error and no uncaught exception, no request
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
import sys
import time
import urllib.parse

from devtools import Failure, headless_chromium

WEBDIR, OUTDIR, PAGES = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3:]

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
    with headless_chromium(1024, 768) as devtools:
        for domain in ("Page", "Runtime", "Log", "Network"):
            devtools.call(f"{domain}.enable")
        for page in PAGES:
            check_page(devtools, page)


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"pages_in_chromium: {failure}", file=sys.stderr)
        sys.exit(1)
