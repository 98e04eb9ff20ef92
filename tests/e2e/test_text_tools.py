"""Tools › Sort, Rewrap Text and Convert through their dialogs, by keys and by mouse: the saved
file shows the result; a bad entry gets its message and leaves the text as it was."""

from zentrel_e2e import EditorTestCase, main

CUSTOM = "data/zentrel-editor/custom.cnv"
CROATIAN = {"General": {"Language": "z98cro"}}


class TextTools(EditorTestCase):
    def press(self, ed, *keys):
        # A button's mnemonic clicks it after a short animation; the next key waits for it.
        ed.keys(*keys, delay=0.3)

    def refused(self, ed, dialog_title, message):
        """The message box says `message`; closing it leaves the dialog open, Esc closes it."""
        box, text = ed.message_box()
        self.assertIn(message, text)
        ed.keys("Return")
        ed.wait_no_message_box()
        ed.wait_window(dialog_title)
        ed.keys("Escape")
        ed.wait_no_window(dialog_title)

    def check(self, ed, caption, within):
        ed.click_node(ed.find_one("check box", caption, within=within))

    def choose(self, ed, combo, entry):
        """Opens a drop-down list with the mouse and clicks one of its entries (near its left
        end: an open list's entries may report the width of a wider list)."""
        ed.click_node(combo)
        item = next(i for i in ed.a11y.walk(combo)
                    if i.getRoleName() == "list item" and i.name == entry)
        ext = item.queryComponent().getExtents(0)
        ed.click(ext.x + 6, ext.y + ext.height // 2)
        ed.wait_idle(0.2)
        self.assertEqual(combo.name, entry)

    def test_sort_by_keys_with_a_bad_field_number(self):
        with self.editor(files={"t.txt": b"b\r\na\r\nC"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            self.press(ed, "alt+t", "o")
            ed.wait_window("Sort")
            self.press(ed, "alt+d", "Return")  # Descending
            ed.wait_no_window("Sort")
            self.assertEqual(ed.save_with_menu("t.txt"), b"C\r\nb\r\na")

            # Sort by the characters after field 0: no such field.
            self.press(ed, "alt+t", "o")
            ed.wait_window("Sort")
            self.press(ed, "alt+f")  # ticks it and puts the focus in the number box
            ed.type("x0")  # the box takes the digit only
            self.press(ed, "Return")
            self.refused(ed, "Sort", "Invalid value")
            ed.keys("ctrl+End")
            ed.type("#")
            self.assertEqual(ed.save_with_menu("t.txt"), b"C\r\nb\r\na#")

            # With a selection, Selected Text is ticked and only the selection is sorted.
            ed.keys("ctrl+Home", "shift+Down", "shift+End")
            self.press(ed, "alt+t", "o")
            ed.wait_window("Sort")
            self.press(ed, "Return")
            ed.wait_no_window("Sort")
            self.assertEqual(ed.save_with_menu("t.txt"), b"b\r\nC\r\na#")

    def test_sort_by_mouse_with_match_case_and_a_field(self):
        with self.editor(files={"t.txt": b"k:2\r\nj:1\r\nm\r\nb:B\r\nb:a"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            ed.click_menu("Tools", "Sort...")
            dialog = ed.dialog("Sort.*")
            self.check(ed, "Sort by characters after", dialog)
            self.choose(ed, ed.find_one("combo box", "Tab", within=dialog), ":")
            self.check(ed, "Match Case", dialog)
            ed.click_button("Ok", within=dialog)
            ed.wait_no_window("Sort")
            # The keys after ":" by character codes: "m" has the empty key, then "1", "2", "B"
            # and "a".
            self.assertEqual(ed.save_with_menu("t.txt"), b"m\r\nj:1\r\nk:2\r\nb:B\r\nb:a")
            ed.click_menu("Edit", "Undo")  # the sort is one step
            self.assertEqual(ed.save_with_menu("t.txt"), b"k:2\r\nj:1\r\nm\r\nb:B\r\nb:a")

    def test_rewrap_by_keys_with_a_bad_width(self):
        with self.editor(files={"t.txt": b"aaa bbb ccc ddd\r\n"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            self.press(ed, "alt+t", "r")
            ed.wait_window("Rewrap Text")
            ed.keys("ctrl+a")
            ed.type("x")
            self.press(ed, "Return")
            self.refused(ed, "Rewrap Text", "Invalid value")
            self.assertEqual(ed.save_with_menu("t.txt"), b"aaa bbb ccc ddd\r\n")

            self.press(ed, "alt+t", "r")
            ed.wait_window("Rewrap Text")
            ed.keys("ctrl+a")
            ed.type("10")
            self.press(ed, "Return")
            ed.wait_no_window("Rewrap Text")
            self.assertEqual(ed.save_with_menu("t.txt"), b"aaa bbb\r\nccc ddd\r\n")
            ed.keys("ctrl+z")  # one undo step takes the whole rewrap back
            self.assertEqual(ed.save_with_menu("t.txt"), b"aaa bbb ccc ddd\r\n")

    def test_rewrap_by_mouse_keeping_trailing_spaces(self):
        words = b"word " * 20 + b"\r\n"
        with self.editor(files={"t.txt": words}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            ed.click_menu("Tools", "Rewrap Text...")
            dialog = ed.dialog("Rewrap Text.*")
            self.assertEqual(ed.combo_boxes(dialog)[0][1],
                             ["50", "55", "60", "65", "70", "75", "80"])
            self.check(ed, "Remove Trailing Spaces", dialog)
            ed.click_button("Ok", within=dialog)
            ed.wait_no_window("Rewrap Text")
            # Broken at the space in column 70, which stays at the line's end.
            self.assertEqual(ed.save_with_menu("t.txt"),
                             b"word " * 14 + b"\r\n" + b"word " * 6 + b"\r\n")

    def test_convert_code_pages_by_keys(self):
        with self.editor(files={"t.txt": b"a~b\r\nc"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            # The same table twice is refused.
            self.press(ed, "alt+t", "c")
            ed.wait_window("Convert")
            self.press(ed, "alt+t", "Home")  # To: Yuscii, as From
            self.press(ed, "alt+v")
            self.refused(ed, "Convert", "Same code pages!")

            # Yuscii to CP1250 (the dialog's first choice): "~" is Yuscii's č.
            self.press(ed, "alt+t", "c")
            ed.wait_window("Convert")
            self.press(ed, "Return")
            ed.wait_no_window("Convert")
            self.assertEqual(ed.save_with_menu("t.txt").decode("utf-8"), "ačb\r\nc")

    def test_convert_line_ends_by_keys(self):
        with self.editor(files={"t.txt": b"a~b\r\nc"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            # Dos to Dos is refused, Dos to Mac is written with CR alone.
            self.press(ed, "alt+t", "c")
            ed.wait_window("Convert")
            self.press(ed, "ctrl+Tab", "ctrl+Tab", "ctrl+Tab")
            self.press(ed, "alt+v")
            self.refused(ed, "Convert", "Same file formats!")
            self.press(ed, "alt+t", "c")
            ed.wait_window("Convert")
            self.press(ed, "ctrl+Tab", "ctrl+Tab", "ctrl+Tab", "alt+t", "End", "alt+v")
            ed.wait_no_window("Convert")
            self.assertEqual(ed.save_with_menu("t.txt"), b"a~b\rc")

    def test_convert_line_ends_by_mouse(self):
        with self.editor(files={"t.txt": b"abcd\r\nx"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            ed.click_menu("Tools", "Convert...")
            dialog = ed.dialog("Convert.*")
            ed.click_node(ed.find_one("page tab", "Mac/Dos/Unix", within=dialog))
            combos = ed.a11y.find("combo box", within=dialog)
            self.choose(ed, combos[-1], "Unix")
            ed.click_button("Convert", within=dialog)
            ed.wait_no_window("Convert")
            self.assertEqual(ed.save_with_menu("t.txt"), b"abcd\nx")

    def test_custom_conversion_by_mouse(self):
        files = {"t.txt": b"abcd\r\nx", CUSTOM: b""}
        with self.editor(files=files, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            # A new conversion "x2": a => b and c => d, applied at once.
            ed.click_menu("Tools", "Convert...")
            dialog = ed.dialog("Convert.*")
            ed.click_node(ed.find_one("page tab", "Custom", within=dialog))
            ed.click_button("New", within=dialog)
            editor = ed.dialog("Custom conversion.*")
            ed.type("x2")
            boxes = ed.a11y.find("text", within=editor)
            for source, target in (("a", "b"), ("c", "d")):
                ed.click_node(boxes[1])
                ed.type(source)
                ed.click_node(boxes[2])
                ed.type(target)
                ed.click_button("Add", within=editor)
            ed.click_button("Ok", within=editor)
            ed.wait_no_window("Custom conversion")
            self.assertEqual(ed.read(CUSTOM), b"\r\n[x2]\r\n97=98\r\n99=100\r\n")
            ed.click_button("Convert", within=dialog)
            ed.wait_no_window("Convert")
            self.assertEqual(ed.save_with_menu("t.txt"), b"bbdd\r\nx")

            # The same name again, in other letters: refused, the file as it was.
            ed.click_menu("Tools", "Convert...")
            dialog = ed.dialog("Convert.*")
            ed.click_node(ed.find_one("page tab", "Custom", within=dialog))
            ed.click_button("New", within=dialog)
            editor = ed.dialog("Custom conversion.*")
            ed.type(" X2 ")
            ed.click_button("Ok", within=editor)
            box, text = ed.message_box()
            self.assertIn('Conversion "X2" already exist.', text)
            ed.keys("Return")
            ed.wait_no_message_box()
            ed.click_button("Cancel", within=editor)
            ed.wait_no_window("Custom conversion")
            self.assertEqual(ed.read(CUSTOM), b"\r\n[x2]\r\n97=98\r\n99=100\r\n")

            # Deleting the only conversion leaves one empty line.
            self.choose(ed, ed.a11y.find("combo box", within=dialog)[0], "x2")
            ed.click_button("Delete", within=dialog)
            ed.wait_file(CUSTOM, lambda b: b == b"\r\n")
            ed.click_button("Cancel", within=dialog)
            ed.wait_no_window("Convert")

    def test_edit_a_custom_conversion_keeps_the_next_one(self):
        two = b"\r\n[x2]\r\n97=98\r\n99=100\r\n\r\n[y]\r\n120=121\r\n"
        with self.editor(files={"t.txt": b"ace x\r\n", CUSTOM: two}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            self.press(ed, "alt+t", "c")
            dialog = ed.dialog("Convert.*")
            ed.click_node(ed.find_one("page tab", "Custom", within=dialog))
            self.choose(ed, ed.a11y.find("combo box", within=dialog)[0], "x2")
            ed.click_button("Edit", within=dialog)
            editor = ed.dialog("Custom conversion.*")
            # The caret waits in the source box: e => f by keys, then c => d goes by mouse.
            ed.type("e")
            ed.keys("Tab")
            ed.type("f")
            self.press(ed, "alt+a")
            pair = next(i for i in ed.a11y.walk(editor)
                        if i.getRoleName() == "list item" and i.name.startswith("c"))
            ed.click_node(pair)
            ed.click_button("Delete", within=editor)
            self.press(ed, "alt+o")
            ed.wait_no_window("Custom conversion")
            self.assertEqual(ed.read(CUSTOM),
                             b"\r\n[x2]\r\n97=98\r\n101=102\r\n\r\n[y]\r\n120=121\r\n")
            self.press(ed, "alt+v")
            ed.wait_no_window("Convert")
            self.assertEqual(ed.save_with_menu("t.txt"), b"bcf x\r\n")

    def test_sort_and_convert_with_croatian_mnemonics(self):
        with self.editor(files={"t.txt": b"b 2\r\na 10\r\nc 1\r\n"}, args=["t.txt"],
                         settings=CROATIAN) as ed:
            ed.wait_window("t.txt")
            # Numeric, by the characters after the first space.
            self.press(ed, "alt+a", "s")
            ed.wait_window("Sortiranje")
            self.press(ed, "alt+b", "alt+i")  # Brojčana vrijednost, Sortiraj po znakovima iza
            self.press(ed, "Tab", "Down", "Down", "Return")  # the separator list: Razmak
            self.press(ed, "alt+u")  # U redu
            ed.wait_no_window("Sortiranje")
            self.assertEqual(ed.save_with_menu("t.txt", ("Datoteka", "Spremi")),
                             b"\r\nc 1\r\nb 2\r\na 10")

            self.press(ed, "alt+a", "t")
            ed.wait_window("Pretvorba")
            self.press(ed, "alt+u", "Home", "alt+p")  # U: Yuscii, as Iz
            self.refused(ed, "Pretvorba", "Iste kodne stranice!")

    def test_convert_rtf_and_dos_characters_by_keys(self):
        with self.editor(files={"t.txt": "čaj\r\n".encode()}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            # Text => RTF shows the markup; RTF => Text gives the line back.
            self.press(ed, "alt+t", "c")
            ed.wait_window("Convert")
            self.press(ed, "ctrl+Tab", "ctrl+Tab", "Tab", "Down", "Return")
            ed.wait_no_window("Convert")
            self.assertTrue(ed.save_with_menu("t.txt").startswith(b"{\\rtf1"))
            self.press(ed, "alt+t", "c")
            ed.wait_window("Convert")
            self.press(ed, "ctrl+Tab", "ctrl+Tab", "Return")
            ed.wait_no_window("Convert")
            self.assertEqual(ed.save_with_menu("t.txt").decode(), "čaj\r\n")

            # Ansi => Dos: the letter's CP852 byte 9F, shown as the ANSI page's character.
            self.press(ed, "alt+t", "c")
            ed.wait_window("Convert")
            self.press(ed, "ctrl+Tab", "Return")
            ed.wait_no_window("Convert")
            self.assertEqual(ed.save_with_menu("t.txt").decode(), "źaj\r\n")


if __name__ == "__main__":
    main()
