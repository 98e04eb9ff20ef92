"""Options › Preferences and Options › Customize through the real program:
the dialog by Ctrl+J and by the menu, values changed on two pages followed by the running
program and held by the settings file, a missing Start In folder refused with nothing written,
the printing margins' rules, and a button added to the toolbar in Customize."""

import os

from zentrel_e2e import EditorTestCase, main

SHOTS = os.environ.get("ZENTREL_PREFS_SHOTS")


def settings_text(ed):
    with open(ed.settings_path(), "rb") as f:
        return f.read()


class Preferences(EditorTestCase):
    def shot(self, ed, name):
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            ed.display.screenshot(os.path.join(SHOTS, name + ".png"))

    def showing(self, ed, role, name):
        return bool(ed.a11y.find(role, name))

    def test_two_pages_by_key_and_by_mouse(self):
        with self.editor() as ed:
            ed.wait_window("Document:1")
            self.assertTrue(self.showing(ed, "push button", "Preferences"))
            ed.keys("ctrl+j")
            dialog = ed.dialog("Preferences")
            self.shot(ed, "preferences-general")
            ed.click_node(ed.find_one("page tab", "View", within=dialog))
            self.shot(ed, "preferences-view")
            ed.click_node(ed.find_one("check box", "Tool Bar", within=dialog))
            ed.click_node(ed.find_one("page tab", "Save", within=dialog))
            ed.click_node(ed.find_one("check box", "Automatically save every", within=dialog))
            ed.type("15")
            self.shot(ed, "preferences-save")
            ed.click_button("Ok", within=dialog)
            ed.wait_no_window("Preferences")
            # The toolbar went at once, and the file holds both values.
            ed.wait_idle(0.3)
            self.assertFalse(self.showing(ed, "push button", "Preferences"))
            self.assertEqual(ed.setting("View", "Toolbar"), "0")
            self.assertEqual(ed.setting("Save", "AutoSave"), "15")
            # Keys Ok did not change were not written.
            self.assertIsNone(ed.setting("Edit", "SmartCutPaste"))

            # By the mouse, and back: the toolbar returns; the tab size 0 becomes 1.
            ed.click_menu("Options", "Preferences...")
            dialog = ed.dialog("Preferences")
            ed.click_node(ed.find_one("page tab", "View", within=dialog))
            ed.click_node(ed.find_one("check box", "Tool Bar", within=dialog))
            ed.click_node(ed.find_one("page tab", "Document defaults", within=dialog))
            self.shot(ed, "preferences-document")
            # The page's boxes: the indent amount, then the tab size.
            ed.find_one("text", None, within=dialog)
            ed.click_node(ed.a11y.find("text", within=dialog)[-1])
            ed.keys("ctrl+a")
            ed.type("0")
            ed.keys("Return")  # Ok is the default button
            ed.wait_no_window("Preferences")
            ed.find_one("push button", "Preferences")
            self.assertEqual(ed.setting("View", "Toolbar"), "1")
            self.assertEqual(ed.setting("Document", "TabSize"), "1")

    def test_missing_start_folder_refused_and_nothing_written(self):
        with self.editor() as ed:
            ed.wait_window("Document:1")
            before = settings_text(ed)
            ed.click_menu("Options", "Preferences...")
            dialog = ed.dialog("Preferences")
            ed.click_node(ed.find_one("page tab", "Edit", within=dialog))
            ed.click_node(ed.find_one("check box", "Smart cut and paste", within=dialog))
            ed.click_node(ed.find_one("page tab", "Startup", within=dialog))
            ed.keys("alt+i")  # Start In
            ed.keys("alt+Down")
            ed.click_node(ed.find_one("list item", "This folder"))
            ed.type(os.path.join(ed.workdir, "no such folder"))
            self.shot(ed, "preferences-startup")
            ed.click_button("Ok", within=dialog)
            box, text = ed.message_box()
            self.assertIn("Invalid Start In path", text)
            self.shot(ed, "preferences-invalid-start-in")
            ed.answer("Ok", box)
            # The dialog stays with the user's edits; Cancel leaves the file as it was.
            dialog = ed.dialog("Preferences")
            ed.click_button("Cancel", within=dialog)
            ed.wait_no_window("Preferences")
            ed.wait_idle(0.3)
            self.assertEqual(settings_text(ed), before)

    def test_printing_page_margins(self):
        with self.editor() as ed:
            ed.wait_window("Document:1")
            ed.keys("ctrl+j")
            dialog = ed.dialog("Preferences")
            ed.click_node(ed.find_one("page tab", "Printing", within=dialog))
            self.shot(ed, "preferences-printing")
            ed.keys("alt+l", "ctrl+a")
            ed.type("5")  # above 3 inches: written as 1
            ed.keys("alt+r", "ctrl+a")
            ed.type("0,5")  # a decimal comma reads as a point
            ed.keys("Return")
            ed.wait_no_window("Preferences")
            self.assertEqual(ed.setting("Print", "Margins"), "1/0.5/1/1")


class Customize(EditorTestCase):
    def test_toolbar_button_added_and_function_key_text(self):
        with self.editor() as ed:
            ed.wait_window("Document:1")
            self.assertFalse(ed.a11y.find("push button", "Save All"))
            ed.click_menu("Options", "Customize...")
            dialog = ed.dialog("Customize")
            ed.click_node(ed.find_one("page tab", "Function keys", within=dialog))
            ed.click_node(ed.find_one("text", None, within=dialog))  # F4's box, the first
            ed.type("hello")
            ed.click_node(ed.find_one("page tab", "Toolbar", within=dialog))
            ed.click_node(ed.find_one("list item", "Save All", within=dialog))
            ed.click_button("Add >", within=dialog)
            if SHOTS:
                ed.display.screenshot(os.path.join(SHOTS, "customize-toolbar.png"))
            ed.click_button("Ok", within=dialog)
            ed.wait_no_window("Customize")
            ed.find_one("push button", "Save All")
            self.assertIn("Save All,35;", ed.setting("Toolbar", "Buttons"))
            self.assertNotIn("Save All", ed.setting("Toolbar", "Available"))
            self.assertEqual(ed.setting("FKeys", "0"), "hello")

            # Cancel after an edit changes nothing.
            ed.click_menu("Options", "Customize...")
            dialog = ed.dialog("Customize")
            ed.click_node(ed.find_one("page tab", "Toolbar", within=dialog))
            ed.click_button("Reset", within=dialog)
            ed.click_button("Cancel", within=dialog)
            ed.wait_no_window("Customize")
            self.assertIn("Save All,35;", ed.setting("Toolbar", "Buttons"))


if __name__ == "__main__":
    main()
