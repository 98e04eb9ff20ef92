"""Keys in a document window: Undo and Redo (Ctrl+Z, Ctrl+Y, Shift+Ctrl+Z), and what the text
control does by itself (caret moves, selection, Backspace, Delete, Enter, Tab as a character)
while no other key of its own edits the text."""

from zentrel_e2e import EditorTestCase, main


class EditingKeys(EditorTestCase):
    def test_undo_and_redo_keys(self):
        with self.editor(files={"t.txt": b"base\r\n"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            ed.keys("ctrl+End")
            ed.type("one two")  # one typing run: one step
            ed.keys("ctrl+z")
            self.assertEqual(ed.save_with_menu("t.txt"), b"base\r\n")
            ed.keys("ctrl+y")
            self.assertEqual(ed.save_with_menu("t.txt"), b"base\r\none two")
            ed.keys("ctrl+z", "shift+ctrl+z")
            self.assertEqual(ed.save_with_menu("t.txt"), b"base\r\none two")
            ed.keys("ctrl+z", "ctrl+y", "ctrl+z")
            self.assertEqual(ed.save_with_menu("t.txt"), b"base\r\n")
            # A new change ends the redo list (Undo put the caret back where the file opened).
            ed.keys("ctrl+End")
            ed.type("new")
            ed.keys("ctrl+y", "shift+ctrl+z")
            self.assertEqual(ed.save_with_menu("t.txt"), b"base\r\nnew")
            ed.keys("ctrl+z")
            self.assertEqual(ed.save_with_menu("t.txt"), b"base\r\n")
            ed.keys("ctrl+z")  # nothing further back than the opened file
            self.assertEqual(ed.save_with_menu("t.txt"), b"base\r\n")

    def test_the_text_control_keeps_only_editing_keys(self):
        with self.editor(files={"t.txt": b"ab cd\r\nef gh\r\n"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            # Over two lines, keys of the control's old map that edit lines do nothing.
            ed.keys("ctrl+Home", "Right", "shift+Down")
            ed.keys("ctrl+shift+l", "ctrl+shift+u", "ctrl+t", "ctrl+shift+t", "ctrl+bracketright",
                    "alt+shift+Down", "shift+Delete", "shift+Insert")
            self.assertEqual(ed.save_with_menu("t.txt"), b"ab cd\r\nef gh\r\n")
            # Over lines Tab and Shift+Tab are Increase and Decrease indent: a tab at the start
            # of each line the selection touches, and the block stays selected.
            ed.keys("Tab")
            self.assertEqual(ed.save_with_menu("t.txt"), b"\tab cd\r\n\tef gh\r\n")
            ed.keys("shift+Tab")
            self.assertEqual(ed.save_with_menu("t.txt"), b"ab cd\r\nef gh\r\n")
            # Caret moves, selecting, typing over a selection, Backspace, Delete, Enter, Tab.
            ed.keys("ctrl+Home", "End", "shift+ctrl+Left")
            ed.type("X")
            ed.keys("Home", "Delete", "End", "BackSpace", "Return", "Tab")
            ed.type("z")
            self.assertEqual(ed.save_with_menu("t.txt"), b"b \r\n\tz\r\nef gh\r\n")


if __name__ == "__main__":
    main()
