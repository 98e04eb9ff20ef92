"""A file named on the command line, or handed over by a second start to the running one."""

from zentrel_e2e import EditorTestCase, main


class CommandLineNames(EditorTestCase):
    def test_a_name_with_brackets_opens_the_file_of_that_name(self):
        files = {"my notes [draft].txt": b"draft\r\n"}
        with self.editor(files=files, args=["my notes [draft].txt"]) as ed:
            ed.wait_window(r"my notes \[draft\]\.txt")

    def test_an_existing_name_with_a_question_mark_is_not_taken_for_a_pattern(self):
        files = {"x?.txt": b"literal\r\n", "x1.txt": b"other\r\n"}
        with self.editor(files=files, args=["x?.txt"]) as ed:
            ed.wait_window(r"x\?\.txt")
            self.assertEqual(sorted(ed.document_titles()), ["Document:1", "x?.txt"])

    def test_a_pattern_still_finds_a_file_when_no_file_has_that_name(self):
        with self.editor(files={"report-2024.txt": b"r\r\n"}, args=["report-*.txt"]) as ed:
            ed.wait_window(r"report-2024\.txt")

    def test_a_name_that_exists_nowhere_is_reported(self):
        with self.editor(args=["missing [x].txt"]) as ed:
            _, text = ed.message_box(title="Zentrel Editor 3")
            self.assertEqual(text, "Can't open file: " + ed.path("missing [x].txt") +
                             "\r\nFile not Found.")
            ed.keys("Return")

    def test_a_handed_over_name_with_brackets_opens_that_file(self):
        with self.editor(files={"[1].txt": b"one\r\n", "1.txt": b"other\r\n"}) as ed:
            self.assertEqual(ed.start_again(["[1].txt"]), 0)
            ed.wait_window(r"\[1\]\.txt")
            self.assertEqual(ed.document_titles(), ["[1].txt"])


class HandOver(EditorTestCase):
    def test_a_file_handed_over_while_a_dialog_is_open_opens_when_it_closes(self):
        files = {"first.txt": b"first\r\n", "late.txt": b"late\r\n"}
        with self.editor(files=files, args=["first.txt"]) as ed:
            ed.wait_window("first.txt")
            ed.keys("ctrl+o")
            ed.dialog("Open")
            self.assertEqual(ed.start_again(["late.txt"]), 0)
            ed.wait_idle(0.5)
            ed.keys("Escape")
            ed.wait_window("late.txt")

    def test_a_handed_over_file_leaves_the_main_window_maximised(self):
        with self.editor(files={"b.txt": b"b\r\n"}) as ed:
            self.assertIn("maximized_horz", ed.main_window_state())
            self.assertEqual(ed.start_again(["b.txt"]), 0)
            ed.wait_window("b.txt")
            ed.wait_idle(0.3)
            self.assertTrue({"maximized_horz", "maximized_vert"} <= ed.main_window_state())


if __name__ == "__main__":
    main()
