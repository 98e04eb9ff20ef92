"""The clipboard shared with the other programs of the desktop: their LF line ends come in as
the document's, and text leaves with LF line ends."""

from zentrel_e2e import EditorTestCase, main, wait_until


class Clipboard(EditorTestCase):
    def test_pasted_lines_take_the_documents_line_ends(self):
        with self.editor(files={"dos.txt": b"first\r\n"}, args=["dos.txt"]) as ed:
            ed.wait_window("dos.txt")
            ed.set_clipboard(b"one\ntwo\n")
            ed.keys("ctrl+End")
            ed.click_menu("Edit", "Paste")
            ed.keys("ctrl+s")
            ed.wait_file("dos.txt", lambda b: b != b"first\r\n")
            self.assertEqual(ed.read("dos.txt"), b"first\r\none\r\ntwo\r\n")

    def test_copy_and_cut_give_other_programs_lf_line_ends(self):
        with self.editor(files={"dos.txt": b"one\r\ntwo\r\nthree"}, args=["dos.txt"]) as ed:
            ed.wait_window("dos.txt")
            ed.keys("ctrl+a")
            ed.click_menu("Edit", "Copy")
            wait_until(lambda: ed.clipboard() == b"one\ntwo\nthree", what="the copied text")
            ed.keys("ctrl+Home", "shift+Down", "shift+Down")
            ed.click_menu("Edit", "Cut")
            wait_until(lambda: ed.clipboard() == b"one\ntwo\n", what="the cut text")
            ed.keys("ctrl+s")
            ed.wait_file("dos.txt", lambda b: b == b"three")


if __name__ == "__main__":
    main()
