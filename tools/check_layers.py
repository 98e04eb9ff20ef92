#!/usr/bin/env python3
"""Checks the include rules of src/: folders depend one way, and core files include no widgets.

- A file under a folder named `ui` (src/ui, src/<subsystem>/ui) belongs to the widgets library;
  every other file is core: it includes only Qt Core (and the standard library), never a Qt Gui,
  Widgets, Network or Print Support header, QScintilla, or a file under a `ui` folder.
- A folder includes only the folders listed for it below (always itself). The list is the
  layering: base <- settings <- commands <- documents <- the subsystems <- app.

Prints every broken rule with its file and line; exits 1 when there is one.
"""

import os
import re
import sys

# Who may include whom. A subsystem sees the ground below it and the siblings named here.
GROUND = ["base", "settings", "commands"]
ALLOWED = {
    "base": [],
    "settings": ["base"],
    "commands": ["base", "settings"],
    "ui": GROUND,
    "documents": GROUND + ["ui"],
    "editing": GROUND + ["ui", "documents"],
    "search": GROUND + ["ui", "documents", "editing", "resources"],
    "macros": GROUND + ["ui", "documents", "editing"],
    "tools": GROUND + ["ui", "documents", "editing"],
    "resources": GROUND + ["ui", "documents", "editing"],
    "extensions": GROUND + ["ui", "documents", "editing", "search", "tools", "resources"],
    "printing": GROUND + ["ui", "documents", "editing"],
    "prefs": GROUND + ["ui", "documents", "editing", "search", "macros", "tools", "resources",
                       "extensions", "printing"],
}
# The application shell sits on top and may include everything.
ALLOWED["app"] = sorted(set(sum(ALLOWED.values(), [])) | set(ALLOWED))

# The widgets library's own folder `src/ui` may be included by ui files only.
UI_ONLY_FOLDERS = {"ui"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def qt_core_headers(include_root):
    core = set()
    folder = os.path.join(include_root, "QtCore")
    if os.path.isdir(folder):
        core = set(os.listdir(folder))
    return core


def find_qt_include_root():
    for root in ("/usr/include/x86_64-linux-gnu/qt6", "/usr/include/qt6",
                 "/usr/include/aarch64-linux-gnu/qt6"):
        if os.path.isdir(os.path.join(root, "QtCore")):
            return root
    return None


def is_ui_path(parts):
    return "ui" in parts


def main(src):
    qt_root = find_qt_include_root()
    qt_core = qt_core_headers(qt_root) if qt_root else set()
    problems = []
    for dirpath, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp", ".def")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, src)
            parts = rel.split(os.sep)
            if len(parts) == 1:
                continue  # main.cpp: the executable, on top of everything
            folder = parts[0]
            ui_file = is_ui_path(parts[:-1])
            allowed = ALLOWED.get(folder)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    bracket, target = m.groups()
                    where = f"{rel}:{number}: "
                    if bracket == "<":
                        first = target.split("/")[0]
                        qt_module = first if first.startswith("Qt") and "/" in target else None
                        if first == "Qsci" and not ui_file:
                            problems.append(where + f"core file includes QScintilla <{target}>")
                        elif qt_module and qt_module != "QtCore" and not ui_file:
                            problems.append(where + f"core file includes <{target}>")
                        elif (re.fullmatch(r"Q[A-Za-z0-9]+", target) and qt_core
                              and target not in qt_core and not ui_file):
                            problems.append(where + f"core file includes <{target}> (not Qt Core)")
                        continue
                    tparts = target.split("/")
                    if len(tparts) < 2:
                        continue  # a file beside it
                    tfolder = tparts[0]
                    if tfolder not in ALLOWED and tfolder != "":
                        continue  # generated or third-party
                    if is_ui_path(tparts[:-1]) and not ui_file:
                        problems.append(where + f'core file includes the widget file "{target}"')
                    if folder and allowed is not None and tfolder != folder \
                            and tfolder not in allowed:
                        problems.append(where + f'{folder}/ may not include "{target}"')
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include rule(s) broken", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    sys.exit(main(os.path.normpath(root)))
