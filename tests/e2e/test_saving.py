"""Saving as a user does it: Ctrl+S, File › Save and the toolbar's Save with Shift and Ctrl."""

import os

from zentrel_e2e import EditorTestCase, main


class Saving(EditorTestCase):
    def test_ctrl_s_saves_and_makes_the_backup(self):
        with self.editor(files={"notes.txt": b"first\r\n"}, args=["notes.txt"]) as ed:
            ed.wait_window("notes.txt")
            ed.keys("ctrl+End")
            ed.type("second")
            ed.keys("ctrl+s")
            ed.wait_file("notes.txt", lambda b: b == b"first\r\nsecond")
            self.assertEqual(ed.read("notes.BAK"), b"first\r\n")

    def test_file_save_saves_and_makes_the_backup(self):
        with self.editor(files={"notes.txt": b"first\r\n"}, args=["notes.txt"]) as ed:
            ed.wait_window("notes.txt")
            ed.keys("ctrl+End")
            ed.type("second")
            ed.click_menu("File", "Save")
            ed.wait_file("notes.txt", lambda b: b == b"first\r\nsecond")
            self.assertEqual(ed.read("notes.BAK"), b"first\r\n")
            self.assertEqual(ed.dialogs(), [])

    def test_toolbar_save_plain_makes_the_backup(self):
        with self.editor(files={"notes.txt": b"first\r\n"}, args=["notes.txt"]) as ed:
            ed.wait_window("notes.txt")
            ed.keys("ctrl+End")
            ed.type("second")
            ed.click_button("Save")
            ed.wait_file("notes.txt", lambda b: b == b"first\r\nsecond")
            self.assertEqual(ed.read("notes.BAK"), b"first\r\n")

    def test_toolbar_save_with_ctrl_saves_without_a_backup_once(self):
        with self.editor(files={"notes.txt": b"first\r\n"}, args=["notes.txt"]) as ed:
            ed.wait_window("notes.txt")
            ed.keys("ctrl+End")
            ed.type("second")
            ed.click_button("Save", modifiers=("ctrl",))
            ed.wait_file("notes.txt", lambda b: b == b"first\r\nsecond")
            self.assertIsNone(ed.read_if_there("notes.BAK"))
            # The setting is as it was: the next plain save makes its backup again.
            ed.type("!")
            ed.click_button("Save")
            ed.wait_file("notes.txt", lambda b: b == b"first\r\nsecond!")
            self.assertEqual(ed.read("notes.BAK"), b"first\r\nsecond")

    def test_toolbar_save_with_shift_asks_for_a_new_name(self):
        with self.editor(files={"notes.txt": b"first\r\n"}, args=["notes.txt"]) as ed:
            ed.wait_window("notes.txt")
            ed.keys("ctrl+End")
            ed.type("second")
            ed.click_button("Save", modifiers=("shift",))
            ed.wait_window("Save As")
            ed.keys("ctrl+a")
            ed.type(ed.path("copy.txt"))
            ed.keys("Return")
            ed.wait_file("copy.txt", lambda b: b == b"first\r\nsecond")
            ed.wait_window("copy.txt")
            self.assertEqual(ed.read("notes.txt"), b"first\r\n")
            self.assertNotIn("notes.txt", ed.document_titles())


if __name__ == "__main__":
    main()
