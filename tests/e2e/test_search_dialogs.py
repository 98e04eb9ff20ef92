"""Find and Replace driven through their dialogs with the keyboard alone: the shortcut opens
the dialog, Alt with a caption's underlined letter reaches each control, in English and in
Croatian."""

from zentrel_e2e import EditorTestCase, main

CROATIAN = {"General": {"Language": "z98cro"}}


class SearchDialogs(EditorTestCase):
    def press(self, ed, *keys):
        # A button's mnemonic clicks it after a short animation; the next key waits for it.
        ed.keys(*keys, delay=0.3)

    def test_find_with_mnemonics(self):
        with self.editor(files={"t.txt": b"Beta beta\r\nbeta\r\n"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            ed.keys("ctrl+End")
            ed.keys("ctrl+f")
            ed.wait_window("Find")
            ed.type("beta")
            self.press(ed, "alt+m")  # Match Case
            self.press(ed, "alt+u")  # Up
            self.press(ed, "alt+f")  # Find: the last "beta" above the caret
            self.press(ed, "alt+f")  # and the one before it; "Beta" does not match the case
            ed.keys("Escape")
            ed.wait_no_window("Find")
            ed.type("#")
            self.assertEqual(ed.save_with_menu("t.txt"), b"Beta #\r\nbeta\r\n")

    def replace_with_mnemonics(self, keys, settings=None):
        with self.editor(files={"t.txt": b"one beta\r\ntwo bota\r\n"}, args=["t.txt"],
                         settings=settings) as ed:
            ed.wait_window("t.txt")
            ed.keys("ctrl+h")
            ed.wait_window(keys["title"])
            ed.type("b.ta")
            self.press(ed, keys["regexp"])
            self.press(ed, keys["with"])
            ed.type("X")
            self.press(ed, keys["replace"])  # the first press finds "beta"
            self.press(ed, keys["replace"])  # the second replaces it and finds "bota"
            ed.keys("Escape")
            ed.wait_no_window(keys["title"])
            self.assertEqual(ed.save_with_menu("t.txt", keys["save"]), b"one X\r\ntwo bota\r\n")

            # Again with "bota" selected: it is the find text; Replace All takes every match.
            ed.keys("ctrl+h")
            ed.wait_window(keys["title"])
            self.press(ed, keys["with"], "ctrl+a")
            ed.type("Y")
            self.press(ed, keys["all"])
            box, text = ed.message_box()
            self.assertIn("\"bota\"", text)
            ed.keys("Return")
            ed.wait_idle(0.3)
            ed.keys("Escape")
            ed.wait_no_window(keys["title"])
            self.assertEqual(ed.save_with_menu("t.txt", keys["save"]), b"one X\r\ntwo Y\r\n")

    def test_replace_with_mnemonics(self):
        self.replace_with_mnemonics({"title": "Replace", "regexp": "alt+g", "with": "alt+e",
                                     "replace": "alt+r", "all": "alt+a",
                                     "save": ("File", "Save")})

    def test_replace_with_croatian_mnemonics(self):
        self.replace_with_mnemonics({"title": "Zamijeni", "regexp": "alt+r", "with": "alt+s",
                                     "replace": "alt+z", "all": "alt+e",
                                     "save": ("Datoteka", "Spremi")}, CROATIAN)


if __name__ == "__main__":
    main()
