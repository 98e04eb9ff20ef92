"""Keyboard macros through the real program: keys recorded in a document and played back by
menu, shortcut and toolbar (one undo step per run), the Save Macro and Run Multiple dialogs,
the Customize dialog's Macros tab (menu entries, delete, import), and the bad inputs: a name
that exists, a count of 0, a damaged exchange file."""

import os
import struct

from zentrel_e2e import EditorTestCase, main, wait_until

MACRO_DOT = "data/zentrel-editor/MACRO.DOT"


def typed(text):
    """Key actions typing `text`: each character is its code + 400."""
    return [(1, 0, ord(c) + 400) for c in text]


def macro_block(name, description, actions):
    """One macro block as the macro files hold it: 16-byte name, 100-byte description, the
    action count and actions, then twenty empty command records."""
    out = name.ljust(16).encode("latin-1") + description.ljust(100).encode("latin-1")
    out += struct.pack("<h", len(actions))
    for action in actions:
        out += struct.pack("<hhh", *action)
    out += (struct.pack("<h", 0) + struct.pack("<h", 0) * 10) * 20
    return out


def macro_file(*blocks):
    return struct.pack("<h", len(blocks)) + b"".join(blocks)


class Macros(EditorTestCase):
    def enabled(self, ed, node):
        return node.getState().contains(ed.a11y.pyatspi.STATE_ENABLED)

    def press(self, ed, *keys):
        # A button's mnemonic clicks it after a short animation; the next key waits for it.
        ed.keys(*keys, delay=0.3)

    def test_record_keys_and_play_back_by_menu_shortcut_and_toolbar(self):
        with self.editor(files={"t.txt": b"0\r\n"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            ed.keys("ctrl+End")
            self.assertFalse(ed.menu_item_enabled("Macros", "Run current Macro"))
            ed.click_menu("Macros", "Start Recording")
            ed.type("ab")
            ed.keys("shift+c", "Return")
            # Paused, the keys are not recorded.
            ed.click_menu("Macros", "Pause Recording")
            ed.type("-")
            ed.click_menu("Macros", "Continue Recording")
            ed.type("[+%^]")
            ed.keys("Return")
            ed.click_menu("Macros", "Stop Recording")
            recorded = b"0\r\nabC\r\n-[+%^]\r\n"
            self.assertEqual(ed.save_with_menu("t.txt"), recorded)

            step = b"abC\r\n[+%^]\r\n"
            ed.keys("shift+F7")
            wait_until(lambda: ed.save_with_menu("t.txt") == recorded + step,
                       what="the macro to play by its shortcut")
            ed.click_menu("Macros", "Run current Macro")
            self.assertEqual(ed.save_with_menu("t.txt"), recorded + 2 * step)
            ed.click_button("Run Current Macro")
            self.assertEqual(ed.save_with_menu("t.txt"), recorded + 3 * step)

            # Each run is one undo step, and Redo brings it back; typing after a run is a
            # step of its own.
            ed.keys("ctrl+z")
            self.assertEqual(ed.save_with_menu("t.txt"), recorded + 2 * step)
            ed.keys("ctrl+y")
            self.assertEqual(ed.save_with_menu("t.txt"), recorded + 3 * step)
            ed.type("x")
            self.assertEqual(ed.save_with_menu("t.txt"), recorded + 3 * step + b"x")
            ed.keys("ctrl+z")
            self.assertEqual(ed.save_with_menu("t.txt"), recorded + 3 * step)

    def test_recording_by_toolbar_keeps_the_other_menus_off(self):
        with self.editor(files={"t.txt": b""}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            ed.click_button("Start Recording")
            self.assertFalse(self.enabled(ed, ed.find_one("menu item", "Options")))
            # Menu shortcuts pressed in the document are recorded as keys: Ctrl+A then a
            # typed letter replaces the whole text when played.
            ed.type("one")
            ed.keys("ctrl+a")
            ed.type("two")
            ed.click_button("Stop Recording")
            self.assertTrue(self.enabled(ed, ed.find_one("menu item", "Options")))
            ed.keys("ctrl+End")
            ed.type(" three")
            ed.keys("shift+F7")
            self.assertEqual(ed.save_with_menu("t.txt"), b"two")

    def test_save_macro_and_run_multiple_dialogs(self):
        with self.editor(files={"t.txt": b""}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            self.assertFalse(ed.menu_item_enabled("Macros", "Save Current Macro..."))
            ed.click_menu("Macros", "Start Recording")
            ed.type("xy")
            ed.click_menu("Macros", "Stop Recording")

            # Save Macro by mouse: Ok is enabled once a name is typed.
            ed.click_menu("Macros", "Save Current Macro...")
            dialog = ed.dialog("Save Macro")
            ok = ed.find_one("push button", "Ok", within=dialog)
            self.assertFalse(self.enabled(ed, ok))
            ed.type("twice")
            self.press(ed, "alt+d")
            ed.type("types xy")
            ed.click_button("Ok", within=dialog)
            ed.wait_no_window("Save Macro")
            saved = ed.read(MACRO_DOT)
            self.assertEqual(saved[:2 + 16], b"\x01\x00" + b"twice".ljust(16))
            self.assertEqual(len(saved), 2 + 558 + 6 * 2)

            # The same name again, by keys, in other case and with a space: refused, the
            # dialog stays with what was typed, the file unchanged.
            ed.click_menu("Macros", "Save Current Macro...")
            ed.dialog("Save Macro")
            ed.type("TWICE ")
            ed.keys("Return")
            _, text = ed.message_box()
            self.assertEqual(text, "Macro with name TWICE already exist.")
            ed.keys("Return")
            ed.wait_no_message_box()
            ed.dialog("Save Macro")
            ed.keys("Escape")
            ed.wait_no_window("Save Macro")
            self.assertEqual(ed.read(MACRO_DOT), saved)

            # Run Multiple by its shortcut: the saved macro and the current one are offered,
            # nothing chosen; three runs of "twice".
            ed.keys("ctrl+F7")
            dialog = ed.dialog("Run Multiple")
            (shown, entries), = ed.combo_boxes(dialog)
            self.assertEqual(entries, ["twice", "<Current Macro>"])
            self.press(ed, "alt+r", "Down", "Return")  # the list opens on its first entry
            ed.keys("Tab", "ctrl+a")
            ed.type("3")
            ed.keys("Return")
            ed.wait_no_window("Run Multiple")
            wait_until(lambda: ed.save_with_menu("t.txt") == b"xy" * 4,
                       what="three runs of the saved macro")
            # All three runs are one undo step.
            ed.keys("ctrl+z")
            self.assertEqual(ed.save_with_menu("t.txt"), b"xy")

            # A count of 0: a beep, the dialog stays, nothing runs.
            ed.click_menu("Macros", "Run Multiple...")
            dialog = ed.dialog("Run Multiple")
            self.press(ed, "alt+r", "Down", "Return")
            ed.keys("Tab", "ctrl+a")
            ed.type("0")
            ed.click_button("Ok", within=dialog)
            ed.wait_idle(0.5)
            self.assertEqual(ed.dialogs(), ["Run Multiple"])
            ed.keys("Escape")
            ed.wait_no_window("Run Multiple")
            self.assertEqual(ed.save_with_menu("t.txt"), b"xy")

    def open_customize(self, ed):
        ed.click_button("Macro Dialog")
        return ed.dialog("Customize")

    def list_items(self, ed, dialog):
        """The entries of the dialog's two lists, in their order."""
        lists = []
        for node in ed.a11y.find("list", within=dialog):
            lists.append([item.name for item in ed.a11y.walk(node)
                          if item.getRoleName() == "list item"])
        return lists

    def wait_lists(self, ed, dialog, expected):
        """The two lists as the dialog opened with them (the accessibility tree does not
        follow entries moved later: what the moves did is read from the menu and the file)."""
        wait_until(lambda: self.list_items(ed, dialog)[:2] == expected, timeout=5,
                   what=f"the lists to hold {expected}")

    DOT = macro_file(macro_block("beta", "types b", typed("b")),
                     macro_block("alpha", "types a", typed("a")))
    ON_MENU = {"Macro": {"1": "beta", "2": "alpha"}}

    def exchange_files(self):
        block = macro_block("gamma", "types g", typed("g"))
        empty = macro_block("tagged", "", [])
        return {"t.txt": b"", MACRO_DOT: self.DOT, "good.exm": block,
                # 5000 actions claimed; a file cut inside its records; a value tag of 7
                "huge.exm": block[:116] + struct.pack("<h", 5000) + block[118:],
                "cut.exm": block[:200],
                "tagged.exm": empty[:120] + struct.pack("<h", 7) + empty[122:]}

    def test_macros_tab_puts_saved_macros_on_the_menu(self):
        with self.editor(files={"t.txt": b"", MACRO_DOT: self.DOT}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            dialog = self.open_customize(ed)
            self.wait_lists(ed, dialog, [["alpha", "beta"], []])
            # Both onto the menu, beta first: click, Add, then the next by its mnemonic.
            ed.click_node(ed.find_one("list item", "beta", within=dialog))
            ed.click_button("Add >", within=dialog)
            ed.wait_idle(0.3)
            ed.click_node(ed.find_one("list item", "alpha", within=dialog))
            self.press(ed, "alt+a")
            # Export: a pop-up of the names under the button, then the save dialog; the
            # extension is added to a name typed without one.
            ed.click_button("Export", within=dialog)
            ed.keys("Down", "Down", "Return")  # beta, alpha: the menu's order
            ed.dialog("Save As")
            ed.keys("ctrl+a")
            ed.type(ed.path("out"))
            ed.keys("Return")
            self.assertEqual(ed.wait_file("out.exm") and ed.read("out.exm"),
                             macro_block("alpha", "types a", typed("a")))
            self.assertEqual(len(ed.read("out.exm")), 558 + 6 * 1)
            ed.click_button("Ok", within=dialog)
            ed.wait_no_window("Customize")
            self.assertEqual(ed.read(MACRO_DOT), self.DOT)
            ed.click_menu("Macros", "2 alpha")
            ed.click_menu("Macros", "1 beta")
            self.assertEqual(ed.save_with_menu("t.txt"), b"ab")
            # The menu's names are stored at exit.
            ed.click_menu("File", "Exit")
            ed.wait_exit()
            self.assertEqual((ed.setting("Macro", "1"), ed.setting("Macro", "2"),
                              ed.setting("Macro", "3")), ("beta", "alpha", ""))

    def test_macros_tab_delete_and_import_then_cancel_change_nothing(self):
        with self.editor(files=self.exchange_files(), args=["t.txt"],
                         settings=self.ON_MENU) as ed:
            ed.wait_window("t.txt")
            dialog = self.open_customize(ed)
            self.wait_lists(ed, dialog, [[], ["beta", "alpha"]])
            ed.click_node(ed.find_one("list item", "alpha", within=dialog))
            self.press(ed, "alt+e")  # < Remove
            ed.click_node(ed.find_one("list item", "alpha", within=dialog))
            ed.click_button("Delete", within=dialog)
            _, text = ed.message_box()
            self.assertEqual(text, "Delete macro: alpha?")
            ed.answer("Yes")
            self.import_file(ed, dialog, "good.exm")
            confirm = ed.dialog("Import Macro")
            self.assertIn("Are You sure You want to import Macro", ed.dialog_text(confirm))
            ed.click_button("Ok", within=confirm)
            ed.wait_no_window("Import Macro")
            ed.click_button("Cancel", within=dialog)
            ed.wait_no_window("Customize")
            self.assertEqual(ed.read(MACRO_DOT), self.DOT)
            self.assertIsNone(ed.read_if_there("data/zentrel-editor/MACRO.TMP"))
            ed.click_menu("Macros", "2 alpha")
            self.assertEqual(ed.save_with_menu("t.txt"), b"a")

    def test_damaged_exchange_files_are_refused_and_a_good_one_is_imported(self):
        with self.editor(files=self.exchange_files(), args=["t.txt"],
                         settings=self.ON_MENU) as ed:
            ed.wait_window("t.txt")
            dialog = self.open_customize(ed)
            for name, reason in (("huge.exm", "A macro's number of actions is not 0 to 3000."),
                                 ("cut.exm", "The file ends in the middle of a macro."),
                                 ("tagged.exm", "A command value has an unknown type.")):
                with self.subTest(name=name):
                    self.import_file(ed, dialog, name)
                    _, text = ed.message_box()
                    self.assertTrue(text.startswith("Error opening " + ed.path(name)), text)
                    self.assertIn(reason, text)
                    ed.keys("Return")
                    ed.wait_no_message_box()
                    self.assertNotIn("Import Macro", ed.dialogs())
            self.wait_lists(ed, dialog, [[], ["beta", "alpha"]])
            self.assertEqual(ed.read(MACRO_DOT), self.DOT)

            # Gamma imported under a name of its own: Ok writes it after the saved ones.
            self.import_file(ed, dialog, "good.exm")
            ed.dialog("Import Macro")
            self.press(ed, "alt+a")  # Change: the edit page
            ed.keys("ctrl+a")
            ed.type("delta")
            ed.keys("Return")
            ed.wait_no_window("Import Macro")
            ed.click_button("Ok", within=dialog)
            ed.wait_no_window("Customize")
            self.assertEqual(ed.read(MACRO_DOT), b"\x03\x00" + self.DOT[2:]
                             + macro_block("delta", "types g", typed("g")))

    def test_twelve_macros_on_the_menu_play_and_keep_their_places(self):
        names = [f"m{n}" for n in range(1, 13)]
        dot = macro_file(*(macro_block(name, "", typed(chr(ord("a") + n)))
                           for n, name in enumerate(names)))
        settings = {"Macro": {str(n): name for n, name in enumerate(names, 1)}}
        with self.editor(files={"t.txt": b"", MACRO_DOT: dot}, args=["t.txt"],
                         settings=settings) as ed:
            ed.wait_window("t.txt")
            for entry in ("10 m10", "12 m12", "1 m1"):
                ed.click_menu("Macros", entry)
            self.assertEqual(ed.save_with_menu("t.txt"), b"jla")
            dialog = self.open_customize(ed)
            self.wait_lists(ed, dialog, [[], names])
            ed.click_button("Ok", within=dialog)
            ed.wait_no_window("Customize")
            ed.click_menu("File", "Exit")
            ed.wait_exit()
            self.assertEqual([ed.setting("Macro", str(n)) for n in range(1, 14)],
                             names + [""])

    def import_file(self, ed, dialog, name):
        ed.click_button("Import", within=dialog)
        ed.dialog("Select a file")
        ed.type(ed.path(name))
        ed.keys("Return")


if __name__ == "__main__":
    main()
