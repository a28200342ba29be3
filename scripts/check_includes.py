#!/usr/bin/env python3
"""Checks that the folders under src/ include one another only in the order of the layers.

Usage: check_includes.py [SRC]   (SRC defaults to the src/ folder next to this script's folder)

Every "#include" of a file under SRC is resolved (next to the including file first, then from
SRC) and the folder of the included file must be one the including folder may use. Includes of
files outside SRC (Qt, the C++ library, ...) are not checked. Exits with 1 and lists every
include against the order.
"""

import pathlib
import re
import sys

# The layers without widgets (the ormis_core library and the platform below it).
CORE = {"platform", "data", "compose", "game", "reports"}

# Folder -> the folders it may include besides itself. A folder missing here is an error, so
# that a new folder is placed in the order when it is added.
MAY_INCLUDE = {
    # ormis_platform and ormis_core: no widgets
    "platform": set(),
    "data": {"platform"},
    "compose": {"platform", "data"},
    "game": {"platform", "data"},
    "reports": {"platform", "data", "compose", "game"},
    # ormis_waitwindow: the platform layer and the wait-notice interface only (see FILES)
    "waitwindow": {"platform"},
    # widgets: each may also use the core layers
    "ui": CORE,
    "toolkit": CORE | {"ui"},
    "reports/ui": CORE | {"ui", "toolkit"},
    "pickers": CORE | {"ui", "toolkit"},
    "game/ui": CORE | {"ui", "toolkit"},
    "wizard": CORE | {"ui", "toolkit", "reports/ui", "pickers", "game/ui"},
    # the program's entry and start-up: everything
    "app": {"*"},
}

# Single files a folder may include although their folder is not allowed to it.
FILES = {
    "waitwindow": {"data/wait_notice.h"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = (".h", ".cpp")


def folder_of(path, src):
    return path.parent.relative_to(src).as_posix()


def resolve(name, including, src):
    for base in (including.parent, src):
        candidate = (base / name).resolve()
        if candidate.is_file() and src in candidate.parents:
            return candidate
    return None


def check(src):
    faults = []
    for path in sorted(p for p in src.rglob("*") if p.suffix in SOURCES):
        folder = folder_of(path, src)
        shown = path.relative_to(src.parent).as_posix()
        allowed = MAY_INCLUDE.get(folder)
        if allowed is None:
            faults.append(f"{shown}: folder {folder} has no place in the include order")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            target = match and resolve(match.group(1), path, src)
            if not target:
                continue
            used = folder_of(target, src)
            relative = target.relative_to(src).as_posix()
            if used == folder or "*" in allowed or used in allowed:
                continue
            if relative in FILES.get(folder, set()):
                continue
            faults.append(f"{shown}:{number}: {folder} may not include {relative} ({used})")
    return faults


def main():
    here = pathlib.Path(__file__).resolve().parent
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else here.parent / "src").resolve()
    faults = check(src)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check_includes: {len(faults)} fault(s) against the layer order", file=sys.stderr)
        return 1
    print("check_includes: the include order holds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
