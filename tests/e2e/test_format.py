"""Edit › Format through the real program: the modeless dialog by Ctrl+K and by the menu, its
attribute keys and buttons, Apply on the selection, Repeat, a selection holding a tag refused,
and a named style made in Edit styles/tags (a duplicate name refused) given to a paragraph."""

from zentrel_e2e import EditorTestCase, main


class Format(EditorTestCase):
    def press(self, ed, *keys):
        ed.keys(*keys, delay=0.3)

    def test_tags_by_keys_and_by_mouse(self):
        with self.editor(files={"t.txt": b"word\r\n5>3 x"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            ed.keys("ctrl+Home", "ctrl+shift+Right")  # "word" selected
            ed.keys("ctrl+k")
            ed.wait_window("Format")
            self.press(ed, "b", "i")  # Bold and Italic
            ed.keys("Return")  # Apply; the focus goes back to the document
            ed.wait_idle(0.3)
            self.assertEqual(ed.save_with_menu("t.txt"), b"<BI>word<D>\r\n5>3 x")

            # The dialog stays open: the mouse releases Italic, and Apply on "word" again
            # replaces the tags around it.
            ed.keys("ctrl+Home", *["Right"] * 4, *["shift+Right"] * 4)
            ed.click_menu("Edit", "Format...")
            dialog = ed.dialog("Format")
            ed.click_node(ed.find_one(None, "Italic", within=dialog))
            ed.click_button("Apply", within=dialog)
            ed.wait_idle(0.3)
            self.assertEqual(ed.save_with_menu("t.txt"), b"<B>word<D>\r\n5>3 x")

            # "3" after a lone ">": the ">" is text, not a tag, and stays.
            ed.keys("ctrl+End", "Left", "Left", "shift+Left")  # the "3"
            ed.click_menu("Edit", "Repeat Format")
            self.assertEqual(ed.save_with_menu("t.txt"), b"<B>word<D>\r\n5><B>3<D> x")

            # A selection holding a tag is refused: nothing changes.
            ed.keys("ctrl+Home", "shift+End")
            ed.click_menu("Edit", "Repeat Format")
            self.assertEqual(ed.save_with_menu("t.txt"), b"<B>word<D>\r\n5><B>3<D> x")

    def test_styles_made_and_applied(self):
        with self.editor(files={"t.txt": b"@BODY = text\r\n"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            ed.keys("ctrl+k")
            dialog = ed.dialog("Format")
            ed.click_button("Tags", within=dialog)
            ed.wait_window("Edit styles/tags")
            for name in ("HEAD", "head"):
                self.press(ed, "alt+n")
                ed.wait_window("New Style")
                ed.type(name)
                ed.keys("Return")
            # The second is the same name in other capitals: refused with a message.
            box, text = ed.message_box()
            self.assertIn("Style/Tag already exist!", text)
            ed.keys("Return")
            ed.keys("Escape")
            ed.wait_no_window("New Style")
            ed.keys("Return")  # Ok stores the list
            ed.wait_no_window("Edit styles/tags")
            self.assertTrue(ed.setting("Styles", "Style1").endswith("HEAD,-1"))

            ed.wait_window("Format")
            self.press(ed, "alt+t")  # the style list
            ed.keys("Down")
            ed.click_button("Apply", within=dialog)
            ed.wait_idle(0.3)
            self.assertEqual(ed.save_with_menu("t.txt"), b"@HEAD= text\r\n")


if __name__ == "__main__":
    main()
