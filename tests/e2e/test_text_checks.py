"""The text checks through the real program: Compute (Ctrl+= and Ctrl+Shift+=, the Tools menu),
Compare with its dialog, Strip Tags, the Ascii Code dialog, Suggest over the word list and
Spell Check with the Misspelled Word dialog; each by keys and by mouse, with a bad input that
shows a clear message and leaves the text as it was."""

import os

from zentrel_e2e import EditorTestCase, main

SHOTS = os.environ.get("ZENTREL_TEXT_CHECK_SHOTS")


class TextChecks(EditorTestCase):
    def shot(self, name):
        # Only when asked for: pictures of the dialogs to look at by eye.
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            self.display.screenshot(os.path.join(SHOTS, name + ".png"))

    def select_line(self, ed, line):
        ed.keys("ctrl+Home", *(["Down"] * line), "Home", "shift+End")

    def test_compute_by_keys_and_menu(self):
        text = b"2+3*4\r\n2^3^2\r\n-2^2\r\n1/0\r\npi*pi\r\n"
        with self.editor(files={"t.txt": text}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            self.select_line(ed, 0)
            ed.keys("ctrl+equal")
            self.select_line(ed, 1)
            ed.keys("ctrl+shift+equal")
            self.assertEqual(ed.save_with_menu("t.txt"),
                             b"2+3*4=14\r\n64\r\n-2^2\r\n1/0\r\npi*pi\r\n")
            # By mouse: the menu item inserts, with Shift held it replaces.
            self.select_line(ed, 2)
            ed.click_menu("Tools", "Compute")
            # "2+3*4=14" is a comparison, true: -1.
            self.select_line(ed, 0)
            ed.click_menu("Tools", "Compute", modifiers=("shift",))
            self.assertEqual(ed.save_with_menu("t.txt"),
                             b"-1\r\n64\r\n-2^2=-4\r\n1/0\r\npi*pi\r\n")
            # Bad input: a message, the text as it was.
            self.select_line(ed, 3)
            ed.keys("ctrl+equal")
            box, message = ed.message_box()
            self.shot("compute-error")
            self.assertIn("Error!", message)
            ed.keys("Return")
            ed.wait_no_message_box()
            self.select_line(ed, 4)
            ed.click_menu("Tools", "Compute")
            box, message = ed.message_box()
            self.assertIn("Expecting (", message)
            ed.answer("Ok", box)
            ed.wait_no_message_box()
            self.assertEqual(ed.save_with_menu("t.txt"),
                             b"-1\r\n64\r\n-2^2=-4\r\n1/0\r\npi*pi\r\n")

    def open_file(self, ed, name):
        ed.keys("ctrl+o")
        ed.dialog("Open")
        ed.type(ed.path(name))
        ed.keys("Return")
        ed.wait_window(name)

    def choose_with(self, ed, dialog, caption):
        """Clicks the With list open and the document's caption in it."""
        with_list = ed.a11y.find("combo box", within=dialog)[1]
        ed.click_node(with_list)
        ed.click_node(ed.find_one("list item", caption, within=with_list))
        self.assertEqual(ed.combo_boxes(dialog)[1][0], caption)

    def test_compare_by_keys_and_a_document_with_itself(self):
        files = {"a.txt": b"abXdQ", "b.txt": b"abYdR"}
        with self.editor(files=files, args=["a.txt"]) as ed:
            ed.wait_window("a.txt")
            self.open_file(ed, "b.txt")
            # By keys: Tools, Compare; b.txt (active) with a.txt chosen in With.
            ed.keys("alt+t", "m")
            dialog = ed.dialog("Compare")
            self.shot("compare-dialog")
            ed.keys("alt+w", "Down", "a", "Return")  # the open list finds by first letter
            self.assertEqual(ed.combo_boxes(dialog)[1][0], "a.txt")
            ed.keys("Return")
            box, message = ed.message_box()
            self.shot("compare-result")
            self.assertEqual(message, "Size: Equal\r\nContent: Not Equal")
            ed.keys("Return")
            ed.wait_no_message_box()
            # Next selects the following difference, without a message.
            ed.keys("alt+n", delay=0.3)
            self.assertEqual(ed.dialogs(), ["Compare"])
            ed.keys("Escape")
            ed.wait_no_window("Compare")
            # The difference is selected: typing replaces it.
            ed.type("#")
            self.assertEqual(ed.save_with_menu("b.txt"), b"abYd#")

            # Bad input: a document with itself; a message, nothing selected or changed.
            ed.click_menu("Tools", "Compare...")
            dialog = ed.dialog("Compare")
            self.choose_with(ed, dialog, "b.txt")
            ed.click_button("Ok", within=dialog)
            box, message = ed.message_box()
            self.assertEqual(message, "Can't compare [b.txt] with itself.")
            ed.answer("Ok", box)
            ed.wait_no_message_box()
            ed.click_button("Close", within=dialog)
            ed.wait_no_window("Compare")
            self.assertEqual(ed.save_with_menu("b.txt"), b"abYd#")

    def test_compare_by_mouse_up_to_the_shorter_end(self):
        files = {"c.txt": b"abc", "d.txt": b"abcde"}
        with self.editor(files=files, args=["c.txt"]) as ed:
            ed.wait_window("c.txt")
            self.open_file(ed, "d.txt")
            ed.click_menu("Tools", "Compare...")
            dialog = ed.dialog("Compare")
            self.choose_with(ed, dialog, "c.txt")
            ed.click_button("Ok", within=dialog)
            box, message = ed.message_box()
            self.assertEqual(message,
                             "Size: Not equal\r\nContent: Equal up to the end of smaller text.")
            ed.answer("Ok", box)
            ed.wait_no_message_box()
            ed.click_button("Close", within=dialog)
            ed.wait_no_window("Compare")

    def test_strip_tags_by_keys_and_menu(self):
        text = b"<p>Hello <b>world</b></p>\r\na < b and c > d\r\n"
        with self.editor(files={"t.htm": text, "plain.txt": b"no tags here\r\n"},
                         args=["t.htm"]) as ed:
            ed.wait_window("t.htm")
            ed.keys("alt+t", "t")
            stripped = b"Hello world\r\na < b and c > d\r\n"
            self.assertEqual(ed.save_with_menu("t.htm"), stripped)
            # One edit: Undo gives the tags back, and the menu strips them again.
            ed.keys("ctrl+z")
            self.assertEqual(ed.save_with_menu("t.htm"), text)
            ed.click_menu("Tools", "Strip Tags")
            self.assertEqual(ed.save_with_menu("t.htm"), stripped)
            # Bad input: a text without tags only beeps; the text stays.
            self.open_file(ed, "plain.txt")
            ed.click_menu("Tools", "Strip Tags")
            self.assertEqual(ed.dialogs(), [])
            self.assertEqual(ed.save_with_menu("plain.txt"), b"no tags here\r\n")

    def test_view_in_browser_only_for_web_pages_and_not_without_the_file(self):
        files = {"page.htm": b"<p>x</p>\r\n", "t.txt": b"text\r\n"}
        with self.editor(files=files, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            # The pop-up menu's last usable item: Go To for a text file (Run current Macro is
            # off without a macro), View in browser only for a web page.
            ed.click_node(ed.document_window("t.txt"), button=3)
            ed.keys("Up", "Return")
            ed.wait_window("Go To.*")
            ed.keys("Escape")
            ed.wait_no_window("Go To.*")
            self.open_file(ed, "page.htm")
            # Bad input: the page's file went away; a message says so, nothing else happens.
            os.remove(ed.path("page.htm"))
            ed.click_node(ed.document_window("page.htm"), button=3)
            ed.keys("Up", "Return")
            _, message = ed.message_box()
            self.assertIn("Can't complete this operation", message)
            ed.keys("Return")
            ed.wait_no_message_box()
            self.assertEqual(ed.dialogs(), [])

    def test_ascii_code_by_keys_and_mouse(self):
        with self.editor(files={"t.txt": b"AB\r\n"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            # The selected character's code is shown; typing a code chooses it, Enter inserts.
            ed.keys("ctrl+Home", "shift+Right")
            ed.keys("alt+t", "a")
            dialog = ed.dialog("Ascii Code")
            self.shot("ascii-dialog")
            code = ed.find_one("text", None, within=dialog)
            self.assertEqual(code.queryText().getText(0, -1), "65")
            ed.click_node(code)
            ed.keys("ctrl+a")
            ed.type("97")
            ed.keys("Return")
            # "<" and ">" select the character before and after, whose code is shown.
            ed.click_button("<", within=dialog)
            self.assertEqual(code.queryText().getText(0, -1), "97")
            ed.click_button(">", within=dialog)
            self.assertEqual(code.queryText().getText(0, -1), "66")
            # Bad input: a letter in the code box is refused; the code stays.
            ed.click_node(code)
            ed.type("x")
            self.assertEqual(code.queryText().getText(0, -1), "66")
            ed.click_button("Insert", within=dialog)
            ed.click_button("Close", within=dialog)
            ed.wait_no_window("Ascii Code")
            self.assertEqual(ed.save_with_menu("t.txt"), b"aB\r\n")

    def test_suggest_by_keys_and_mouse(self):
        words = b"apple\r\napply\r\nbanana\r\n"
        with self.editor(files={"t.txt": b"appl apz \r\n",
                                "data/zentrel-editor/SUGGEST.DIC": words},
                         args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            # By keys: the word at the caret, the entry sharing its beginning; Enter inserts.
            ed.keys("ctrl+Home", "Right")
            ed.keys("shift+F11")
            dialog = ed.dialog("Suggest")
            self.shot("suggest-dialog")
            self.assertEqual(ed.combo_boxes(dialog)[0][0], "apple")
            ed.keys("ctrl+Return")
            ed.wait_no_window("Suggest")
            self.assertEqual(ed.save_with_menu("t.txt"), b"APPLE apz \r\n")
            # By mouse: Shift+Insert gives the entry initial capitals; the trailing space stays.
            ed.keys("ctrl+Home", "ctrl+Right", "Right")
            ed.click_menu("Tools", "Suggest")
            dialog = ed.dialog("Suggest")
            self.assertEqual(ed.combo_boxes(dialog)[0][0], "apple")
            ed.click_button("Insert", within=dialog, modifiers=("shift",))
            ed.wait_no_window("Suggest")
            self.assertEqual(ed.save_with_menu("t.txt"), b"APPLE Apple \r\n")

    def test_suggest_without_a_word_list_changes_nothing(self):
        with self.editor(files={"t.txt": b"appl \r\n"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            ed.keys("ctrl+Home", "Right")
            ed.keys("shift+F11")
            dialog = ed.dialog("Suggest")
            ed.click_button("Insert", within=dialog)
            ed.keys("Return")
            ed.keys("Escape")
            ed.wait_no_window("Suggest")
            self.assertEqual(ed.save_with_menu("t.txt"), b"appl \r\n")

    def test_suggest_dictionary_adds_and_deletes_words(self):
        words = b"apple\r\nbanana\r\n"
        with self.editor(files={"t.txt": b"ch\r\n",
                                "data/zentrel-editor/SUGGEST.DIC": words},
                         args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            ed.keys("ctrl+Home", "End")
            ed.keys("shift+F11")
            ed.dialog("Suggest")
            ed.keys("alt+d", delay=0.3)
            dialog = ed.dialog("Dictionary")
            ed.type("cherry")
            ed.keys("alt+a", delay=0.3)
            # Bad input: a word already there; a message, the list as it was.
            ed.type("apple")
            ed.keys("alt+a")
            box, message = ed.message_box()
            self.assertEqual(message, "Word already exist!")
            ed.answer("Ok", box)
            ed.wait_no_message_box()
            # By mouse: banana chosen and deleted, then Ok writes the list.
            ed.click_node(ed.find_one("list item", "banana", within=dialog))
            ed.click_button("Delete", within=dialog)
            ed.click_button("Ok", within=dialog)
            ed.wait_no_window("Dictionary")
            self.assertEqual(ed.read("data/zentrel-editor/SUGGEST.DIC"), b"apple\r\ncherry\r\n")
            # The Suggest list took the new entries: "ch" becomes "cherry".
            suggest = ed.dialog("Suggest")
            self.assertEqual(ed.combo_boxes(suggest)[0][1], ["apple", "cherry"])
            ed.click_node(ed.a11y.find("combo box", within=suggest)[0])
            ed.click_node(ed.find_one("list item", "cherry", within=suggest))
            ed.keys("Return")
            ed.wait_no_window("Suggest")
            self.assertEqual(ed.save_with_menu("t.txt"), b"cherry\r\n")

    def spell_dialog(self, ed):
        return ed.dialog("Misspelled Word")

    def replacement_box(self, ed, dialog):
        return ed.a11y.find("text", within=dialog)[1]

    def test_spell_check_by_keys(self):
        with self.editor(files={"t.txt": b"teh cat\r\n"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            ed.keys("alt+t", "s")  # Tools › Spell Check (F4 to F12 type their own texts)
            dialog = self.spell_dialog(ed)
            self.shot("spell-dialog")
            word = ed.a11y.find("text", within=dialog)[0]
            self.assertEqual(word.queryText().getText(0, -1), "teh")
            ed.keys("alt+w", "ctrl+a")
            ed.type("the")
            ed.keys("alt+r", delay=0.3)
            box, message = ed.message_box()
            self.assertEqual(message, "Spell Check complete.")
            ed.keys("Return")
            ed.wait_no_message_box()
            self.assertEqual(ed.save_with_menu("t.txt"), b"the cat\r\n")

    def test_spell_check_replace_all_by_mouse_is_one_undo_step(self):
        with self.editor(files={"t.txt": b"teh a teh\r\n"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            ed.click_menu("Tools", "Spell Check")
            dialog = self.spell_dialog(ed)
            box = self.replacement_box(ed, dialog)
            ed.click_node(box)
            ed.keys("ctrl+a")
            ed.type("the")
            ed.click_button("Replace All", within=dialog)
            _, message = ed.message_box()
            self.assertEqual(message, "Spell Check complete.")
            ed.answer("Ok")
            ed.wait_no_message_box()
            self.assertEqual(ed.save_with_menu("t.txt"), b"the a the\r\n")
            ed.keys("ctrl+z")
            self.assertEqual(ed.save_with_menu("t.txt"), b"teh a teh\r\n")
            ed.keys("ctrl+y")
            self.assertEqual(ed.save_with_menu("t.txt"), b"the a the\r\n")

    def asked_word(self, ed, dialog):
        return ed.a11y.find("text", within=dialog)[0].queryText().getText(0, -1)

    def test_spell_check_ignore_add_and_options(self):
        with self.editor(files={"t.txt": b"teh TEH zzq teh\r\n"}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            # Ignore All passes every "teh"; words in capitals are passed by default; Add
            # puts the word into the user dictionary.
            ed.keys("alt+t", "s")  # Tools › Spell Check (F4 to F12 type their own texts)
            dialog = self.spell_dialog(ed)
            self.assertEqual(self.asked_word(ed, dialog), "teh")
            ed.keys("alt+a", delay=0.3)
            self.assertEqual(self.asked_word(ed, dialog), "zzq")
            ed.click_button("Add", within=dialog)
            _, message = ed.message_box()
            self.assertEqual(message, "Spell Check complete.")
            ed.keys("Return")
            ed.wait_no_message_box()
            self.assertIn(b"zzq\r\n", ed.read("data/zentrel-editor/spell/custom.dic"))
            # Options: without Full Caps ignored, "TEH" is asked about; the added word is not.
            ed.keys("ctrl+Home", "alt+t", "s")
            dialog = self.spell_dialog(ed)
            ed.keys("alt+o")
            ed.dialog("Preferences")
            self.shot("spelling-options")
            ed.keys("alt+f", "Return", delay=0.3)
            ed.wait_no_window("Preferences")
            self.assertEqual(ed.setting("Spell", "IgnoreFullCaps"), "0")
            ed.click_button("Ignore", within=dialog)
            self.assertEqual(self.asked_word(ed, dialog), "TEH")
            ed.keys("alt+c")
            ed.wait_no_window("Misspelled Word")
            self.assertEqual(ed.save_with_menu("t.txt"), b"teh TEH zzq teh\r\n")

    def test_spell_check_without_its_dictionary_says_so(self):
        settings = {"Spell": {"Language": "gone.zdc"}}
        with self.editor(files={"t.txt": b"teh cat\r\n"}, args=["t.txt"],
                         settings=settings) as ed:
            ed.wait_window("t.txt")
            ed.keys("alt+t", "s")  # Tools › Spell Check (F4 to F12 type their own texts)
            box, message = ed.message_box()
            self.assertIn("Spell Check not completed.", message)
            self.assertIn("gone.zdc", message)
            ed.answer("Ok", box)
            ed.wait_no_message_box()
            self.assertEqual(ed.dialogs(), [])
            self.assertEqual(ed.save_with_menu("t.txt"), b"teh cat\r\n")

if __name__ == "__main__":
    main()
