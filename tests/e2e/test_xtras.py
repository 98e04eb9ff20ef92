"""XTras through the real program: the sample XTra run from the XTras menu by keys and by
mouse (the selection upper-cased, a word count in a new document, rows in the results pane),
the XTra Manager by keys and by mouse (Ok stores the active list, Cancel changes nothing), and
broken XTras reported with a message while the document stays as it was."""

import os

from zentrel_e2e import BINARY, EditorTestCase, main

BUILD = os.path.dirname(os.path.dirname(BINARY)) if BINARY else ""
SHOTS = os.environ.get("ZENTREL_XTRA_SHOTS")
XTRA = "data/zentrel-editor/xtra/"


def built(path):
    with open(os.path.join(BUILD, path), "rb") as f:
        return f.read()


def xtras(*names):
    """The built XTras, by file name, as files of the program folder's xtra folder."""
    where = {"casetools.xtr": "xtra/casetools.xtr"}
    return {XTRA + n: built(where.get(n, "test-xtra/" + n)) for n in names}


def shot(ed, name):
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        ed.wait_idle(0.3)
        ed.display.screenshot(os.path.join(SHOTS, name + ".png"))


class Xtras(EditorTestCase):
    def test_sample_xtra_by_keys_and_by_mouse(self):
        files = {"t.txt": b"hello world\r\nTODO one\r\nlast\r\n", **xtras("casetools.xtr")}
        settings = {"Xtras": {"Enabled": "casetools.xtr"}}
        with self.editor(files=files, settings=settings, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            # By keys: the XTras menu, its first submenu, "&Upper case selection".
            ed.keys("ctrl+Home", *["shift+Right"] * 5)
            ed.keys("alt+x", "Right", delay=0.3)
            shot(ed, "xtras-menu")
            ed.keys("u")
            ed.wait_idle(0.3)
            self.assertEqual(ed.save_with_menu("t.txt"), b"HELLO world\r\nTODO one\r\nlast\r\n")
            # The XTra selected the range it gave back: typing replaces it.
            ed.type("Bye")
            self.assertEqual(ed.save_with_menu("t.txt"), b"Bye world\r\nTODO one\r\nlast\r\n")

            # By mouse: "world" upper-cased.
            ed.keys("ctrl+Home", *["ctrl+Right"] * 1, *["shift+Right"] * 5)
            ed.click_menu("XTras", "Case Tools", "Upper case selection")
            ed.wait_idle(0.3)
            self.assertEqual(ed.save_with_menu("t.txt"), b"Bye WORLD\r\nTODO one\r\nlast\r\n")

    def test_sample_xtra_fills_the_results_and_makes_a_document(self):
        files = {"t.txt": b"Bye WORLD\r\nTODO one\r\nlast\r\n", **xtras("casetools.xtr")}
        settings = {"Xtras": {"Enabled": "casetools.xtr"}}
        with self.editor(files=files, settings=settings, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            # The lines holding TODO, listed in the results pane through the automation
            # interface; nothing else changes.
            ed.click_menu("XTras", "Case Tools", "List TODO lines in the results")
            ed.wait_idle(0.3)
            cells = ed.table_cells()
            self.assertIn("TODO one", cells)
            self.assertIn("2", cells)
            shot(ed, "xtras-results")

            # A word count in a new document (flags 4 + 1), focused: Save As names it.
            ed.click_menu("XTras", "Case Tools", "Count words into a new document")
            ed.wait_window("Document:3")
            ed.keys("ctrl+s")
            dialog = ed.dialog("Save As")
            ed.type(ed.path("count.txt"))
            ed.keys("Return")
            ed.wait_file("count.txt", lambda b: b == b"Words: 5\r\n")
            self.assertEqual(ed.read("t.txt"), b"Bye WORLD\r\nTODO one\r\nlast\r\n")

    def test_manager_by_mouse_and_by_keys(self):
        files = {"t.txt": b"abc\r\n", **xtras("casetools.xtr", "probe.xtr"),
                 XTRA + "junk.xtr": b"not a library\n"}
        toolbar = {"Toolbar": {"Buttons": "sep1,;New,1;XTra Manager,41;"}}
        with self.editor(files=files, settings=toolbar, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            # No active XTra: the menu holds only the Manager.
            ed.click_menu("XTras", "XTra Manager...")
            dialog = ed.dialog("XTra Manager")
            ed.click_node(ed.find_one("list item", "Case Tools", within=dialog))
            self.assertIn("Version: 1.0", ed.dialog_text(dialog))
            shot(ed, "xtra-manager")
            ed.click_node(ed.find_one("check box", "Active", within=dialog))
            # The junk file is listed by its name and said to be no XTra.
            ed.click_node(ed.find_one("list item", "junk.xtr", within=dialog))
            self.assertIn("Not an XTra: not a shared library", ed.dialog_text(dialog))
            ed.click_button("Ok", within=dialog)
            ed.wait_no_window("XTra Manager")
            ed.wait_idle(0.3)
            self.assertEqual(ed.setting("Xtras", "Enabled"), "casetools.xtr")
            # Ok registered the active XTra's class in the program's own registry.
            self.assertEqual(ed.read("data/zentrel-editor/xtras.registry"),
                             b"CaseTools.clsMain=casetools.xtr\n")
            ed.keys("ctrl+Home", "shift+End")
            ed.click_menu("XTras", "Case Tools", "Upper case selection")
            ed.wait_idle(0.3)
            self.assertEqual(ed.save_with_menu("t.txt"), b"ABC\r\n")

            # By keys: the Manager (Alt+X, M), the Probe line (the second) made active with
            # Alt+A, Ok with Enter: both stored in alphabetical order, joined by "/".
            ed.keys("alt+x", "m", delay=0.3)
            dialog = ed.dialog("XTra Manager")
            ed.keys("Down", "Down", "alt+a", delay=0.3)
            ed.keys("Return")
            ed.wait_no_window("XTra Manager")
            ed.wait_idle(0.3)
            self.assertEqual(ed.setting("Xtras", "Enabled"), "casetools.xtr/probe.xtr")
            # Its submenu is there, after the first one.
            self.assertTrue(ed.menu_item_enabled("XTras", "Probe", "Third"))

            # Cancel (Esc) changes nothing, after a line was turned off by double-click; the
            # toolbar's button opens the Manager too.
            ed.click_node(ed.toolbar_button("XTra Manager"))
            dialog = ed.dialog("XTra Manager")
            ed.double_click_node(ed.find_one("list item", "Case Tools", within=dialog))
            ed.keys("Escape")
            ed.wait_no_window("XTra Manager")
            self.assertEqual(ed.setting("Xtras", "Enabled"), "casetools.xtr/probe.xtr")

    def test_broken_xtra_is_reported_and_changes_nothing(self):
        files = {"t.txt": b"keep me\r\n", **xtras("unresolved.xtr", "nocreate.xtr")}
        settings = {"Xtras": {"Enabled": "unresolved.xtr/nocreate.xtr/missing.xtr"}}
        with self.editor(files=files, settings=settings, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            ed.keys("ctrl+Home", "shift+End")
            # A library that cannot be loaded: the loader's own reason, then the file.
            ed.click_menu("XTras", "Unresolved", "Run")
            box, text = ed.message_box()
            self.assertIn("zentrelNoSuchFunction", text)
            self.assertIn("Can't start XTra: unresolved.xtr", text)
            shot(ed, "xtra-broken")
            ed.keys("Return")
            ed.wait_no_message_box()
            # A library without the creation call, by keys: XTras, the first submenu (the
            # submenus follow the files' alphabetical order).
            ed.keys("alt+x", "Right", "r", delay=0.3)
            box, text = ed.message_box()
            self.assertIn("Can't start XTra: nocreate.xtr", text)
            ed.keys("Return")
            ed.wait_no_message_box()
            # Still running, the document as it was and unmodified.
            ed.type("X")
            self.assertEqual(ed.save_with_menu("t.txt"), b"X\r\n")

    def test_manager_in_croatian(self):
        files = {**xtras("casetools.xtr")}
        settings = {"General": {"Language": "z98cro"}, "Xtras": {"Enabled": "casetools.xtr"}}
        with self.editor(files=files, settings=settings) as ed:
            ed.wait_window("Dokument:1")
            ed.keys("alt+x", delay=0.3)
            ed.keys("u", delay=0.3)  # &Upravitelj XTra dodataka...
            dialog = ed.dialog("Upravitelj XTra dodataka")
            ed.click_node(ed.find_one("list item", "Case Tools", within=dialog))
            text = ed.dialog_text(dialog)
            self.assertIn("Inačica: 1.0", text)
            self.assertIn("Dostupni XTra dodaci", text)
            shot(ed, "xtra-manager-croatian")
            ed.keys("Escape")
            ed.wait_no_window("Upravitelj XTra dodataka")


if __name__ == "__main__":
    main()
