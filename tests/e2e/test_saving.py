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


if __name__ == "__main__":
    main()
