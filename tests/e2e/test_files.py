"""Files as a user meets them: the Open and Save As dialogs, one file open once, the text's
encoding, large files, the backup folder."""

import os

from zentrel_e2e import EditorTestCase, main, wait_until


class FileDialogs(EditorTestCase):
    def test_open_dialog_lists_the_filters_and_starts_where_the_program_was_started(self):
        with self.editor(files={"work/a.txt": b"x"}, cwd=self.workdir + "/work") as ed:
            ed.keys("ctrl+o")
            dialog = ed.dialog("Open")
            look_in, types = ed.combo_boxes(dialog)
            self.assertEqual(look_in[0], self.workdir + "/work")
            self.assertEqual(types, ("Ascii Text (*.txt)",
                                     ["Ascii Text (*.txt)", "All Files (*)",
                                      "Backup files (*.BAK)"]))
            ed.keys("Escape")

    def test_save_as_dialog_lists_the_filters_and_starts_in_the_documents_folder(self):
        with self.editor(files={"notes/a.txt": b"x"}, args=["notes/a.txt"]) as ed:
            ed.wait_window("a.txt")
            ed.click_menu("File", "Save As...")
            dialog = ed.dialog("Save As")
            look_in, types = ed.combo_boxes(dialog)
            self.assertEqual(look_in[0], self.workdir + "/notes")
            self.assertEqual(types, ("Ascii Text (*.txt)",
                                     ["Ascii Text (*.txt)", "All Files (*)"]))
            ed.keys("Escape")

    def test_a_chosen_start_folder_is_where_the_dialogs_begin(self):
        os.makedirs(self.workdir + "/chosen")
        with self.editor(settings={"General": {"StartIn": "2",
                                               "OpenPath": self.workdir + "/chosen"}}) as ed:
            ed.keys("ctrl+o")
            look_in, _ = ed.combo_boxes(ed.dialog("Open"))
            self.assertEqual(look_in[0], self.workdir + "/chosen")
            ed.keys("Escape")


class OneFileOneDocument(EditorTestCase):
    def open_by_name(self, ed, path):
        ed.keys("ctrl+o")
        ed.dialog("Open")
        ed.type(path)
        ed.keys("Return")

    def test_save_as_onto_a_file_open_in_another_window_is_refused(self):
        files = {"a.txt": b"first\r\n", "b.txt": b"second\r\n"}
        with self.editor(files=files, args=["a.txt"]) as ed:
            ed.wait_window("a.txt")
            self.open_by_name(ed, ed.path("b.txt"))
            ed.wait_window("b.txt")
            ed.type("changed ")
            ed.click_menu("File", "Save As...")
            ed.dialog("Save As")
            ed.keys("ctrl+a")
            ed.type(ed.path("a.txt"))
            ed.keys("Return")
            ed.click_button("Yes")  # the file dialog asks whether to replace the file
            _, text = ed.message_box(title="Zentrel Editor 3")
            self.assertEqual(text, "File " + ed.path("a.txt") + " already open.")
            ed.keys("Return")
            self.assertEqual(ed.read("a.txt"), b"first\r\n")
            self.assertEqual(sorted(ed.document_titles()), ["Document:1", "a.txt", "b.txt"])

    def test_a_path_through_a_symbolic_link_is_the_file_already_open(self):
        with self.editor(files={"real/a.txt": b"text\r\n"}, args=["real/a.txt"]) as ed:
            os.symlink(ed.path("real"), ed.path("link"))
            ed.wait_window("a.txt")
            self.open_by_name(ed, ed.path("link/a.txt"))
            _, text = ed.message_box(title="Zentrel Editor 3")
            self.assertEqual(text, "File " + ed.path("link/a.txt") + " already open.")
            ed.keys("Return")
            self.assertEqual(sorted(ed.document_titles()), ["Document:1", "a.txt"])


class Encodings(EditorTestCase):
    def setUp(self):
        super().setUp()
        self.display.keyboard_layout("cz")  # é, č and š on keys of their own

    def tearDown(self):
        self.display.keyboard_layout("us")
        super().tearDown()

    def test_a_plain_ascii_file_saves_as_utf8_once_it_holds_other_letters(self):
        with self.editor(files={"a.txt": b"plain\r\n"}, args=["a.txt"]) as ed:
            ed.wait_window("a.txt")
            ed.keys("ctrl+End")
            ed.type("é")
            ed.keys("ctrl+s")
            ed.wait_file("a.txt", lambda b: b != b"plain\r\n")
            self.assertEqual(ed.read("a.txt"), "plain\r\né".encode())

    def test_a_file_that_is_not_utf8_stays_in_the_ansi_code_page(self):
        with self.editor(files={"a.txt": b"\x9aum\r\n"}, args=["a.txt"]) as ed:  # "šum"
            ed.wait_window("a.txt")
            ed.keys("ctrl+End")
            ed.type("č")
            ed.keys("ctrl+s")
            ed.wait_file("a.txt", lambda b: b != b"\x9aum\r\n")
            self.assertEqual(ed.read("a.txt"), b"\x9aum\r\n\xe8")

    def test_the_ansi_code_page_setting_reads_opened_and_inserted_files(self):
        files = {"a.txt": b"x\xe7\r\n", "b.txt": b"\xe7"}  # 0xE7 is "š" in CP852
        settings = {"General": {"AnsiCodePage": "CP852"}}
        with self.editor(files=files, args=["a.txt"], settings=settings) as ed:
            ed.wait_window("a.txt")
            ed.keys("ctrl+End")
            ed.type("š")
            ed.click_menu("Edit", "Insert", "File...")
            ed.dialog("Insert File")
            ed.type(ed.path("b.txt"))
            ed.keys("Return")
            ed.wait_no_window("Insert File")
            ed.keys("ctrl+s")
            ed.wait_file("a.txt", lambda b: b != files["a.txt"])
            self.assertEqual(ed.read("a.txt"), b"x\xe7\r\n\xe7\xe7")


class LargeFiles(EditorTestCase):
    """Files large enough to be read in ranges at once and loaded by a worker thread: a letter
    typed at the end and Ctrl+S give back the file's bytes with the letter (breaks held as
    CR LF and letters of two and four bytes, or ANSI letters, written back as they were)."""

    def test_a_large_file_comes_through_byte_for_byte(self):
        utf8_line = "Příliš žluťoučký kůň 😀 úpěl\r\n".encode()
        ansi_line = "Příliš žluťoučký kůň úpěl\n".encode("cp1250")
        cases = [("utf8.txt", utf8_line * (24_000_000 // len(utf8_line))),
                 ("ansi.txt", ansi_line * (24_000_000 // len(ansi_line)))]
        for name, data in cases:
            with self.subTest(name), self.editor(files={name: data}, args=[name]) as ed:
                ed.wait_window(name, timeout=60)
                ed.keys("ctrl+End")
                ed.type("x")
                ed.keys("ctrl+s")
                ed.wait_file(name, lambda b: b != data, timeout=60)
                self.assertEqual(ed.read(name), data + b"x")


class BackupFolder(EditorTestCase):
    def test_a_missing_backup_folder_is_made_for_the_owner_alone(self):
        settings = {"Save": {"BackupOption": "1", "BackupFolder": self.workdir + "/old/kept"}}
        with self.editor(files={"a.txt": b"one\r\n"}, args=["a.txt"], settings=settings) as ed:
            ed.wait_window("a.txt")
            ed.keys("ctrl+End")
            ed.type("two")
            ed.keys("ctrl+s")
            ed.wait_file("a.txt", lambda b: b == b"one\r\ntwo")
            self.assertEqual(ed.read("old/kept/a.txt"), b"one\r\n")
            self.assertEqual(os.stat(ed.path("old/kept")).st_mode & 0o777, 0o700)

    def test_a_backup_folder_that_cannot_be_made_still_lets_the_document_be_saved(self):
        settings = {"Save": {"BackupOption": "1", "BackupFolder": self.workdir + "/plain/sub"}}
        files = {"a.txt": b"one\r\n", "plain": b"a file where the folder would go"}
        with self.editor(files=files, args=["a.txt"], settings=settings) as ed:
            ed.wait_window("a.txt")
            ed.keys("ctrl+End")
            ed.type("two")
            ed.keys("ctrl+s")
            _, text = ed.message_box(title="Zentrel Editor 3")
            self.assertEqual(text.splitlines()[0],
                             "Saved without a backup copy: can't make the backup folder "
                             + self.workdir + "/plain/sub")
            ed.keys("Return")
            self.assertEqual(ed.read("a.txt"), b"one\r\ntwo")
            self.assertEqual(sorted(ed.document_titles()), ["Document:1", "a.txt"])


if __name__ == "__main__":
    main()
