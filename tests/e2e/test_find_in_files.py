"""Find in Files through its dialog, by keys and by mouse: the results pane lists each file
with its first match, a listed file opens with the match selected, and a folder that is not
there is named in a message."""

import os

from zentrel_e2e import EditorTestCase, main, wait_until

TREE = {
    "tree/a.txt": b"xx hello\r\n",
    "tree/b.dat": b"hello, but not a text file\r\n",
    "tree/sub/c.txt": b"line\r\nHELLO there\r\n",
}
TITLE = r"Find \(in\) Files.*"


class FindInFiles(EditorTestCase):
    def results(self, ed, last):
        """The cells of the results list once its last row reads `last`."""
        return wait_until(lambda: (lambda cells: cells if cells and cells[-2:] == [last, ""]
                                   or cells[-1:] == [last] else None)(ed.table_cells()),
                          what=f"the results to end with {last!r}")

    def test_search_by_keys_and_open_a_result(self):
        with self.editor(files=TREE) as ed:
            ed.wait_window("Document:1")
            ed.keys("alt+f", "i")
            ed.wait_window(TITLE)
            ed.type("hello")
            ed.keys("alt+i", "Tab", "ctrl+a")
            ed.type(ed.path("tree"))
            ed.keys("alt+b")  # Search subfolders
            ed.keys("Return")
            cells = self.results(ed, "Total matches: 2")
            # Match Case off: "HELLO" counts; the .dat file is not among the patterns.
            self.assertEqual(cells[:4], [ed.path("tree/a.txt"), "4",
                                         ed.path("tree/sub/c.txt"), "7"])
            # The list has the keys once the dialog goes: up from the total line to c.txt.
            ed.keys("Escape")
            ed.wait_no_window(TITLE)
            ed.keys("Up", "Return")
            ed.wait_window("c.txt")
            ed.type("X")  # replaces the selected match, after the CR LF of the first line
            ed.keys("ctrl+s")
            ed.wait_file("tree/sub/c.txt", lambda b: b == b"line\r\nX there\r\n")

            # Subfolders off: only the folder's own files; the histories offer the last search.
            ed.keys("alt+f", "i")
            ed.wait_window(TITLE)
            dialog = ed.dialog(TITLE)
            boxes = ed.combo_boxes(dialog)
            self.assertEqual(boxes[1], ("hello", ["hello"]))
            self.assertEqual(boxes[2][0], ed.path("tree"))
            ed.keys("alt+b", "alt+s")
            self.results(ed, "Total matches: 1")
            self.assertEqual(ed.table_cells()[:2], [ed.path("tree/a.txt"), "4"])
            ed.keys("Escape")
            ed.wait_no_window(TITLE)

    def test_search_with_croatian_mnemonics(self):
        with self.editor(files=TREE, settings={"General": {"Language": "z98cro"}}) as ed:
            ed.wait_window("Dokument:1")
            ed.keys("alt+d", "d")  # Datoteka › Traži u datotekama...
            ed.wait_window("Traži u datotekama.*")
            ed.type("hello")
            ed.keys("alt+u", "Tab", "ctrl+a")  # U mapi
            ed.type(ed.path("tree"))
            ed.keys("alt+o", "alt+t")  # Pretraži podmape, Traži
            cells = self.results(ed, "Ukupno pronađeno: 2")
            self.assertEqual(cells[:4], [ed.path("tree/a.txt"), "4",
                                         ed.path("tree/sub/c.txt"), "7"])
            ed.keys("alt+i")  # Zatvori
            ed.wait_no_window("Traži u datotekama.*")

    def test_search_by_mouse_and_open_a_file_already_open(self):
        with self.editor(files=TREE, args=["tree/a.txt"]) as ed:
            ed.wait_window("a.txt")
            ed.keys("ctrl+n")  # a new document in front of a.txt
            ed.wait_window("Document:.*")
            ed.click_menu("File", "Find (in) Files...")
            dialog = ed.dialog(TITLE)
            find = ed.a11y.find("combo box", within=dialog)[1]
            ed.click_node(find)
            ed.type("hello")
            # The folder from the "..." browser.
            ed.click_button("...", within=dialog)
            ed.dialog("Select a folder:.*")
            ed.type(ed.path("tree"))
            ed.keys("Return")
            ed.wait_no_window("Select a folder:.*")
            wait_until(lambda: ed.combo_boxes(dialog)[2][0] == ed.path("tree"),
                       what="the chosen folder in the folder box")
            ed.click_node(ed.find_one("check box", "Search subfolders", within=dialog))
            ed.click_button("Search", within=dialog)
            self.results(ed, "Total matches: 2")
            ed.click_button("Close", within=dialog)
            ed.wait_no_window(TITLE)

            # a.txt is open behind the new document: its own window takes the selection.
            ed.double_click_node(ed.find_one("table cell", ed.path("tree/a.txt")))
            ed.type("Y")
            ed.keys("ctrl+s")
            ed.wait_file("tree/a.txt", lambda b: b == b"xx Y\r\n")

            # The pop-up menu: Clear empties the list, Close hides the pane; Ctrl+F8 shows it.
            ed.click_node(ed.find_one("table cell", "Total matches: 2"), button=3)
            ed.keys("Down", "Return")  # Clear
            wait_until(lambda: ed.table_cells() == [], what="an empty results list")
            ed.click_node(ed.find_one("tree", ""), button=3)
            ed.keys("Up", "Return")  # Close
            wait_until(lambda: not ed.a11y.find("tree"), what="the results pane to hide")
            ed.keys("ctrl+F8")
            ed.find_one("tree", "")
            self.assertEqual(ed.table_cells(), [])

    def test_a_folder_that_is_not_there_is_named(self):
        with self.editor(files=TREE) as ed:
            ed.wait_window("Document:1")
            ed.keys("alt+f", "i")
            ed.wait_window(TITLE)
            ed.type("hello")
            ed.keys("alt+i", "Tab", "ctrl+a")
            missing = ed.path("no such folder")
            ed.type(missing)
            ed.keys("Return")
            box, text = ed.message_box()
            self.assertIn("Folder not found: " + missing, text)
            ed.keys("Return")
            ed.wait_no_message_box()
            # Nothing was searched or listed; the dialog stays for a better folder.
            self.assertEqual(ed.table_cells(), [])
            ed.wait_window(TITLE)
            ed.keys("ctrl+a")
            ed.type(ed.path("tree"))
            ed.keys("Return")
            self.results(ed, "Total matches: 1")

            # No text: every file of the patterns is listed, without positions.
            ed.keys("alt+w", "ctrl+a", "Delete", "alt+b", "Return")
            wait_until(lambda: ed.table_cells() == [ed.path("tree/a.txt"),
                                                    ed.path("tree/sub/c.txt"),
                                                    "Total matches: 2"],
                       what="the located files")
            # The histories are written at exit: the folder that was not there is kept too.
            ed.keys("Escape")
            ed.wait_no_window(TITLE)
            ed.click_menu("File", "Exit")
            ed.wait_exit()
            self.assertEqual(ed.setting("FindInFiles", "FindWhat1"), "hello")
            self.assertEqual(ed.setting("FindInFiles", "InFolder1"), ed.path("tree"))
            self.assertEqual(ed.setting("FindInFiles", "InFolder2"), missing)

    def test_search_in_a_project_of_the_projects_tab(self):
        root = self.workdir + "/tree"
        project = (f"; Zentrel Editor Project File\r\n; Version 3\r\n; Demo\r\n\r\n"
                   f"[Preferences]\r\nRoot={root}\r\nFilter=*.dat\r\n"
                   f"IncludeSubfolders=1\r\n").encode()
        files = dict(TREE)
        files["data/zentrel-editor/system/demo.zpj"] = project
        with self.editor(files=files) as ed:
            ed.wait_window("Document:1")
            ed.keys("alt+f", "i")
            ed.wait_window(TITLE)
            ed.type("hello")
            ed.keys("alt+p")  # In Project: the project's root and its own patterns
            ed.keys("Return")
            cells = self.results(ed, "Total matches: 1")
            self.assertEqual(cells[:2], [ed.path("tree/b.dat"), "1"])
            ed.keys("Escape")


if __name__ == "__main__":
    main()
