"""Indentation and auto correct through the real program: Ctrl+I and Ctrl+Shift+I on the
caret's line, the Indent dialog reached by the menu and by its mnemonics, its number box
refusing letters, and the Auto Correct and Exceptions dialogs writing their lists."""

from zentrel_e2e import EditorTestCase, main


class Indentation(EditorTestCase):
    def press(self, ed, *keys):
        ed.keys(*keys, delay=0.3)

    def test_increase_decrease_and_the_indent_dialog(self):
        with self.editor(files={"t.txt": b"a\r\n\r\nb\r\n"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            ed.keys("ctrl+i", "ctrl+i")  # the caret's line, twice: the block stays selected
            self.assertEqual(ed.save_with_menu("t.txt"), b"\t\ta\r\n\r\nb\r\n")
            ed.keys("ctrl+shift+i")
            self.assertEqual(ed.save_with_menu("t.txt"), b"\ta\r\n\r\nb\r\n")
            ed.keys("ctrl+shift+i", "ctrl+shift+i")  # no tab left: nothing changes
            self.assertEqual(ed.save_with_menu("t.txt"), b"a\r\n\r\nb\r\n")

            # Tools > Indent with the mouse; Tabs and an amount of 1 are the defaults. Without
            # a selection it takes the whole text.
            ed.keys("ctrl+Home")
            ed.click_menu("Tools", "Indent...")
            ed.wait_window("Indent")
            ed.keys("Return")
            ed.wait_no_window("Indent")
            self.assertEqual(ed.save_with_menu("t.txt"), b"\ta\r\n\t\r\n\tb\r\n\t")

            # By keys: four spaces in place of every existing indent.
            ed.click_menu("Tools", "Indent...")
            ed.wait_window("Indent")
            ed.type("4")
            self.press(ed, "alt+s", "alt+e")
            self.press(ed, "alt+o")
            ed.wait_no_window("Indent")
            self.assertEqual(ed.save_with_menu("t.txt"),
                             b"    a\r\n    \r\n    b\r\n    ")

            # Repeat runs the last indent again without the dialog: every indent is still four.
            ed.click_menu("Edit", "Repeat Indent")
            self.assertEqual(ed.save_with_menu("t.txt"),
                             b"    a\r\n    \r\n    b\r\n    ")

    def test_the_indent_dialog_refuses_what_is_no_amount(self):
        with self.editor(files={"t.txt": b"x\r\n  y"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            ed.click_menu("Tools", "Indent...")
            dialog = ed.dialog("Indent")
            ed.type("x!")  # letters are dropped: the box still holds the selected "1"
            ed.keys("BackSpace")  # empty: Ok is disabled and Enter does nothing
            ed.keys("Return")
            ed.wait_idle(0.3)
            self.assertIn("Indent", ed.window_titles())
            ok = ed.find_one("push button", "Ok", within=dialog)
            self.assertFalse(ok.getState().contains(ed.a11y.pyatspi.STATE_ENABLED))
            ed.type("0")  # 0 can only remove indents: Convert is ticked for it
            ed.keys("Return")
            ed.wait_no_window("Indent")
            self.assertEqual(ed.save_with_menu("t.txt"), b"x\r\ny")
            ed.click_menu("Tools", "Indent...")
            ed.wait_window("Indent")
            ed.keys("Escape")  # Cancel changes nothing
            ed.wait_no_window("Indent")
            self.assertEqual(ed.save_with_menu("t.txt"), b"x\r\ny")

    def test_auto_correct_and_exceptions_dialogs_store_their_lists(self):
        with self.editor(files={"t.txt": b""}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            ed.click_menu("Tools", "Auto Correct...")
            ed.wait_window("Auto Correct")
            self.press(ed, "alt+p")
            ed.type("teh")
            self.press(ed, "alt+w")
            ed.type("the")
            self.press(ed, "alt+a")  # Add: the pair joins the list, the boxes are emptied
            self.press(ed, "alt+p")
            ed.type("two words")  # a word with a space cannot be added
            self.press(ed, "alt+w")
            ed.type("x")
            self.press(ed, "alt+a")
            self.press(ed, "alt+t", "alt+s")  # Replace Text, Capitalize first letter
            self.press(ed, "alt+e")
            ed.wait_window("Exceptions")
            ed.type("Mr.")
            self.press(ed, "alt+a")
            ed.keys("Return")
            ed.wait_no_window("Exceptions")
            ed.wait_window("Auto Correct")
            ed.keys("Return")
            ed.wait_no_window("Auto Correct")
            self.assertEqual(ed.setting("AutoCorrect", "1"), "teh | the")
            self.assertIsNone(ed.setting("AutoCorrect", "2"))
            self.assertEqual(ed.setting("AutoCorrect", "AutoText"), "1")
            self.assertEqual(ed.setting("AutoCorrect", "CapitalizeSentence"), "1")
            self.assertEqual(ed.setting("AutoCorrect", "exFL1"), "Mr.")

            # Cancel keeps what was stored.
            ed.click_menu("Tools", "Auto Correct...")
            ed.wait_window("Auto Correct")
            self.press(ed, "alt+t")
            ed.keys("Escape")
            ed.wait_no_window("Auto Correct")
            self.assertEqual(ed.setting("AutoCorrect", "AutoText"), "1")


    def test_typed_words_are_corrected_as_the_lists_say(self):
        settings = {"AutoCorrect": {"AutoText": "1", "TwoInitialCaps": "1",
                                    "AccidentalCapsLock": "1", "CapitalizeSentence": "1",
                                    "1": "teh | the", "exFL1": "Mr."}}
        with self.editor(files={"t.txt": b""}, args=["t.txt"], settings=settings) as ed:
            ed.wait_window("t.txt")
            ed.type("So teh THe hELLO end. next Mr. smith ")
            self.assertEqual(ed.save_with_menu("t.txt"),
                             b"So the The Hello end. Next Mr. smith ")
            ed.keys("ctrl+z")  # the corrections were typing: one undo step takes all back
            self.assertEqual(ed.save_with_menu("t.txt"), b"")

    def test_auto_indent_is_typed_once_on_playback(self):
        settings = {"Document": {"AutoIndent": "1", "Ammount": "2", "Char": "32"}}
        # A file held with CR LF: emptied, it keeps its line ends for the playback.
        with self.editor(files={"t.txt": b"a\r\n"}, args=["t.txt"], settings=settings) as ed:
            ed.wait_window("t.txt")
            ed.keys("ctrl+End")
            ed.click_menu("Macros", "Start Recording")
            ed.keys("Return")
            ed.type("x")
            ed.click_menu("Macros", "Stop Recording")
            self.assertEqual(ed.save_with_menu("t.txt"), b"a\r\n\r\n  x")
            ed.keys("ctrl+a", "Delete")
            ed.keys("shift+F7")  # Run current Macro into the emptied document
            ed.wait_idle(0.3)
            self.assertEqual(ed.save_with_menu("t.txt"), b"\r\n  x")

    def test_function_key_texts_and_the_margin(self):
        settings = {"FKeys": {"0": "<b>^</b>", "1": "[done]"}}
        with self.editor(files={"t.txt": b"first\r\nsecond word"}, args=["t.txt"],
                         settings=settings) as ed:
            ed.wait_window("t.txt")
            ed.keys("ctrl+End", "ctrl+shift+Left")  # "word"
            ed.keys("F4")  # wraps the selection, which stays selected
            ed.type("WORD")
            ed.keys("End", "F5")
            ed.keys("F6")  # no text for F6: a beep and nothing else
            self.assertEqual(ed.save_with_menu("t.txt"),
                             b"first\r\nsecond <b>WORD</b>[done]")
            # A press at the control's left edge selects the line under the pointer.
            box = ed.find_one("text", None, within=ed.document_window("t.txt"))
            ext = box.queryComponent().getExtents(0)
            ed.click(ext.x + 3, ext.y + 6)
            ed.type("#")
            self.assertEqual(ed.save_with_menu("t.txt"),
                             b"#\r\nsecond <b>WORD</b>[done]")


if __name__ == "__main__":
    main()
