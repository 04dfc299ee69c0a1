"""Writes the web page beside the built program: index.html (told each file's size, for its
progress bar), page.js and the icon.

usage: make_page.py PAGE_SOURCE_DIR SITE_DIR ICON_PNG
"""
import json
import os
import shutil
import sys

DOWNLOADS = ("quenzel.wasm", "quenzel.data")


def main(source, site, icon):
    sizes = {}
    for name in DOWNLOADS:
        path = os.path.join(site, name)
        if not os.path.isfile(path):
            sys.exit(f"make_page.py: {path} is missing; link the web program (quenzel-web) first")
        sizes[name] = os.path.getsize(path)
    with open(os.path.join(source, "index.html"), encoding="utf-8") as template:
        page = template.read()
    if "@DOWNLOADS@" not in page:
        sys.exit(f"make_page.py: {source}/index.html has no @DOWNLOADS@ to fill in")
    page = page.replace("@DOWNLOADS@", json.dumps(sizes, sort_keys=True))
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as out:
        out.write(page)
    shutil.copyfile(os.path.join(source, "page.js"), os.path.join(site, "page.js"))
    shutil.copyfile(icon, os.path.join(site, "icon.png"))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
