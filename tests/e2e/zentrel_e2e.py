"""Drives the real editor binary from outside: its own X server with a window manager, real
key and mouse input through XTEST (xdotool), and the accessibility tree (AT-SPI) only to find
where a menu item, button or dialog is on the screen, as a screen reader would.

A test case reads like what a user does:

    with self.editor(files={"a.txt": b"hello\\r\\n"}) as ed:
        ed.wait_window("a.txt")
        ed.keys("ctrl+End")
        ed.type(" world")
        ed.keys("ctrl+s")
        ed.wait_file("a.txt", lambda b: b.endswith(b"world"))
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

SKIP_NO_X = 77  # CTest's skip code: no X server could be started at all

BINARY = os.environ.get("ZENTREL_BINARY", "")
TIMEOUT = float(os.environ.get("ZENTREL_E2E_TIMEOUT", "20"))


class E2EError(AssertionError):
    pass


def wait_until(predicate, timeout=TIMEOUT, interval=0.05, what="condition"):
    """Polls until predicate() gives a true value and returns it; fails after timeout."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = predicate()
            if value:
                return value
        except Exception as error:  # the tree or a file may be changing under us
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise E2EError(f"timed out after {timeout} s waiting for {what}{detail}")
        time.sleep(interval)


def caption_text(name):
    """A caption as a user reads it: no mnemonic marks, no shortcut after a tab."""
    return name.split("\t")[0].replace("&", "").strip()


class Display:
    """One X server with openbox, a private session bus and the accessibility bus."""

    def __init__(self, width=1280, height=800):
        if not shutil.which("Xvfb"):
            raise unittest.SkipTest("Xvfb is not installed: no X server can be started")
        self.processes = []
        self.home = tempfile.mkdtemp(prefix="zentrel-e2e-display-")
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        self.processes.append(xvfb)
        number = b""
        with os.fdopen(read_fd, "rb") as pipe:
            deadline = time.monotonic() + 10
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            self.close()
            raise unittest.SkipTest("Xvfb did not start: no X server can be started")
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ)
        self.env["DISPLAY"] = self.name
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env["XDG_RUNTIME_DIR"] = os.path.join(self.home, "run")
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        bus = subprocess.run(
            ["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
            env=self.env, capture_output=True, text=True, check=True)
        address, pid = bus.stdout.split()[:2]
        self.bus_pid = int(pid)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.env["NO_AT_BRIDGE"] = "0"
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env["QT_ACCESSIBILITY"] = "1"
        launcher = "/usr/libexec/at-spi-bus-launcher"
        self.processes.append(subprocess.Popen(
            [launcher, "--launch-immediately"], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        self.processes.append(subprocess.Popen(
            ["openbox", "--sm-disable"], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_until(lambda: self.xdotool("getactivewindow", check=False) is not None
                   or self.window_manager_running(), what="the window manager")
        # AT-SPI reads the bus address from the environment of this process.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ["DISPLAY"] = self.name

    def window_manager_running(self):
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                             capture_output=True, text=True)
        return "window id" in out.stdout

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        if result.returncode != 0:
            if check:
                raise E2EError(f"xdotool {' '.join(args)}: {result.stderr.strip()}")
            return None
        return result.stdout

    def keyboard_layout(self, layout):
        """Sets the display's keyboard layout, as a user's desktop setting: letters of that
        layout are then typed with their own keys (xdotool's stand-in for a letter the layout
        lacks is a key it remaps for a moment, which the program may read after the remap)."""
        subprocess.run(["setxkbmap", "-display", self.name, layout], env=self.env, check=True)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True)
        return path

    def close(self):
        for p in reversed(self.processes):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(3)
                except subprocess.TimeoutExpired:
                    p.kill()
        if getattr(self, "bus_pid", None):
            try:
                os.kill(self.bus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        shutil.rmtree(self.home, ignore_errors=True)


class Accessible:
    """The editor's accessibility tree, for where things are on the screen."""

    def __init__(self, pid):
        import pyatspi  # imported here so a machine without it fails with a clear message
        self.pyatspi = pyatspi
        self.pid = pid

    def application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == self.pid:
                    return app
            except Exception:  # an editor run that ended may linger on the bus a moment
                continue
        return None

    def walk(self, node=None, depth=0, max_depth=30):
        node = node if node is not None else self.application()
        if node is None or depth > max_depth:
            return
        for child in node:
            if child is None:
                continue
            yield child
            yield from self.walk(child, depth + 1, max_depth)

    def find(self, role=None, name=None, showing=True, within=None):
        """Every accessible with the role and caption (as a user reads it) that is on screen."""
        found = []
        for node in self.walk(within):
            try:
                if role and node.getRoleName() != role:
                    continue
                if name is not None and caption_text(node.name) != name:
                    continue
                if showing and not node.getState().contains(self.pyatspi.STATE_SHOWING):
                    continue
                found.append(node)
            except Exception:
                continue
        return found

    @staticmethod
    def centre(node):
        ext = node.queryComponent().getExtents(0)  # screen coordinates
        if ext.width <= 0 or ext.height <= 0:
            raise E2EError(f"{node.getRoleName()} {node.name!r} has no place on the screen")
        return ext.x + ext.width // 2, ext.y + ext.height // 2


class Editor:
    """One run of the real binary with its own settings and data folders."""

    def __init__(self, display, workdir, args=(), files=None, settings=None, env=None,
                 cwd=None):
        if not BINARY or not os.path.exists(BINARY):
            raise E2EError("ZENTREL_BINARY does not name the built editor")
        self.display = display
        self.workdir = workdir
        self.config = os.path.join(workdir, "config")
        self.data = os.path.join(workdir, "data")
        os.makedirs(os.path.join(self.config, "zentrel-editor"), exist_ok=True)
        os.makedirs(self.data, exist_ok=True)
        for name, content in (files or {}).items():
            self.write(name, content)
        if settings is not None:
            self.write_settings(settings)
        self.env = dict(display.env)
        self.env["XDG_CONFIG_HOME"] = self.config
        self.env["XDG_DATA_HOME"] = self.data
        self.env["HOME"] = workdir
        self.env.update(env or {})
        self.args = [self.path(a) if a in (files or {}) else a for a in args]
        self.cwd = cwd or workdir
        self.process = None
        self.log = os.path.join(workdir, "editor.log")

    # --- files ---

    def path(self, name):
        return os.path.join(self.workdir, name)

    def write(self, name, content):
        full = self.path(name)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(content if isinstance(content, bytes) else content.encode())
        return full

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def read_if_there(self, name):
        """The file's bytes, or None when it does not exist."""
        try:
            return self.read(name)
        except FileNotFoundError:
            return None

    def settings_path(self):
        return os.path.join(self.config, "zentrel-editor", "settings.ini")

    def settings_bytes(self):
        with open(self.settings_path(), "rb") as f:
            return f.read()

    def write_settings(self, sections):
        """Writes the settings file before the start: {"Section": {"Key": "value"}}."""
        lines = ["; Zentrel Editor 98 settings"]
        for section, keys in sections.items():
            lines.append(f"[{section}]")
            lines.extend(f"{k}={v}" for k, v in keys.items())
        lines.append("; end")  # the store takes a file without its end mark for a cut one
        os.makedirs(os.path.dirname(self.settings_path()), exist_ok=True)
        with open(self.settings_path(), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")

    def setting(self, section, key):
        """A key of the settings file as the program last wrote it, or None."""
        try:
            with open(self.settings_path(), encoding="utf-8", errors="replace") as f:
                text = f.read()
        except FileNotFoundError:
            return None
        current = None
        for line in text.splitlines():
            if line.startswith("[") and line.rstrip().endswith("]"):
                current = line.strip()[1:-1].lower()
            elif "=" in line and current == section.lower():
                k, v = line.split("=", 1)
                if k.strip().lower() == key.lower():
                    return v
        return None

    def wait_file(self, name, predicate=lambda b: True, timeout=TIMEOUT):
        def ready():
            try:
                return predicate(self.read(name))
            except FileNotFoundError:
                return False
        return wait_until(ready, timeout, what=f"file {name} to change")

    def save_with_menu(self, name, menu=("File", "Save"), timeout=TIMEOUT):
        """File › Save (in the interface's language), then the file's bytes once it was
        written again (a save replaces the file, so its inode or time changes even when the
        text did not)."""
        def stamp():
            try:
                st = os.stat(self.path(name))
                return (st.st_ino, st.st_mtime_ns, st.st_size)
            except FileNotFoundError:
                return None
        before = stamp()
        self.click_menu(*menu)
        wait_until(lambda: stamp() not in (None, before), timeout, what=f"{name} to be saved")
        return self.read(name)

    # --- the process ---

    def start(self):
        with open(self.log, "wb") as out:
            self.process = subprocess.Popen([BINARY, *self.args], env=self.env, cwd=self.cwd,
                                            stdout=out, stderr=subprocess.STDOUT)
        self.a11y = Accessible(self.process.pid)
        wait_until(lambda: self.a11y.find("frame", "Zentrel Editor 3"),
                   timeout=TIMEOUT * 2, what="the main window")
        self.wait_idle()
        return self

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_exit(self, timeout=TIMEOUT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise E2EError("the editor did not end")

    def stop(self):
        for other in getattr(self, "_others", []):
            other.kill()
            other.wait()
        if self.running():
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def output(self):
        try:
            with open(self.log, "rb") as f:
                return f.read().decode(errors="replace")
        except FileNotFoundError:
            return ""

    def start_again(self, args=(), timeout=TIMEOUT):
        """A second start of the program with the same folders, as a user's second launch;
        returns its exit code once it ended."""
        args = [self.path(a) if os.path.exists(self.path(a)) else a for a in args]
        try:
            return subprocess.run([BINARY, *args], env=self.env, cwd=self.cwd,
                                  capture_output=True, timeout=timeout).returncode
        except subprocess.TimeoutExpired:
            raise E2EError("the second start did not end")

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
        return False

    def wait_idle(self, quiet=0.15):
        """Gives the program time to take what was sent: the X server answers a round trip
        only after earlier input went out, and a short quiet spell lets the events run."""
        self.display.xdotool("getdisplaygeometry", check=False)  # a round trip that names no window
        time.sleep(quiet)

    # --- windows on the screen ---

    def window_titles(self):
        """Titles of the editor's document windows and dialogs on the screen."""
        names = []
        for role in ("frame", "internal frame", "dialog", "alert"):
            names += [n.name for n in self.a11y.find(role)]
        return names

    def wait_window(self, title, timeout=TIMEOUT):
        """Waits for a document window or dialog whose title matches (a regular expression)."""
        pattern = re.compile(title)
        return wait_until(lambda: any(pattern.fullmatch(t) for t in self.window_titles()),
                          timeout, what=f"a window titled {title!r}")

    def wait_no_window(self, title, timeout=TIMEOUT):
        pattern = re.compile(title)
        return wait_until(lambda: not any(pattern.fullmatch(t) for t in self.window_titles()),
                          timeout, what=f"no window titled {title!r}")

    def dialogs(self):
        """Titles of the dialogs and message boxes on the screen."""
        return sorted(n.name for role in ("dialog", "alert") for n in self.a11y.find(role))

    def dismiss_dialogs(self, tries=5):
        """Presses Esc until no dialog is left on the screen."""
        for _ in range(tries):
            if not self.dialogs():
                return
            self.keys("Escape")
            self.wait_idle(0.3)
        raise E2EError(f"dialogs stay on the screen: {self.dialogs()}")

    def document_titles(self):
        frames = self.a11y.find("frame")
        return [f.name for f in frames if f.name != "Zentrel Editor 3"]

    def document_window(self, title):
        """The document window (an MDI child frame) with that title."""
        return self.find_one("frame", title)

    def click_title_bar_button(self, title, which="close"):
        """Clicks a document window's own minimise, maximise or close button: the buttons sit
        at the right end of its title bar, 20 pixels apart."""
        ext = self.document_window(title).queryComponent().getExtents(0)
        offset = {"close": 15, "maximize": 35, "minimize": 55}[which]
        self.click(ext.x + ext.width - offset, ext.y + 11)

    def click_close_box(self, dialog):
        """Clicks the close box the window manager draws at the right end of a top-level
        window's title bar, just above its client area."""
        ext = dialog.queryComponent().getExtents(0)
        self.click(ext.x + ext.width - 12, ext.y - 11)

    def main_window_id(self):
        ids = self.display.xdotool("search", "--onlyvisible", "--pid", str(self.process.pid),
                                   "--name", "^Zentrel Editor 3$").split()
        if not ids:
            raise E2EError("the main window is not on the screen")
        return ids[0]

    def bring_forward(self):
        """Raises and activates this run's main window, as a click on its task-bar entry."""
        self.display.xdotool("windowactivate", "--sync", self.main_window_id())
        self.wait_idle()

    def main_window_state(self):
        """The window manager's state atoms of the main window ("maximized_vert", ...)."""
        out = subprocess.run(["xprop", "-id", self.main_window_id(), "_NET_WM_STATE"],
                             env=self.display.env, capture_output=True, text=True).stdout
        atoms = out.split("=", 1)[1] if "=" in out else ""
        return {a.strip().lower().replace("_net_wm_state_", "")
                for a in atoms.split(",") if a.strip()}

    def main_window_title(self):
        return self.display.xdotool("getactivewindow", "getwindowname", check=False)

    # --- input ---

    def keys(self, *sequence, delay=None):
        """Presses keys as xdotool names them: "ctrl+s", "Return", "alt+f"."""
        for key in sequence:
            self.display.xdotool("key", "--clearmodifiers", key)
            self.wait_idle(delay if delay is not None else 0.08)

    def type(self, text):
        self.display.xdotool("type", "--delay", "12", text)
        self.wait_idle()

    def click(self, x, y, button=1, modifiers=()):
        for m in modifiers:
            self.display.xdotool("keydown", m)
        # "--sync" waits for the pointer to move, which it never does when it is there already.
        # (The window under the pointer may be going away meanwhile: then just move.)
        here = self.display.xdotool("getmouselocation", "--shell", check=False) or ""
        if f"X={x}\nY={y}\n" not in here:
            self.display.xdotool("mousemove", "--sync", str(x), str(y))
        self.display.xdotool("click", str(button))
        for m in reversed(modifiers):
            self.display.xdotool("keyup", m)
        self.wait_idle()

    def click_node(self, node, button=1, modifiers=()):
        x, y = Accessible.centre(node)
        self.click(x, y, button, modifiers)

    def double_click_node(self, node):
        x, y = Accessible.centre(node)
        here = self.display.xdotool("getmouselocation", "--shell", check=False) or ""
        if f"X={x}\nY={y}\n" not in here:
            self.display.xdotool("mousemove", "--sync", str(x), str(y))
        self.display.xdotool("click", "--repeat", "2", "--delay", "60", "1")
        self.wait_idle()

    def table_cells(self, within=None):
        """The texts of the list and table cells on the screen, row after row."""
        return [caption_text(n.name) for n in self.a11y.find("table cell", within=within)]

    def find_one(self, role, name, within=None, timeout=TIMEOUT):
        return wait_until(lambda: (self.a11y.find(role, name, within=within) or [None])[0],
                          timeout, what=f"{role} {name!r} on the screen")

    def click_menu(self, *path, modifiers=()):
        """Opens the menu bar's menu and clicks through the captions: ("File", "Save")."""
        node = self.find_one("menu item", path[0])
        self.click_node(node)
        for caption in path[1:-1]:
            self.click_node(self.find_one("menu item", caption))
        last = self.find_one("menu item", path[-1])
        self.click_node(last, modifiers=modifiers)

    def enabled(self, node):
        """Whether a control read through accessibility (a button, a box) is enabled."""
        return node.getState().contains(self.a11y.pyatspi.STATE_ENABLED)

    def shot_into(self, folder, name):
        """A screenshot of the screen as folder/name.png, when a folder is given (the tests take
        it from an environment variable of their own)."""
        if folder:
            os.makedirs(folder, exist_ok=True)
            self.display.screenshot(os.path.join(folder, name + ".png"))

    def menu_item_enabled(self, *path):
        """Opens the menu, reads whether the item is enabled, closes the menu again."""
        self.click_node(self.find_one("menu item", path[0]))
        for caption in path[1:-1]:
            self.click_node(self.find_one("menu item", caption))
        item = self.find_one("menu item", path[-1])
        enabled = self.enabled(item)
        for _ in path:
            self.keys("Escape")
        return enabled

    def menu_items(self, *path):
        """The captions on show once the menus of `path` are open ("Help", "User Help"), the
        menu bar's own among them; the menus are closed again."""
        top = self.find_one("menu item", path[0])
        self.click_node(top)
        for caption in path[1:]:
            self.click_node(self.find_one("menu item", caption))
        self.wait_idle(0.2)
        names = [caption_text(n.name) for n in self.a11y.find("menu item")]
        # A click on the menu's title closes it (Escape would leave the menu bar holding the
        # keyboard).
        self.click_node(top)
        return names

    def click_button(self, name, modifiers=(), within=None):
        self.click_node(self.find_one("push button", name, within=within), modifiers=modifiers)

    def toolbar_button(self, name):
        return self.find_one("push button", name)

    def dialog(self, title=None, timeout=TIMEOUT):
        """The dialog on the screen (with that title when given)."""
        def found():
            for role in ("dialog", "alert", "frame"):
                for node in self.a11y.find(role):
                    if node.name == "Zentrel Editor 3" and role == "frame":
                        continue
                    if title is None or re.fullmatch(title, node.name):
                        if role != "frame" or node.getRoleName() != "frame" or title:
                            return node
            return None
        return wait_until(found, timeout, what=f"a dialog {title or ''}")

    def dialog_text(self, dialog):
        """Every label's text in a dialog, joined by new lines."""
        texts = []
        for node in self.a11y.walk(dialog):
            try:
                if node.getRoleName() == "label" and node.name:
                    texts.append(node.name)
            except Exception:
                pass
        return "\n".join(texts)

    def message_box(self, timeout=TIMEOUT, title=None):
        """The program's message box: (node, its text). Without a title, a box captioned with
        the program's name; with one (a regular expression), only a box of that caption, so a
        dialog with labels open beside it is not taken for it."""
        pattern = re.compile(title if title is not None else re.escape("Zentrel Editor 3"))
        node = wait_until(lambda: next((d for role in ("dialog", "alert")
                                        for d in self.a11y.find(role)
                                        if pattern.fullmatch(d.name) and self.dialog_text(d)),
                                       None), timeout,
                          what="a message box")
        return node, self.dialog_text(node)

    def wait_no_message_box(self, title="Zentrel Editor 3", timeout=TIMEOUT):
        wait_until(lambda: not [d for d in self.a11y.find("dialog")
                                if re.fullmatch(title, d.name)], timeout,
                   what="the message box to go")

    def combo_boxes(self, dialog):
        """The drop-down lists of a dialog in their order: (shown text, [every entry])."""
        boxes = []
        for node in self.a11y.find("combo box", within=dialog):
            entries = [item.name for item in self.a11y.walk(node)
                       if item.getRoleName() == "list item"]
            boxes.append((node.name, entries))
        return boxes

    # --- the clipboard, as other programs on the display see it ---

    def clipboard(self):
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.display.env,
                              capture_output=True, check=True).stdout

    def set_clipboard(self, data):
        """Another program puts `data` (bytes, UTF-8) on the clipboard."""
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=data,
                       env=self.display.env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        wait_until(lambda: self.clipboard() == data, what="the clipboard to hold the text")

    def labels(self, within=None):
        """The texts of the labels on the screen (the status bar's panels among them)."""
        return [n.name for n in self.a11y.find("label", within=within) if n.name]

    def wait_label(self, pattern, timeout=TIMEOUT):
        """Waits for a label whose whole text matches the regular expression; its text."""
        regex = re.compile(pattern)
        return wait_until(lambda: next((t for t in self.labels() if regex.fullmatch(t)), None),
                          timeout, what=f"a label {pattern!r}")

    def field_text(self, node):
        """What an edit box or a read-only line shows."""
        text = node.queryText()
        return text.getText(0, text.characterCount)

    def activate_another_program(self):
        """Another program's window takes the focus (the editor is no longer active); the
        caller ends it with bring_forward()."""
        other = subprocess.Popen(["xmessage", "-title", "another-program", "another program"],
                                 env=self.display.env, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        self._others = getattr(self, "_others", []) + [other]
        wid = wait_until(lambda: (self.display.xdotool("search", "--onlyvisible", "--name",
                                                       "^another-program$", check=False)
                                  or "").split()[:1], what="the other program's window")[0]
        self.display.xdotool("windowactivate", "--sync", wid, check=False)
        self.wait_idle(0.6)  # as long as a user's look at another window, at least

    def answer(self, button, dialog=None):
        dialog = dialog or self.message_box()[0]
        self.click_button(button, within=dialog)


class EditorTestCase(unittest.TestCase):
    """One X display per test class; each test gets a fresh folder for its editor."""

    display = None

    @classmethod
    def setUpClass(cls):
        cls.display = Display()

    @classmethod
    def tearDownClass(cls):
        if cls.display:
            cls.display.close()

    def setUp(self):
        self.workdir = tempfile.mkdtemp(prefix="zentrel-e2e-")
        self.editors = []

    def tearDown(self):
        failed = any(err for _, err in getattr(self._outcome, "errors", []) if err) \
            if hasattr(self, "_outcome") else False
        for ed in self.editors:
            if failed:
                shot = os.environ.get("ZENTREL_E2E_SHOTS")
                if shot:
                    os.makedirs(shot, exist_ok=True)
                    self.display.screenshot(os.path.join(shot, f"{self.id()}.png"))
            ed.stop()
        if not failed:
            shutil.rmtree(self.workdir, ignore_errors=True)

    def editor(self, folder=None, **kwargs):
        """An editor run; runs given their own folder share no files or settings."""
        workdir = os.path.join(self.workdir, folder) if folder else self.workdir
        os.makedirs(workdir, exist_ok=True)
        ed = Editor(self.display, workdir, **kwargs)
        self.editors.append(ed)
        return ed


def main():
    try:
        unittest.main(module="__main__", verbosity=2)
    except unittest.SkipTest as skip:
        print(f"SKIPPED: {skip}")
        raise SystemExit(SKIP_NO_X)
