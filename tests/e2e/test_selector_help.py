"""The Selector and the Pasteboard beside the documents, Help and the About box, and the file
associations, through the real program."""

import os
import re
import subprocess

from zentrel_e2e import EditorTestCase, main, wait_until


class SelectorAndHelp(EditorTestCase):
    def list_items(self, ed):
        """The Selector's entries ([] while it is closed)."""
        items = []
        for window in ed.a11y.find("list", "Selector"):
            items += [n for n in ed.a11y.find("list item", within=window) if n.name]
        return items

    def selector_item(self, ed, name):
        return wait_until(lambda: next((n for n in self.list_items(ed) if n.name == name), None),
                          what=f"the Selector's entry {name}")

    def selected(self, ed):
        state = ed.a11y.pyatspi.STATE_SELECTED
        return [n.name for n in self.list_items(ed) if n.getState().contains(state)]

    def pasteboard_text(self, ed):
        box = ed.find_one("text", "Pasteboard")
        text = box.queryText()
        return text.getText(0, text.characterCount)

    def texts(self, ed, within):
        """What the text controls of a window show, joined."""
        shown = []
        for node in ed.a11y.find("text", within=within):
            text = node.queryText()
            shown.append(text.getText(0, text.characterCount))
        return "\n".join(shown)

    def test_selector_switches_documents_by_key_and_by_mouse(self):
        files = {"a.txt": b"alpha\r\n", "b.txt": b"beta\r\n"}
        with self.editor(files=files, args=["a.txt"]) as ed:
            ed.wait_window("a.txt")
            self.assertEqual(ed.start_again(["b.txt"]), 0)  # handed over to this instance
            ed.wait_window("b.txt")
            ed.keys("ctrl+F9")
            wait_until(lambda: "b.txt" in [n.name for n in self.list_items(ed)],
                       what="the Selector's list")
            names = [n.name for n in self.list_items(ed)]
            self.assertEqual(names[-2:], ["a.txt", "b.txt"])
            self.assertEqual(self.selected(ed), ["b.txt"])
            # By key: the entry above, Enter, and the typing goes to a.txt.
            ed.keys("Up", "Return")
            ed.type("K")
            ed.keys("ctrl+s")
            ed.wait_file("a.txt", lambda b: b == b"Kalpha\r\n")
            self.assertEqual(self.selected(ed), ["a.txt"])
            # By mouse: a double-click on b.txt.
            ed.double_click_node(self.selector_item(ed, "b.txt"))
            ed.type("M")
            ed.keys("ctrl+s")
            ed.wait_file("b.txt", lambda b: b == b"Mbeta\r\n")
            # A new document gets its entry at once; Ctrl+F9 again closes the window.
            ed.keys("ctrl+n")
            wait_until(lambda: len(self.list_items(ed)) == len(names) + 1,
                       what="the new document's entry")
            ed.keys("ctrl+F9")
            wait_until(lambda: not self.list_items(ed), what="the Selector to close")
            ed.keys("ctrl+F9")
            wait_until(lambda: self.list_items(ed), what="the Selector again")
            ed.click_menu("File", "Exit")
            ed.wait_exit()
            self.assertEqual(ed.setting("View", "Selector"), "1")
            self.assertEqual(ed.setting("View", "Pasteboard"), "0")

    def test_selector_menu_close_keeps_a_changed_document_when_cancelled_and_shows_properties(self):
        with self.editor(files={"a.txt": b"alpha\r\n"}, args=["a.txt"]) as ed:
            ed.wait_window("a.txt")
            ed.type("changed ")
            ed.click_menu("Window", "Selector...")
            item = self.selector_item(ed, "a.txt")
            ed.click_node(item, button=3)  # its pop-up menu (not in the accessible tree)
            ed.keys("c")  # Close
            _, text = ed.message_box()
            self.assertIn("a.txt", text)
            ed.answer("Cancel")
            ed.wait_no_message_box()
            # Document Properties of the chosen entry: by its menu's key, and by Ctrl+click.
            ed.keys("F12", "p")
            ed.wait_window("Document properties")
            ed.keys("Escape")
            ed.wait_no_window("Document properties")
            ed.click_node(self.selector_item(ed, "a.txt"), modifiers=("ctrl",))
            ed.wait_window("Document properties")
            ed.keys("Escape")
            ed.wait_no_window("Document properties")
            self.selector_item(ed, "a.txt")
            ed.click_node(self.selector_item(ed, "a.txt"))
            ed.keys("Escape")  # back to the document, which still holds the change
            ed.keys("ctrl+s")
            ed.wait_file("a.txt", lambda b: b == b"changed alpha\r\n")

    def test_pasteboard_collects_cut_and_copy_and_gives_them_back(self):
        with self.editor(files={"a.txt": b"foo bar\r\n"}, args=["a.txt"]) as ed:
            ed.wait_window("a.txt")
            ed.keys("ctrl+F12")
            ed.find_one("text", "Pasteboard")
            ed.document_window("a.txt")
            ed.click_node(ed.document_window("a.txt"))
            ed.keys("ctrl+Home", "shift+Right", "shift+Right", "shift+Right", "ctrl+x")
            ed.keys("ctrl+Home", "Right", "shift+Right", "shift+Right", "shift+Right", "ctrl+c")
            wait_until(lambda: self.pasteboard_text(ed) == "foobar", what="foobar collected")
            # By mouse: its menu puts all of it in place of the document's selection.
            ed.click_node(ed.find_one("text", "Pasteboard"), button=3)
            ed.keys("a")  # Copy All
            ed.keys("Escape")  # back to the document
            ed.keys("ctrl+s")
            ed.wait_file("a.txt", lambda b: b == b" foobar\r\n")
            # By key: F12 and the mnemonic clear it; an empty Pasteboard offers nothing to put.
            ed.click_node(ed.find_one("text", "Pasteboard"))
            ed.keys("F12", "c")  # Clear
            wait_until(lambda: self.pasteboard_text(ed) == "", what="the Pasteboard to empty")
            # Empty, it has nothing to put: Copy All is disabled and changes nothing.
            ed.keys("F12", "a", "Escape", "Escape")
            ed.keys("ctrl+End")
            ed.type("!")
            ed.keys("ctrl+s")
            ed.wait_file("a.txt", lambda b: b == b" foobar\r\n!")
            # Closed and opened again it starts empty.
            ed.keys("ctrl+F12")
            wait_until(lambda: not ed.a11y.find("text", "Pasteboard"), what="it to close")
            ed.click_menu("Window", "Pasteboard...")
            self.assertEqual(self.pasteboard_text(ed), "")

    def test_help_contents_search_and_about_open_and_close(self):
        with self.editor() as ed:
            ed.keys("F1")
            help_window = ed.dialog("Help.*")
            ed.find_one("push button", "Contents", within=help_window)
            # The search lists the pages that hold a word.
            ed.wait_window("Help: Contents")
            ed.keys("alt+f")  # Search for: a word only the Keyboard page holds
            ed.type("shift+tab")
            ed.keys("Return")
            ed.wait_window("Help: shift\\+tab")
            ed.keys("Tab", "Return")  # the result list's first page
            ed.wait_window("Help: Keyboard")
            ed.keys("Escape")
            ed.wait_no_window("Help.*")
            ed.click_menu("Help", "Contents")
            help_window = ed.dialog("Help.*")
            ed.click_button("Close", within=help_window)
            ed.wait_no_window("Help.*")
            # The other topics, each at its own page.
            for item, page in (("Keyboard", "Keyboard"), ("Technical Support", "Technical Support"),
                               ("Search for Help On...", "Searching this help")):
                ed.click_menu("Help", item)
                ed.wait_window("Help: " + re.escape(page))
                ed.keys("Escape")
                ed.wait_no_window("Help.*")
            # About by mouse, closed by Enter; by keys, closed with its Ok button.
            ed.click_menu("Help", "About...")
            about = ed.dialog("About Zentrel Editor 3")
            self.assertRegex(ed.dialog_text(about), r"Version 3\.\d+\.\d+")
            ed.keys("Return")
            ed.wait_no_window("About Zentrel Editor 3")
            ed.keys("alt+h")
            ed.find_one("menu item", "About...")
            ed.keys("a")
            about = ed.dialog("About Zentrel Editor 3")
            ed.click_button("Ok", within=about)
            ed.wait_no_window("About Zentrel Editor 3")
            # Without a language library the English pages have no "How to".
            self.assertEqual(ed.a11y.find("menu item", "How to..."), [])

    def test_a_missing_help_page_is_reported(self):
        with self.editor() as ed:
            page = os.path.join(ed.data, "zentrel-editor", "help", "en", "contents.html")
            self.assertTrue(os.path.exists(page))
            os.remove(page)
            ed.keys("F1")
            _, text = ed.message_box()
            self.assertIn("This help page cannot be found", text)
            self.assertIn("contents.html", text)
            ed.answer("Ok")
            ed.wait_no_message_box()
            self.assertEqual([d for d in ed.dialogs() if d.startswith("Help")], [])

    def test_context_help_and_user_help_open_the_users_pages(self):
        page = b"<html><head><title>Widget notes</title></head><body>widget</body></html>"
        files = {"notes/widgets.html": page, "a.txt": b"a widget here\r\n"}
        notes = os.path.join(self.workdir, "notes")
        settings = {"UserHelp": {"1": "Widgets," + os.path.join(notes, "widgets.html"),
                                 "2": "Gone," + os.path.join(notes, "gone.html")}}
        with self.editor(files=files, args=["a.txt"], settings=settings) as ed:
            ed.wait_window("a.txt")
            ed.keys("ctrl+Home", "Right", "Right", "Right")  # in "widget"
            ed.keys("ctrl+F1")
            ed.wait_window("Help: Widget notes")
            ed.keys("Escape")
            ed.wait_no_window("Help.*")
            ed.click_menu("Help", "User Help", "1 Widgets")
            ed.wait_window("Help: Widget notes")
            ed.keys("Escape")
            # A help file that is not there: said, and no help window.
            ed.click_menu("Help", "User Help", "2 Gone")
            _, text = ed.message_box()
            self.assertIn("gone.html", text)
            ed.answer("Ok")
            ed.wait_no_message_box()
            self.assertEqual([d for d in ed.dialogs() if d.startswith("Help")], [])

    def xdg_mime_default(self, ed, mime_type):
        env = dict(ed.env)
        for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION"):
            env.pop(name, None)
        return subprocess.run(["xdg-mime", "query", "default", mime_type], env=env,
                              capture_output=True, text=True).stdout.strip()

    def test_file_associations_are_made_and_removed_on_request(self):
        env = {"XDG_CURRENT_DESKTOP": ""}
        with self.editor(env=env) as ed:
            mime_type = "application/x-zentrel-zed"
            ed.click_menu("Options", "File Associations...")
            dialog = ed.dialog("File Associations")
            # A bad extension: a clear message and nothing associated.
            ed.click_node(ed.find_one("text", "Extension:", within=dialog))
            ed.type("z d")
            ed.keys("Return")
            _, text = ed.message_box()
            self.assertIn("Extension must be up to three characters", text)
            ed.keys("Return")
            ed.wait_no_message_box()
            self.assertEqual(self.xdg_mime_default(ed, mime_type), "")
            # A good one, by keys.
            ed.keys("ctrl+a")
            ed.type("zed")
            ed.keys("Tab")
            ed.type("Zed notes")
            ed.keys("alt+a")
            ed.find_one("list item", "*.zed \u2014 Zed notes", within=dialog)
            self.assertEqual(self.xdg_mime_default(ed, mime_type), "zentrel-editor.desktop")
            desktop = open(os.path.join(ed.data, "applications", "zentrel-editor.desktop")).read()
            self.assertIn("MimeType=application/x-zentrel-zed;", desktop)
            self.assertIn(" %f\n", desktop)
            # Removed by mouse: the type has no default of ours any more.
            ed.click_node(ed.find_one("list item", "*.zed \u2014 Zed notes", within=dialog))
            ed.click_button("Remove", within=dialog)
            wait_until(lambda: not ed.a11y.find("list item", within=dialog),
                       what="the entry to go")
            self.assertEqual(self.xdg_mime_default(ed, mime_type), "")
            ed.click_button("Close", within=dialog)
            ed.wait_no_window("File Associations")


if __name__ == "__main__":
    main()
