"""Closing a document window the three ways a user does (its own title-bar button, Ctrl+F4,
File › Close), unmodified and with each answer of the prompt, and File › Exit with a modified
document. A window leaves the screen exactly when its document closes."""

from zentrel_e2e import EditorTestCase, main

TEXT = b"kept\r\n"


class Closing(EditorTestCase):
    def close_window(self, ed, way):
        if way == "title bar":
            ed.click_title_bar_button("notes.txt", "close")
        elif way == "ctrl+F4":
            ed.keys("ctrl+F4")
        else:
            ed.click_menu("File", "Close")

    def check_every_answer(self, way):
        # Unmodified: no question, the window goes; Document:1 is left.
        with self.editor(folder="unmodified", files={"notes.txt": TEXT},
                         args=["notes.txt"]) as ed:
            ed.wait_window("notes.txt")
            self.close_window(ed, way)
            ed.wait_no_window("notes.txt")
            self.assertEqual(ed.dialogs(), [])
            self.assertEqual(ed.document_titles(), ["Document:1"])
            # The freed slot's next document is the only window of that slot on the screen.
            ed.keys("ctrl+n")
            ed.wait_window("Document:2")
            self.assertEqual(sorted(ed.document_titles()), ["Document:1", "Document:2"])

        for answer, saved, stays in (("Cancel", TEXT, True), ("No", TEXT, False),
                                     ("Yes", b"changed kept\r\n", False)):
            with self.subTest(answer=answer), \
                    self.editor(folder=answer, files={"notes.txt": TEXT},
                                args=["notes.txt"]) as ed:
                ed.wait_window("notes.txt")
                ed.type("changed ")
                self.close_window(ed, way)
                box, text = ed.message_box()
                self.assertIn("notes.txt has changed. Do you want to save the changes?", text)
                ed.answer(answer, box)
                if stays:
                    ed.wait_idle(0.5)
                    self.assertIn("notes.txt", ed.document_titles())
                    # Still the same document: what is typed now is saved with it.
                    ed.type("more ")
                    ed.keys("ctrl+s")
                    ed.wait_file("notes.txt", lambda b: b == b"changed more kept\r\n")
                else:
                    ed.wait_no_window("notes.txt")
                    self.assertEqual(ed.read("notes.txt"), saved)
                    self.assertEqual(ed.document_titles(), ["Document:1"])
                    # Nothing of the closed document is left to lose: Exit asks nothing.
                    ed.click_menu("File", "Exit")
                    ed.wait_exit()

    def test_title_bar_close_button(self):
        self.check_every_answer("title bar")

    def test_ctrl_f4(self):
        self.check_every_answer("ctrl+F4")

    def test_file_close(self):
        self.check_every_answer("File › Close")

    def test_exit_with_a_modified_document_asks_first(self):
        for answer, saved in (("Cancel", None), ("No", TEXT), ("Yes", b"changed kept\r\n")):
            with self.subTest(answer=answer), \
                    self.editor(folder=answer, files={"notes.txt": TEXT},
                                args=["notes.txt"]) as ed:
                ed.wait_window("notes.txt")
                ed.type("changed ")
                ed.click_menu("File", "Exit")
                box, text = ed.message_box()
                self.assertIn("notes.txt has changed.", text)
                ed.answer(answer, box)
                if saved is None:
                    ed.wait_idle(0.5)
                    self.assertTrue(ed.running(), "Cancel keeps the program")
                    self.assertEqual(ed.read("notes.txt"), TEXT)
                    self.assertIn("notes.txt", ed.document_titles())
                else:
                    self.assertEqual(ed.wait_exit(), 0)
                    self.assertEqual(ed.read("notes.txt"), saved)


if __name__ == "__main__":
    main()
