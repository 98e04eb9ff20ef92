"""Go To by keys and by mouse, the position in the status bar, the recent files and the
favorites on the File menu, a file changed by another program, auto-save and the Document
properties dialog; each with one bad input that changes nothing."""

import os
import time

from zentrel_e2e import EditorTestCase, main


class GoToAndFileLists(EditorTestCase):
    def go_to(self, ed, number, kind_keys=()):
        """Ctrl+G, the kind chosen in the list by keys, the number typed, Enter."""
        ed.keys("ctrl+g")
        ed.wait_window("Go To...")
        if kind_keys:
            ed.keys("Tab", *kind_keys, "shift+Tab")
        ed.type(number)
        ed.keys("Return")
        ed.wait_no_window("Go To...")

    def test_go_to_by_keys_and_the_position_panel(self):
        with self.editor(files={"t.txt": b"a\r\n\r\nb"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            self.go_to(ed, "99")  # a line beyond the last: the start of the last line
            ed.type("#")
            ed.wait_label("Ln 3, Col 2, Pos 7")
            self.go_to(ed, "999", ("End",))  # Position, beyond the end: the end
            ed.type("$")
            self.go_to(ed, "2", ("Down", "Up", "Return"))  # Paragraph 2 skips the empty line
            ed.type("P")
            ed.wait_label("Ln 3, Col 2, Pos 7")
            # Paragraph is kept for the next opening; a letter is refused, "0" leaves Go off.
            ed.keys("ctrl+g")
            dialog = ed.dialog("Go To...")
            ed.type("x0")
            go = ed.find_one("push button", "Go", within=dialog)
            self.assertFalse(go.getState().contains(ed.a11y.pyatspi.STATE_ENABLED))
            number = ed.a11y.find("text", within=dialog)[0]
            self.assertEqual(ed.field_text(number), "0")
            ed.keys("Return")
            ed.wait_idle(0.3)
            ed.wait_window("Go To...")  # Enter does nothing while Go is off
            self.assertIn("Paragraph", [text for text, _ in ed.combo_boxes(dialog)])
            ed.keys("Escape")
            ed.wait_no_window("Go To...")
            ed.type("!")
            self.assertEqual(ed.save_with_menu("t.txt"), b"a\r\n\r\nP!#b$")

    def test_go_to_by_mouse_relative(self):
        with self.editor(files={"t.txt": b"l1\r\nl2\r\nl3\r\nl4\r\n"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            # A click on the position panel opens Go To as the menu item does.
            ed.click_node(ed.find_one("label", "Ln 1, Col 1, Pos 1"))
            ed.wait_window("Go To...")
            ed.keys("Escape")
            ed.wait_no_window("Go To...")
            ed.click_menu("Search", "Go To...")
            dialog = ed.dialog("Go To...")
            ed.click_node(ed.a11y.find("text", within=dialog)[0])
            ed.type("+2")  # two lines down from line 1
            ed.click_button("Go", within=dialog)
            ed.wait_no_window("Go To...")
            ed.type("#")
            ed.click_menu("Search", "Go To...")
            dialog = ed.dialog("Go To...")
            ed.click_node(ed.a11y.find("combo box", within=dialog)[0])
            ed.click_node(ed.find_one("list item", "Position"))
            ed.click_node(ed.a11y.find("text", within=dialog)[0])
            ed.keys("minus")  # (xdotool takes a leading "-" for an option)
            ed.type("5")  # five characters back from after "#": after "l1\r\n"
            ed.click_button("Go", within=dialog)
            ed.wait_no_window("Go To...")
            ed.type("$")
            self.assertEqual(ed.save_with_menu("t.txt"), b"l1\r\n$l2\r\n#l3\r\nl4\r\n")

    def test_recent_files_order_reopen_and_a_missing_file(self):
        names = ["A.txt", "B.txt", "C.txt", "D.txt", "E.txt"]
        files = {n: n.encode() for n in names}
        recent = {f"File{i + 1}": os.path.join(self.workdir, n) for i, n in enumerate(names[:4])}
        with self.editor(files=files, settings={"Recent Files": recent}) as ed:
            ed.click_menu("File", "3 C.txt")  # by mouse
            ed.wait_window("C.txt")
            self.assertEqual(ed.start_again([ed.path("E.txt")]), 0)  # opened by the running one
            ed.wait_window("E.txt")
            # By keys: Alt+F, then the item's number; item 4 is now B.
            os.remove(ed.path("B.txt"))
            ed.keys("alt+f")
            ed.find_one("menu item", "4 B.txt")
            ed.keys("4")
            box, text = ed.message_box()
            self.assertIn(ed.path("B.txt"), text)
            ed.answer("Ok", box)
            ed.wait_no_message_box()
            self.assertNotIn("B.txt", ed.document_titles())
            # An item whose file is open already only says so.
            ed.click_menu("File", "2 C.txt")
            box, text = ed.message_box()
            self.assertIn("already open", text)
            ed.answer("Ok", box)
            ed.wait_no_message_box()
            ed.click_menu("File", "Exit")
            ed.wait_exit()
            stored = [ed.setting("Recent Files", f"File{i}") for i in range(1, 5)]
            self.assertEqual(stored, [ed.path(n) for n in ("E.txt", "C.txt", "A.txt", "B.txt")])

    def test_favorites_with_full_paths_and_a_missing_one(self):
        favorites = {"ShowFullPath": "1", "1": os.path.join(self.workdir, "fav.txt"),
                     "2": os.path.join(self.workdir, "gone.txt")}
        with self.editor(files={"fav.txt": b"favourite\r\n"},
                         settings={"Favorites": favorites}) as ed:
            ed.keys("alt+f", "r", "Down", "Return")  # by keys: Favorites, its second item
            box, text = ed.message_box()
            self.assertIn(ed.path("gone.txt"), text)
            ed.answer("Ok", box)
            ed.wait_no_message_box()
            self.assertEqual(ed.document_titles(), ["Document:1"])
            ed.click_menu("File", "Favorites", ed.path("fav.txt"))
            ed.wait_window("fav.txt")

    def change_outside(self, ed, name, content):
        """Another program rewrites the file (its time moves on, as a later write's would)."""
        ed.write(name, content)
        later = time.time() + 5
        os.utime(ed.path(name), (later, later))

    def test_changed_outside_prompt_asks_until_yes(self):
        with self.editor(files={"t.txt": b"old\r\n"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            self.change_outside(ed, "t.txt", b"new\r\n")
            ed.activate_another_program()
            ed.bring_forward()
            box, text = ed.message_box()
            self.assertIn("Reload it?", text)
            ed.answer("No", box)  # nothing changes; asked again at the next activation
            ed.wait_no_message_box()
            ed.activate_another_program()
            ed.bring_forward()
            box, text = ed.message_box()
            ed.answer("Yes", box)
            ed.wait_no_message_box()
            ed.keys("ctrl+Home")
            ed.type("#")
            self.assertEqual(ed.save_with_menu("t.txt"), b"#new\r\n")

    def test_changed_outside_reload_silently_unless_modified(self):
        settings = {"General": {"WhenModified": "1"}}
        with self.editor(files={"t.txt": b"old\r\n"}, args=["t.txt"], settings=settings) as ed:
            ed.wait_window("t.txt")
            self.change_outside(ed, "t.txt", b"new\r\n")
            ed.wait_label("Reloaded (t.txt|T.TXT)")  # heard while the program is active
            self.assertEqual(ed.dialogs(), [])
            # With unsaved changes it asks instead; No keeps them.
            ed.keys("ctrl+End")
            ed.type("mine")
            self.change_outside(ed, "t.txt", b"newer\r\n")
            ed.activate_another_program()
            ed.bring_forward()
            box, text = ed.message_box()
            self.assertIn("Reload it?", text)
            ed.answer("No", box)
            ed.wait_no_message_box()
            self.assertEqual(ed.save_with_menu("t.txt"), b"new\r\nmine")

    def test_auto_save_writes_the_active_document_but_not_over_an_outside_change(self):
        files = {"a.txt": b"a\r\n", "b.txt": b"b\r\n"}
        settings = {"Save": {"AutoSave": "1"}}
        with self.editor(files=files, args=["a.txt"], settings=settings) as ed:
            ed.wait_window("a.txt")
            ed.keys("ctrl+End")
            ed.type("typed")
            self.change_outside(ed, "a.txt", b"theirs\r\n")
            # The first minute: the file changed outside is not written over; it says so.
            ed.wait_label("(?i)Not saved automatically: .*a\\.txt.*", timeout=90)
            self.assertEqual(ed.read("a.txt"), b"theirs\r\n")
            # Its changes kept, saved under another name; the next minute saves that one.
            ed.click_menu("File", "Save As...")
            ed.wait_window("Save As")
            ed.keys("ctrl+a")
            ed.type(ed.path("c.txt"))
            ed.keys("Return")
            ed.wait_file("c.txt", lambda b: b == b"a\r\ntyped")
            ed.type("!")
            ed.wait_file("c.txt", lambda b: b == b"a\r\ntyped!", timeout=90)

    def test_document_properties_by_keys_and_by_mouse(self):
        with self.editor(files={"p.txt": b"one\r\ntwo\r\n"}, args=["p.txt"]) as ed:
            ed.wait_window("p.txt")
            ed.keys("alt+Return")
            dialog = ed.dialog("Document properties")
            ed.wait_label("Total documents: 2")  # Document:1 and p.txt
            names = [ed.field_text(t) for t in ed.a11y.find("text", within=dialog)]
            self.assertIn("p.txt", names)
            self.assertIn(ed.workdir, names)
            self.assertIn("Dos", [text for text, _ in ed.combo_boxes(dialog)])
            ed.keys("alt+f", "End")  # File format: Mac, for the next save
            ed.keys("Return")
            ed.wait_no_window("Document properties")
            self.assertNotIn("Total documents: 2", ed.labels())
            self.assertEqual(ed.save_with_menu("p.txt"), b"one\rtwo\r")
            # By mouse: the indent amount takes no letter; Cancel changes nothing.
            ed.click_menu("Options", "Document properties...")
            dialog = ed.dialog("Document properties")
            ed.click_node(ed.find_one("page tab", "Properties", within=dialog))
            amount = ed.a11y.find("text", within=dialog)
            ed.click_node(amount[-1])
            ed.keys("End", "BackSpace", "BackSpace")
            ed.type("x7")
            self.assertEqual(ed.field_text(amount[-1]), "7")
            ed.click_button("Cancel", within=dialog)
            ed.wait_no_window("Document properties")
            self.assertEqual(ed.save_with_menu("p.txt"), b"one\rtwo\r")


if __name__ == "__main__":
    main()
