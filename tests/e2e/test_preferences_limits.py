"""The lists of Preferences and Customize at their limits through the real program: a
sixteenth file filter cannot be added, two user tools of one name each run their own command,
the toolbar's Reset gives the default lists, and Cancel after edits writes nothing."""

import os

from zentrel_e2e import EditorTestCase, main

DEFAULT_BUTTONS = ("sep1,;New,1;Open,2;Save,3;Print,4;Print Preview,5;sep2,;Spell Check,24;"
                   "sep3,;Cut,6;Copy,7;Paste,8;Delete,9;sep4,;Undo,10;Redo,11;sep5,;"
                   "Uppercase,12;Capitalize,13;Lowercase,14;sep6,;Find,15;Replace,16;Go To,17;"
                   "sep7,;Start Recording,18;Stop Recording,19;Pause/Continue Recording,20;"
                   "Run Current Macro,21;Macro Dialog,22;sep8,;Preferences,23;")
DEFAULT_AVAILABLE = ("sep,;Save All,35;Save As,36;Close,28;Close All,29;Find In Files,43;"
                     "Repeat,32;Increase Indent,26;Decrease Indent,27;Format,44;"
                     "Wrap Long Lines,25;Sort,37;Convert,38;Compute,30;Ascii code,42;"
                     "Compare,49;Rewrap Text,46;Suggest,47;Customize,31;Quick Run,45;"
                     "XTra Manager,41;Resource Tab,33;Selector,39;Pasteboard,40;Results,34;"
                     "Strip Tags,48;")


class Limits(EditorTestCase):
    def test_ok_without_changes_writes_nothing(self):
        settings = {"Save": {"BackupExt": "ab", "DefaultSaveExtension": "txt"},
                    "General": {"OpenPath": "/Tmp/Mixed"},
                    "Associations": {"1": "zed,Zed notes"},
                    "Filters": {"1": "Text|*.txt", "2": "All|*"}}
        with self.editor(settings=settings) as ed:
            ed.wait_window("Document:1")
            before = ed.settings_bytes()
            for open_keys in (("ctrl+j",), ("alt+o", "r")):
                ed.keys(*open_keys)
                dialog = ed.dialog("Preferences")
                for tab in [t.name for t in ed.a11y.find("page tab", within=dialog)]:
                    ed.click_node(ed.find_one("page tab", tab, within=dialog))
                ed.keys("Return")  # Ok, the default button
                ed.wait_no_window("Preferences")
            ed.wait_idle(0.3)
            # The one difference: an extension is held as three characters (a backup's name
            # takes it without the padding).
            after = ed.settings_bytes()
            self.assertIn(b"BackupExt=ab \n", after)
            self.assertEqual(after.replace(b"BackupExt=ab \n", b"BackupExt=ab\n"), before)

    def test_a_sixteenth_filter_cannot_be_added(self):
        filters = {str(n): f"Type {n}|*.t{n:02d}" for n in range(1, 16)}
        with self.editor(settings={"Filters": filters}) as ed:
            ed.wait_window("Document:1")
            ed.keys("ctrl+j")
            dialog = ed.dialog("Preferences")
            ed.click_node(ed.find_one("page tab", "File Filters", within=dialog))
            ed.keys("alt+e")  # the pattern
            ed.type("*.zz")
            ed.keys("alt+n")  # the description
            ed.type("Zz files")
            add = ed.find_one("push button", "Add", within=dialog)
            self.assertFalse(ed.enabled(add))

            # With one taken away, the same two boxes can be added.
            ed.click_node(ed.find_one("list item", "Type 1|*.t01", within=dialog))
            ed.click_button("Remove", within=dialog)
            ed.keys("alt+e", "ctrl+a")
            ed.type("*.zz")
            self.assertTrue(ed.enabled(add))
            ed.click_node(add)
            ed.click_button("Ok", within=dialog)
            ed.wait_no_window("Preferences")
            self.assertEqual(ed.setting("Filters", "1"), "Type 2|*.t02")
            self.assertEqual(ed.setting("Filters", "15"), "Zz files|*.zz")

    def test_two_tools_of_one_name_run_their_own_commands(self):
        tools = {"mc1": "First", "cd1": "touch", "pm1": "", "fl1": "0",
                 "mc2": "Second", "cd2": "touch", "pm2": "", "fl2": "0"}
        with self.editor(settings={"Utilities": tools}) as ed:
            ed.wait_window("Document:1")
            ed.click_menu("Options", "Customize...")
            dialog = ed.dialog("Customize")
            ed.click_node(ed.find_one("page tab", "Utilities", within=dialog))
            for caption, target in (("First", "a.out"), ("Second", "b.out")):
                ed.click_node(ed.find_one("list item", caption, within=dialog))
                ed.keys("alt+m", "ctrl+a")
                ed.type("X")
                ed.keys("alt+e", "ctrl+a")  # the parameters
                ed.type(ed.path(target))
            ed.click_button("Ok", within=dialog)
            ed.wait_no_window("Customize")
            self.assertEqual([ed.setting("Utilities", k) for k in ("mc1", "pm1", "mc2", "pm2")],
                             ["X", ed.path("a.out"), "X", ed.path("b.out")])

            ed.click_menu("Utilities", "2 X")
            ed.wait_file("b.out")
            self.assertIsNone(ed.read_if_there("a.out"))
            ed.keys("alt+u", "1")
            ed.wait_file("a.out")

    def test_toolbar_reset_gives_the_default_lists(self):
        custom = {"Buttons": "New,1;Save All,35;", "Available": "sep,;Open,2;"}
        with self.editor(settings={"Toolbar": custom}) as ed:
            ed.wait_window("Document:1")
            self.assertFalse(ed.a11y.find("push button", "Open"))
            ed.click_menu("Options", "Customize...")
            dialog = ed.dialog("Customize")
            ed.click_node(ed.find_one("page tab", "Toolbar", within=dialog))
            ed.click_button("Reset", within=dialog)
            ed.click_button("Ok", within=dialog)
            ed.wait_no_window("Customize")
            ed.find_one("push button", "Open")
            self.assertFalse(ed.a11y.find("push button", "Save All"))
            self.assertEqual(ed.setting("Toolbar", "Buttons"), DEFAULT_BUTTONS)
            self.assertEqual(ed.setting("Toolbar", "Available"), DEFAULT_AVAILABLE)

    def test_cancel_after_edits_in_every_tab_writes_nothing(self):
        favorite = os.path.join(self.workdir, "kept.txt")
        with self.editor(files={"kept.txt": b"x\n"},
                         settings={"Favorites": {"1": favorite},
                                   "Utilities": {"mc1": "Tool", "cd1": "true", "fl1": "0"}}) as ed:
            ed.wait_window("Document:1")
            before = ed.settings_bytes()

            ed.click_menu("Options", "Customize...")
            dialog = ed.dialog("Customize")
            for tab in (t.name for t in ed.a11y.find("page tab", within=dialog)):
                ed.click_node(ed.find_one("page tab", tab, within=dialog))
                if tab == "Utilities":
                    ed.click_node(ed.find_one("list item", "Tool", within=dialog))
                    ed.click_button("Delete", within=dialog)
                elif tab == "Function keys":
                    ed.click_node(ed.find_one("text", None, within=dialog))
                    ed.type("typed")
                elif tab == "Favorites":
                    ed.click_node(ed.find_one("list item", favorite, within=dialog))
                    ed.click_button("Remove", within=dialog)
                elif tab == "Toolbar":
                    ed.click_node(ed.find_one("list item", "Save All", within=dialog))
                    ed.click_button("Add >", within=dialog)
            ed.click_button("Cancel", within=dialog)
            ed.wait_no_window("Customize")

            ed.keys("ctrl+j")
            dialog = ed.dialog("Preferences")
            ed.click_node(ed.find_one("page tab", "View", within=dialog))
            ed.click_node(ed.find_one("check box", "Status Bar", within=dialog))
            ed.click_node(ed.find_one("page tab", "Edit", within=dialog))
            ed.click_node(ed.find_one("check box", "Smart cut and paste", within=dialog))
            ed.keys("Escape")
            ed.wait_no_window("Preferences")
            ed.wait_idle(0.3)
            self.assertEqual(ed.settings_bytes(), before)
            ed.find_one("menu item", "Utilities")
            ed.find_one("push button", "Preferences")
            self.assertFalse(ed.a11y.find("push button", "Save All"))


if __name__ == "__main__":
    main()
