"""The Preferences dialog's Associations page, and the one-page forms that File › Print Setup
and the spell check's Options open, through the real program: refused extensions with their
messages and nothing written, an added extension written on Ok and handed to the desktop, a
removal cancelled, a desktop without xdg-mime told once after Ok, the margins and the printer
setup of Print Setup, and the spelling form's disabled dictionary list."""

import os

from zentrel_e2e import EditorTestCase, main, wait_until

SHOTS = os.environ.get("ZENTREL_PREFS_SHOTS")
CROATIAN = {"General": {"Language": "z98cro"}}
WITH_TXT = {"Associations": {"1": "txt,Text"}}


class PreferencesPages(EditorTestCase):
    def list_entries(self, ed, dialog):
        """The Associations list: its entries are "extension<TAB>description"."""
        return [n.name for n in ed.a11y.find("list item", within=dialog) if "\t" in n.name]

    def list_entry(self, ed, dialog, entry):
        return wait_until(lambda: next((n for n in ed.a11y.find("list item", within=dialog)
                                        if n.name == entry), None), what=f"entry {entry!r}")

    def refused(self, ed, text):
        box, message = ed.message_box()
        self.assertEqual(message, text)
        ed.keys("Return")
        ed.wait_no_message_box()

    def test_associations_by_keys_refuse_bad_and_listed_extensions(self):
        with self.editor(settings=WITH_TXT) as ed:
            ed.wait_window("Document:1")
            before = ed.settings_bytes()
            ed.keys("ctrl+j")
            dialog = ed.dialog("Preferences")
            ed.keys(*["ctrl+Tab"] * 6, delay=0.1)  # the seventh tab
            ed.find_one("page tab", "Associations", within=dialog)
            ed.keys("alt+n")
            ed.type("html")
            ed.keys("alt+a")
            self.refused(ed, "Extension must be up to three characters excluding spaces and "
                             "'?.*'")
            ed.keys("alt+n", "ctrl+a")
            ed.type("TXT")
            ed.keys("alt+a")
            self.refused(ed, "Extension already exist.")
            self.assertEqual(self.list_entries(ed, dialog), ["txt\tText"])
            # Add with an empty description: the extension in capitals and " file".
            ed.keys("alt+n", "ctrl+a")
            ed.type("log")
            ed.keys("alt+a")
            wait_until(lambda: self.list_entries(ed, dialog) == ["log\tLOG file", "txt\tText"],
                       what="the added entry")
            ed.shot_into(SHOTS, "preferences-associations")
            # Esc: nothing of it is kept.
            ed.keys("Escape")
            ed.wait_no_window("Preferences")
            ed.wait_idle(0.3)
            self.assertEqual(ed.settings_bytes(), before)
            self.assertFalse(os.path.exists(os.path.join(ed.config, "mimeapps.list")))

    def test_associations_by_mouse_add_log_and_ok_writes_it(self):
        with self.editor(settings=WITH_TXT) as ed:
            ed.wait_window("Document:1")
            ed.click_menu("Options", "Preferences...")
            dialog = ed.dialog("Preferences")
            ed.click_node(ed.find_one("page tab", "Associations", within=dialog))
            add = ed.find_one("push button", "Add", within=dialog)
            self.assertFalse(ed.enabled(add))
            ed.click_node(ed.a11y.find("text", within=dialog)[0])  # the New extension box
            ed.type("log")
            wait_until(lambda: ed.enabled(add), what="Add to be enabled")
            ed.click_node(add)
            wait_until(lambda: "log\tLOG file" in self.list_entries(ed, dialog),
                       what="the added entry")
            ed.click_button("Ok", within=dialog)
            ed.wait_no_window("Preferences")
            wait_until(lambda: ed.setting("Associations", "1") == "log,LOG file",
                       what="the list written")
            self.assertEqual(ed.setting("Associations", "2"), "txt,Text")
            # The desktop opens both with the editor now.
            desktop = os.path.join(ed.data, "applications", "zentrel-editor.desktop")
            self.assertTrue(os.path.exists(desktop))
            with open(os.path.join(ed.config, "mimeapps.list")) as f:
                defaults = f.read()
            self.assertIn("text/plain=zentrel-editor.desktop", defaults)
            self.assertEqual(ed.dialogs(), [])

    def test_remove_then_cancel_changes_no_setting(self):
        with self.editor(settings={"Associations": {"1": "txt,Text", "2": "ini,Settings"}}) as ed:
            ed.wait_window("Document:1")
            before = ed.settings_bytes()
            ed.click_menu("Options", "Preferences...")
            dialog = ed.dialog("Preferences")
            ed.click_node(ed.find_one("page tab", "Associations", within=dialog))
            ed.click_node(self.list_entry(ed, dialog, "txt\tText"))
            ed.click_button("Remove", within=dialog)
            wait_until(lambda: self.list_entries(ed, dialog) == ["ini\tSettings"],
                       what="the entry removed")
            ed.click_button("Cancel", within=dialog)
            ed.wait_no_window("Preferences")
            ed.wait_idle(0.3)
            self.assertEqual(ed.settings_bytes(), before)
            self.assertFalse(os.path.exists(os.path.join(ed.config, "mimeapps.list")))

    def test_without_xdg_mime_the_list_is_saved_and_the_user_told(self):
        with self.editor(settings=WITH_TXT, env={"PATH": "/nonexistent"}) as ed:
            ed.wait_window("Document:1")
            ed.keys("ctrl+j")
            dialog = ed.dialog("Preferences")
            ed.click_node(ed.find_one("page tab", "Associations", within=dialog))
            ed.click_node(self.list_entry(ed, dialog, "txt\tText"))
            ed.keys("alt+r")  # Remove
            ed.keys("alt+o")  # Ok
            box, message = ed.message_box()
            self.assertEqual(message, "The desktop's xdg-mime program was not found; "
                                      "install xdg-utils.")
            ed.answer("Ok", box)
            ed.wait_no_message_box()
            ed.wait_no_window("Preferences")
            self.assertIsNone(ed.setting("Associations", "1"))
            self.assertEqual(ed.dialogs(), [])

    def test_file_associations_dialog_takes_the_same_rule(self):
        with self.editor(settings=WITH_TXT) as ed:
            ed.wait_window("Document:1")
            ed.click_menu("Options", "File Associations...")
            dialog = ed.dialog("File Associations")
            ed.keys("alt+e")
            ed.type("html")
            ed.click_button("Add", within=dialog)
            self.refused(ed, "Extension must be up to three characters excluding spaces and "
                             "'?.*'")
            ed.keys("alt+e", "ctrl+a")
            ed.type("TXT")
            ed.keys("Return")  # Add is the default button
            self.refused(ed, "Extension already exist.")
            ed.click_button("Close", within=dialog)
            ed.wait_no_window("File Associations")
            self.assertEqual(ed.setting("Associations", "1"), "txt,Text")
            self.assertIsNone(ed.setting("Associations", "2"))

    def test_spelling_page_dictionary_button_opens_the_user_dictionary(self):
        with self.editor(files={"data/zentrel-editor/spell/custom.dic": b"zzq\r\n"}) as ed:
            ed.wait_window("Document:1")
            ed.keys("ctrl+j")
            dialog = ed.dialog("Preferences")
            ed.click_node(ed.find_one("page tab", "Spelling", within=dialog))
            language = ed.a11y.find("combo box", within=dialog)
            self.assertTrue(any(ed.enabled(box) for box in language))
            ed.click_button("Dictionary", within=dialog)
            words = ed.dialog("Dictionary")
            wait_until(lambda: any(n.name == "zzq" for n in ed.a11y.find("list item",
                                                                          within=words)),
                       what="the user dictionary's word")
            ed.keys("Escape")
            ed.wait_no_window("Dictionary")
            dialog = ed.dialog("Preferences")
            ed.click_button("Cancel", within=dialog)
            ed.wait_no_window("Preferences")

    def check_print_setup(self, keys, settings=None):
        with self.editor(settings=settings) as ed:
            ed.wait_window(keys["document"])
            ed.keys(*keys["open"], delay=0.2)
            dialog = ed.dialog(keys["title"])
            self.assertEqual([n.name for n in ed.a11y.find("page tab", within=dialog)],
                             [keys["tab"]])
            ed.shot_into(SHOTS, "print-setup" + keys["shot"])
            # "&Printer..." opens the printer setup; its Cancel changes nothing.
            before = ed.settings_bytes()
            ed.click_button(keys["printer"], within=dialog)
            setup = ed.dialog(keys["page setup"])
            ed.shot_into(SHOTS, "print-setup-printer" + keys["shot"])
            ed.keys("Escape")
            ed.wait_no_window(keys["page setup"])
            dialog = ed.dialog(keys["title"])
            self.assertEqual(ed.settings_bytes(), before)
            # A margin of 5 inches is written as 1.
            ed.keys(keys["left"], "ctrl+a")
            ed.type("5")
            ed.keys(keys["right"], "ctrl+a")
            ed.type("0.5")
            ed.click_button(keys["ok"], within=dialog)
            ed.wait_no_window(keys["title"])
            wait_until(lambda: ed.setting("Print", "Margins") == "1/0.5/1/1", what="margins")
            del setup

    def test_print_setup_is_the_printing_page_alone(self):
        self.check_print_setup({"document": "Document:1", "open": ("alt+f", "u"),
                                "title": "Preferences", "tab": "Printing",
                                "printer": "Printer...", "page setup": "Page Setup",
                                "left": "alt+l", "right": "alt+r", "ok": "Ok", "shot": ""})

    def test_print_setup_in_croatian(self):
        self.check_print_setup({"document": "Dokument:1", "open": ("alt+d", "t"),
                                "title": "Postavke", "tab": "Ispis",
                                "printer": "Pisač...", "page setup": "Page Setup",
                                "left": "alt+l", "right": "alt+d", "ok": "U redu",
                                "shot": "-croatian"}, CROATIAN)

    def test_print_setup_does_nothing_while_a_macro_records(self):
        with self.editor() as ed:
            ed.wait_window("Document:1")
            ed.click_menu("Macros", "Start Recording")
            ed.wait_idle(0.3)
            ed.click_menu("File", "Print Setup...")
            ed.wait_idle(0.5)
            self.assertEqual(ed.dialogs(), [])

    def test_spell_check_options_by_mouse(self):
        with self.editor(files={"t.txt": b"teh TEH zzq\r\n"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            ed.keys("alt+t", "s")  # Tools › Spell Check
            spell = ed.dialog("Misspelled Word")
            ed.click_button("Options", within=spell)
            dialog = ed.dialog("Preferences")
            self.assertEqual([n.name for n in ed.a11y.find("page tab", within=dialog)],
                             ["Spelling"])
            # The dictionary is chosen in the full dialog only.
            language = ed.a11y.find("combo box", within=dialog)
            self.assertEqual(len(language), 1)
            self.assertFalse(ed.enabled(language[0]))
            ed.shot_into(SHOTS, "spelling-options")
            ed.click_node(ed.find_one("check box", "Full Caps", within=dialog))
            # The user dictionary gets "zzq" through the page's Dictionary button.
            ed.click_button("Dictionary", within=dialog)
            words = ed.dialog("Dictionary")
            ed.type("zzq")
            ed.click_button("Add", within=words)
            ed.click_button("Ok", within=words)
            ed.wait_no_window("Dictionary")
            dialog = ed.dialog("Preferences")
            ed.click_button("Ok", within=dialog)
            ed.wait_no_window("Preferences")
            self.assertEqual(ed.setting("Spell", "IgnoreFullCaps"), "0")
            # The running check asks about the word in capitals now, and passes "zzq".
            asked = lambda: ed.a11y.find("text", within=spell)[0].queryText().getText(0, -1)
            ed.click_button("Ignore", within=spell)
            wait_until(lambda: asked() == "TEH", what="TEH asked about")
            ed.click_button("Ignore", within=spell)
            _, message = ed.message_box()
            self.assertEqual(message, "Spell Check complete.")
            ed.keys("Return")
            ed.wait_no_message_box()
            self.assertIn(b"zzq\r\n", ed.read("data/zentrel-editor/spell/custom.dic"))


if __name__ == "__main__":
    main()
