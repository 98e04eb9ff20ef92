"""The dialogs' Help buttons through the real program: the help opens over the dialog and can
be used while the dialog waits, by the mouse and by the button's mnemonic."""

from zentrel_e2e import EditorTestCase, main


class DialogHelp(EditorTestCase):
    def test_help_opens_over_a_modal_dialog_and_can_be_used_there(self):
        with self.editor(files={"a.txt": b"b\na\n"}, args=["a.txt"]) as ed:
            ed.wait_window("a.txt")
            ed.click_menu("Tools", "Sort...")
            sort = ed.dialog("Sort")
            ed.click_button("Help", within=sort)
            ed.wait_window("Help: Contents")
            # The dialog's modality leaves the help usable: its search answers.
            ed.keys("alt+f")
            ed.type("shift+tab")
            ed.keys("Return")
            ed.wait_window("Help: shift\\+tab")
            ed.keys("Escape")
            ed.wait_no_window("Help.*")
            ed.click_button("Cancel", within=ed.dialog("Sort"))
            ed.wait_no_window("Sort")
            self.assertEqual(ed.read("a.txt"), b"b\na\n")

            # By the keyboard, from the Preferences dialog; the dialog stays as it was.
            ed.keys("ctrl+j")
            ed.dialog("Preferences")
            ed.keys("alt+h")
            ed.wait_window("Help: Contents")
            ed.keys("Escape")
            ed.wait_no_window("Help.*")
            ed.keys("Escape")
            ed.wait_no_window("Preferences")


if __name__ == "__main__":
    main()
