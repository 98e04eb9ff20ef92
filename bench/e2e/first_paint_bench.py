#!/usr/bin/env python3
"""The program as a user gets it: the real binary started under Xvfb (with openbox) on a large
file, timed until its window shows the file's name, until text is drawn, and until the process
is idle (its CPU time stops growing), with its memory then; for a long single line also the CPU
time of each key typed at its end. Anchors in the same run: a bare QsciScintilla window and,
where installed, SciTE. Medians of several runs, printed as ratios to the anchor.

    python3 bench/e2e/first_paint_bench.py --build build [--runs 5] [--sizes 100] [--line 10]

Needs Xvfb, openbox, xdotool, xwininfo and ImageMagick's import (bench/e2e/setup.sh installs them and
SciTE, which is used for comparison only).
"""
import argparse
import ctypes
import ctypes.util
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

WORDS_ANSI = [b"lorem", b"ipsum", b"dolor", b"sit", b"amet", b"\xe8erven\xfd", b"text",
              b"\x9elu\x9dou\xe8k\xfd", b"editor", b"k\xf9\xf2", b"okno", b"soubor"]
WORDS_UTF8 = [w.decode("cp1250").encode("utf-8") for w in WORDS_ANSI]


def generate(path, size, utf8, crlf, single_line=False):
    """Seeded word lines of 40 to 100 characters (or one line), written in 4 MB pieces."""
    words = WORDS_UTF8 if utf8 else WORDS_ANSI
    end = b"\r\n" if crlf else b"\n"
    seed = 4242
    written = 0
    with open(path, "wb") as f:
        piece = bytearray()
        line = 0
        target = 40 + seed % 60
        while written + len(piece) < size:
            seed = (seed * 1103515245 + 12345) & 0xFFFFFFFF
            w = words[(seed >> 16) % len(words)]
            piece += w + b" "
            line += len(w) + 1
            if not single_line and line >= target:
                piece += end
                line = 0
                target = 40 + (seed >> 8) % 60
            if len(piece) >= 4 << 20:
                f.write(piece)
                written += len(piece)
                piece = bytearray()
        f.write(piece)


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class ScreenSampler:
    """Reads a rectangle of the screen straight from the X server (a few ms), so that the time
    a text is drawn is seen within a few ms rather than within the time ImageMagick's import
    takes to start. Without libX11, import is used."""

    def __init__(self, name):
        path = ctypes.util.find_library("X11")
        self.x = ctypes.CDLL(path) if path else None
        self.display = None
        if not self.x:
            return
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XTranslateCoordinates.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
            ctypes.POINTER(ctypes.c_ulong)]
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self.ignore_errors = handler_type(lambda display, event: 0)
        self.x.XSetErrorHandler(self.ignore_errors)
        self.display = self.x.XOpenDisplay(name.encode())
        self.root = self.x.XDefaultRootWindow(self.display) if self.display else 0

    def origin(self, window):
        """The window's top left corner on the screen."""
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.x.XTranslateCoordinates(self.display, int(window), self.root, 0, 0,
                                     ctypes.byref(x), ctypes.byref(y), ctypes.byref(child))
        return x.value, y.value

    def drawn(self, x, y, w, h):
        """True when the rectangle shows glyphs on a light background (see text_drawn)."""
        image = self.x.XGetImage(self.display, self.root, x, y, w, h, 0xFFFFFFFF, 2)
        if not image:
            return False
        try:
            if image.contents.bits_per_pixel != 32:
                return False
            data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * h)
        finally:
            self.x.XFree(image.contents.data)
            self.x.XFree(image)
        green = data[1::4]
        return min(green) < 0.3 * 255 and sum(green) > 0.6 * 255 * len(green)


class Display:
    def __init__(self, number):
        os.environ.pop("QT_QPA_PLATFORM", None)
        self.env = dict(os.environ, DISPLAY=":%d" % number)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.xvfb = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"], stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        self.sampler = ScreenSampler(":%d" % number)

    def close(self):
        for p in (self.wm, self.xvfb):
            p.terminate()
            p.wait()

    def window_with_title(self, title):
        r = subprocess.run(["xdotool", "search", "--name", title], env=self.env,
                           capture_output=True, text=True)
        return r.stdout.split()[0] if r.returncode == 0 and r.stdout.strip() else None

    def window_origin(self, window):
        """The window's top left corner on the screen (after the window manager framed it)."""
        if self.sampler.display:
            return self.sampler.origin(window)
        r = subprocess.run(["xwininfo", "-id", window], env=self.env, capture_output=True,
                           text=True)
        values = {}
        for line in r.stdout.splitlines():
            if ":" in line:
                key, value = line.split(":", 1)
                values[key.strip()] = value.strip()
        return (int(values.get("Absolute upper-left X", 0)),
                int(values.get("Absolute upper-left Y", 0)))

    def text_drawn(self, x, y, w, h):
        """True when a screen rectangle shows glyphs on a light background: some black pixels,
        mostly light ones (a window not painted yet is all black)."""
        if self.sampler.display:
            return self.sampler.drawn(x, y, w, h)
        r = subprocess.run(["import", "-silent", "-window", "root", "-crop",
                            "%dx%d+%d+%d" % (w, h, x, y), "-colorspace", "Gray",
                            "-format", "%[fx:minima] %[fx:mean]", "info:"],
                           env=self.env, capture_output=True, text=True)
        try:
            darkest, mean = (float(v) for v in r.stdout.split())
        except ValueError:
            return False
        return darkest < 0.3 and mean > 0.6


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def rss_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return -1


def wait_idle(pid, since, quiet=1.0, timeout=120):
    """The first moment after which the process used under 15 % of a core for `quiet` s (a
    blinking caret on a long line costs the anchors 5 to 12 %)."""
    samples = []
    while time.time() - since < timeout:
        samples.append((time.time(), cpu_seconds(pid)))
        old = [s for s in samples if s[0] <= samples[-1][0] - quiet]
        if old and samples[-1][1] - old[-1][1] < 0.15 * quiet:
            return old[-1][0]
        time.sleep(0.1)
    return None


# Where each program shows its text inside its window: a strip of the first lines.
TEXT_AREA = {"zentrel": (40, 115, 400, 120), "bare": (20, 0, 400, 120),
             "scite": (40, 60, 400, 120)}


def command(program, build, path, home):
    if program == "zentrel":
        return [os.path.join(build, "src", "zentrel"), path]
    if program == "bare":
        return [os.path.join(build, "bench", "e2e", "bare_editor"), path]
    return ["scite", path]


def run_once(display, program, build, path, typing=0):
    home = tempfile.mkdtemp(prefix="zentrel-bench-")
    env = dict(display.env, HOME=home, XDG_CONFIG_HOME=home + "/config",
               XDG_DATA_HOME=home + "/data", XDG_RUNTIME_DIR=home)
    os.chmod(home, 0o700)
    name = os.path.basename(path)
    start = time.time()
    proc = subprocess.Popen(command(program, build, path, home), env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    result = {}
    try:
        x, y, w, h = TEXT_AREA[program]
        window = None
        # The editor's documents are windows inside its main window: its title is its own.
        title = "Zentrel Editor" if program == "zentrel" else name
        while time.time() - start < 600 and proc.poll() is None:
            if window is None:
                window = display.window_with_title(title)
                if window:
                    result["title"] = time.time() - start
            if window:
                left, top = display.window_origin(window)
            if window and display.text_drawn(left + x, top + y, w, h):
                result["drawn"] = time.time() - start
                break
            time.sleep(0.005 if window and display.sampler.display else 0.05)
        idle = wait_idle(proc.pid, start)
        if idle:
            result["idle"] = idle - start
        result["rss"] = rss_mb(proc.pid)
        if typing and window:
            # Without --sync: it can wait for ever for a desktop property openbox leaves out.
            subprocess.run(["xdotool", "windowactivate", window], env=env, timeout=10)
            time.sleep(0.5)
            subprocess.run(["xdotool", "key", "ctrl+End"], env=env, timeout=10)
            wait_idle(proc.pid, time.time(), quiet=0.5, timeout=30)
            # What the process spends meanwhile (a blinking caret) is taken off the keys.
            idle_from, idle_cpu = time.time(), cpu_seconds(proc.pid)
            time.sleep(2)
            rate = (cpu_seconds(proc.pid) - idle_cpu) / (time.time() - idle_from)
            before, typed = cpu_seconds(proc.pid), time.time()
            subprocess.run(["xdotool", "type", "--delay", "150", "x" * typing], env=env,
                           timeout=60)
            wait_idle(proc.pid, typed, quiet=0.5, timeout=30)
            spent = cpu_seconds(proc.pid) - before - rate * (time.time() - typed)
            result["key"] = max(spent, 0.0) / typing
    finally:
        proc.kill()
        proc.wait()
        shutil.rmtree(home, ignore_errors=True)
    return result


def median(results, key):
    values = [r[key] for r in results if key in r]
    return statistics.median(values) if values else float("nan")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--sizes", default="100", help="megabytes, comma-separated")
    parser.add_argument("--kinds", default="ansi-lf,ansi-crlf,utf8-lf,utf8-crlf")
    parser.add_argument("--line", type=float, default=10, help="single-line file, megabytes")
    parser.add_argument("--display", type=int, default=97)
    args = parser.parse_args()
    programs = ["zentrel", "bare"] + (["scite"] if shutil.which("scite") else [])
    folder = tempfile.mkdtemp(prefix="zentrel-e2e-files-")
    display = Display(args.display)
    cases = []
    for size in [float(s) for s in args.sizes.split(",") if s and float(s) > 0]:
        for kind in args.kinds.split(","):
            cases.append(("%s-%gMB.txt" % (kind, size), size, kind, False))
    if args.line > 0:
        cases.append(("line-%gMB.txt" % args.line, args.line, "ansi-lf", True))
    try:
        print("programs: %s; medians of %d runs; times in s from the start of the process"
              % (", ".join(programs), args.runs))
        print("%-22s %-8s %7s %7s %7s %8s %9s  %s" % ("file", "program", "title", "drawn", "idle",
                                                     "RSS MB", "key ms", "ratios"))
        for name, size, kind, single in cases:
            path = os.path.join(folder, name)
            generate(path, int(size * 1e6), kind.startswith("utf8"), kind.endswith("crlf"),
                     single)
            file_mb = os.path.getsize(path) / 1048576.0
            # The programs take turns, so that each run of one meets the machine as the runs of
            # the others around it do.
            results = {program: [] for program in programs}
            for _ in range(args.runs):
                for program in programs:
                    results[program].append(
                        run_once(display, program, args.build, path, 5 if single else 0))
            medians = {program: {k: median(results[program], k)
                                 for k in ("title", "drawn", "idle", "rss", "key")}
                       for program in programs}
            anchor = "scite" if "scite" in medians else "bare"
            for program in programs:
                m = medians[program]
                a = medians[anchor]
                ratios = ""
                if program == "zentrel":
                    ratios = ("drawn/%s title %.2f, drawn/bare drawn %.2f, idle-drawn %.2f s, "
                              "RSS/file %.2f" % (anchor, m["drawn"] / a["title"],
                                                 m["drawn"] / medians["bare"]["drawn"],
                                                 m["idle"] - m["drawn"], m["rss"] / file_mb))
                    if single:
                        ratios += ", key/%s key %.2f" % (anchor, m["key"] / a["key"])
                print("%-22s %-8s %7.2f %7.2f %7.2f %8.0f %9.1f  %s"
                      % (name, program, m["title"], m["drawn"], m["idle"], m["rss"],
                         m["key"] * 1000 if single else float("nan"), ratios))
                sys.stdout.flush()
            os.remove(path)
    finally:
        display.close()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
