"""Commands that end early must leave the program taking keys and clicks: Esc is watched only
while a long operation runs."""

from zentrel_e2e import EditorTestCase, main


class EscWatchEnds(EditorTestCase):
    def assert_still_takes_keys(self, ed, name, expected):
        ed.keys("ctrl+a")
        ed.type("typed")
        ed.keys("ctrl+s")
        ed.wait_file(name, lambda b: b == expected)

    def test_invert_case_on_a_short_selection(self):
        with self.editor(files={"a.txt": b"Hello"}, args=["a.txt"]) as ed:
            ed.wait_window("a.txt")
            ed.keys("ctrl+a")
            ed.click_menu("Edit", "Change Case", "Invert case")
            ed.keys("ctrl+s")
            ed.wait_file("a.txt", lambda b: b == b"hELLO")
            self.assert_still_takes_keys(ed, "a.txt", b"typed")

    def test_replace_all_refused_for_a_bad_regular_expression(self):
        with self.editor(files={"a.txt": b"text"}, args=["a.txt"]) as ed:
            ed.wait_window("a.txt")
            ed.keys("ctrl+h")
            dialog = ed.dialog("Replace")
            ed.type("(")
            ed.click_node(ed.find_one("check box", "Regular expression", within=dialog))
            ed.click_button("Replace All", within=dialog)
            _, text = ed.message_box(title="Zentrel Editor 3")
            self.assertTrue(text.startswith("Bad regular expression: "), text)
            ed.keys("Return")  # the box goes at once
            ed.wait_no_message_box()
            ed.click_button("Close", within=dialog)  # and so does the dialog
            ed.wait_no_window("Replace")
            self.assert_still_takes_keys(ed, "a.txt", b"typed")


if __name__ == "__main__":
    main()
