"""Options › Customize's Macros and User Help tabs through the real program: a saved macro
taken off the Macros menu (Ok) and kept there (Esc), help files added through the file dialog
(a missing one refused), renamed and listed on Help › User Help, two of one name keeping their
own files, New stopping at ten, the close box after edits in every tab changing no setting and
no file, and the last entry deleted in Croatian turning the submenu off."""

import os
import re

from test_macros import macro_block, macro_file, typed
from zentrel_e2e import EditorTestCase, main, wait_until

SHOTS = os.environ.get("ZENTREL_CUSTOMIZE_SHOTS")
MACRO_DOT = "data/zentrel-editor/MACRO.DOT"
MACRO_TMP = "data/zentrel-editor/MACRO.TMP"
DOT = macro_file(macro_block("beta", "types b", typed("b")),
                 macro_block("alpha", "types a", typed("a")))
ON_MENU = {"Macro": {"1": "beta", "2": "alpha"}}
TABS = ["Macros", "Utilities", "User Help", "Function keys", "Favorites", "Toolbar"]


def page(title):
    return f"<html><head><title>{title}</title></head><body>{title}</body></html>".encode()


class CustomizeTabs(EditorTestCase):
    def tabs(self, ed, dialog):
        return [n.name for n in ed.a11y.find("page tab", within=dialog)]

    def choose_file(self, ed, path):
        ed.wait_window("Select a file")
        ed.keys("ctrl+a")
        ed.type(path)
        ed.keys("Return")
        ed.wait_no_window("Select a file")

    def test_macros_tab_takes_a_saved_macro_off_the_menu_and_cancel_or_esc_keep_it(self):
        with self.editor(files={"t.txt": b"", MACRO_DOT: DOT}, args=["t.txt"],
                         settings=ON_MENU) as ed:
            ed.wait_window("t.txt")
            ed.click_menu("Options", "Customize...")
            dialog = ed.dialog("Customize")
            self.assertEqual(self.tabs(ed, dialog), TABS)
            # The Macros tab is first and shown.
            ed.find_one("list item", "alpha", within=dialog)
            ed.shot_into(SHOTS, "customize-macros")
            ed.click_node(ed.find_one("list item", "alpha", within=dialog))
            ed.click_button("< Remove", within=dialog)
            ed.click_button("Cancel", within=dialog)
            ed.wait_no_window("Customize")
            self.assertEqual(ed.read(MACRO_DOT), DOT)
            self.assertIsNone(ed.read_if_there(MACRO_TMP))
            self.assertIn("2 alpha", ed.menu_items("Macros"))

            # By keys: Options › Customize, the on-menu list's last entry removed; Esc keeps
            # it, Ok takes it off.
            for close in ("Escape", "alt+o"):
                ed.keys("alt+o", "c")
                ed.dialog("Customize")
                ed.keys("alt+s", "End", "alt+e", delay=0.3)
                ed.keys(close)
                ed.wait_no_window("Customize")
                if close == "Escape":
                    self.assertEqual(ed.read(MACRO_DOT), DOT)
                    self.assertIn("2 alpha", ed.menu_items("Macros"))
            self.assertIsNone(ed.read_if_there(MACRO_TMP))
            items = ed.menu_items("Macros")
            self.assertIn("1 beta", items)
            self.assertFalse([i for i in items if i.endswith(" alpha")])
            ed.click_menu("Macros", "1 beta")
            self.assertEqual(ed.save_with_menu("t.txt"), b"b")
            ed.click_menu("File", "Exit")
            ed.wait_exit()
            self.assertEqual((ed.setting("Macro", "1"), ed.setting("Macro", "2")), ("beta", ""))

    def test_user_help_new_rename_and_ok_fill_the_help_menu(self):
        files = {"a/guide.html": page("Guide A"), "b/guide.html": page("Guide B"),
                 "c/Intro.First.html": page("Intro page")}
        first = os.path.join(self.workdir, "a", "guide.html")
        with self.editor(files=files, settings={"UserHelp": {"1": "guide," + first}}) as ed:
            ed.wait_window("Document:1")
            ed.click_menu("Options", "Customize...")
            dialog = ed.dialog("Customize")
            ed.click_node(ed.find_one("page tab", "User Help", within=dialog))
            ed.click_button("New", within=dialog)
            # A file that is not there is not taken; Cancel then adds nothing.
            ed.wait_window("Select a file")
            ed.keys("ctrl+a")
            ed.type(ed.path("a/missing.html"))
            ed.keys("Return")
            wait_until(lambda: any("not found" in ed.dialog_text(d)
                                   for role in ("alert", "dialog") for d in ed.a11y.find(role)),
                       what="the file dialog's notice that the file is not there")
            ed.keys("Return")  # the notice's Ok: back in the file dialog
            ed.wait_idle(0.3)
            self.assertIn("Select a file", ed.window_titles())
            ed.keys("Escape")
            ed.wait_no_window("Select a file")
            self.assertFalse(ed.a11y.find("list item", "missing", within=dialog))
            # A second "guide" by New's mnemonic, then another file by the mouse.
            ed.keys("alt+n", delay=0.3)
            self.choose_file(ed, ed.path("b/guide.html"))
            ed.click_button("New", within=dialog)
            self.choose_file(ed, ed.path("c/Intro.First.html"))
            # The new line is chosen: its menu text renamed, its file shown as chosen.
            file_box = ed.find_one("text", "Help file:", within=dialog)
            self.assertEqual(ed.field_text(file_box), ed.path("c/Intro.First.html"))
            ed.keys("alt+m", "ctrl+a")
            ed.type("Manual")
            ed.find_one("list item", "Manual", within=dialog)
            ed.shot_into(SHOTS, "customize-user-help")
            ed.click_button("Ok", within=dialog)
            ed.wait_no_window("Customize")
            self.assertEqual([ed.setting("UserHelp", str(n)) for n in range(1, 5)],
                             ["guide," + first, "guide," + ed.path("b/guide.html"),
                              "Manual," + ed.path("c/Intro.First.html"), None])
            items = ed.menu_items("Help", "User Help")
            self.assertEqual([i for i in items if re.match(r"\d+ ", i)],
                             ["1 guide", "2 guide", "3 Manual"])
            # The two of one name open their own files.
            for item, title in (("3 Manual", "Intro page"), ("2 guide", "Guide B")):
                ed.click_menu("Help", "User Help", item)
                ed.wait_window("Help: " + title)
                ed.keys("Escape")
                ed.wait_no_window("Help.*")

    def test_new_stops_at_ten_and_cancel_after_edits_in_every_tab_changes_nothing(self):
        help_files = {str(n): f"H{n},/nowhere/h{n}.html" for n in range(1, 11)}
        settings = dict(ON_MENU, UserHelp=help_files)
        with self.editor(files={"t.txt": b"", MACRO_DOT: DOT}, args=["t.txt"],
                         settings=settings) as ed:
            ed.wait_window("t.txt")
            with open(ed.settings_path(), "rb") as f:
                before = f.read()
            ed.keys("alt+o", "c")
            dialog = ed.dialog("Customize")
            # Macros: beta off the menu and deleted from the working copy.
            ed.click_node(ed.find_one("list item", "beta", within=dialog))
            ed.click_button("< Remove", within=dialog)
            ed.click_node(ed.find_one("list item", "beta", within=dialog))
            ed.click_button("Delete", within=dialog)
            _, text = ed.message_box()
            self.assertEqual(text, "Delete macro: beta?")
            ed.answer("Yes")
            ed.wait_no_message_box()
            # User Help, reached by keys: New is off at ten entries and back after a Delete.
            ed.keys("ctrl+Tab", "ctrl+Tab")
            new = ed.find_one("push button", "New", within=dialog)
            self.assertFalse(ed.enabled(new))
            ed.click_node(ed.find_one("list item", "H3", within=dialog))
            ed.keys("alt+d", delay=0.3)
            self.assertTrue(ed.enabled(ed.find_one("push button", "New", within=dialog)))
            ed.click_node(ed.find_one("list item", "H4", within=dialog))
            ed.keys("alt+m", "ctrl+a")
            ed.type("Renamed")
            # Utilities, Function keys, Favorites and Toolbar each get an edit too.
            ed.click_node(ed.find_one("page tab", "Utilities", within=dialog))
            ed.click_button("New", within=dialog)
            ed.wait_window("Select file")
            ed.keys("Escape")  # no file: a "New utility"
            ed.find_one("list item", "New utility", within=dialog)
            ed.click_node(ed.find_one("page tab", "Function keys", within=dialog))
            ed.click_node(ed.find_one("text", None, within=dialog))
            ed.type("typed")
            ed.click_node(ed.find_one("page tab", "Favorites", within=dialog))
            ed.click_node(ed.find_one("check box", "Show Full Path in Favorites menu", within=dialog))
            ed.click_node(ed.find_one("page tab", "Toolbar", within=dialog))
            ed.click_button("Reset", within=dialog)
            ed.click_close_box(dialog)
            ed.wait_no_window("Customize")
            with open(ed.settings_path(), "rb") as f:
                self.assertEqual(f.read(), before)
            self.assertEqual(ed.read(MACRO_DOT), DOT)
            self.assertIsNone(ed.read_if_there(MACRO_TMP))
            self.assertIn("1 beta", ed.menu_items("Macros"))
            items = ed.menu_items("Help", "User Help")
            self.assertIn("3 H3", items)
            self.assertIn("10 H10", items)

    def test_both_tabs_in_croatian(self):
        settings = dict(ON_MENU, General={"Language": "z98cro"},
                        UserHelp={"1": "Vodič,/nowhere/vodic.html"})
        with self.editor(files={"t.txt": b"", MACRO_DOT: DOT}, args=["t.txt"],
                         settings=settings) as ed:
            ed.wait_window("t.txt")
            ed.click_menu("Opcije", "Prilagodi...")
            dialog = ed.dialog("Prilagodba")
            self.assertEqual(self.tabs(ed, dialog)[:3],
                             ["Makronaredbe", "Uslužni programi", "Korisnička pomoć"])
            ed.find_one("list item", "alpha", within=dialog)
            ed.shot_into(SHOTS, "customize-macros-hr")
            ed.click_node(ed.find_one("page tab", "Korisnička pomoć", within=dialog))
            ed.click_node(ed.find_one("list item", "Vodič", within=dialog))
            ed.find_one("label", "Datoteka pomoći:", within=dialog)
            ed.shot_into(SHOTS, "customize-user-help-hr")
            # The only entry deleted (Izbriši), U redu: the submenu is off and its key gone.
            ed.keys("alt+i", delay=0.3)
            ed.keys("alt+u")
            ed.wait_no_window("Prilagodba")
            self.assertIsNone(ed.setting("UserHelp", "1"))
            self.assertFalse(ed.menu_item_enabled("Pomoć", "Korisnička pomoć"))


if __name__ == "__main__":
    main()
