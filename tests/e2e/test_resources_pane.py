"""The resources pane as a user drives it: the clip libraries (an entry inserted at its hot
spot, entries and libraries made and deleted through the pop-up menu and its dialogs), a
project made and used from the Projects tab, and the Files tab's open, rename and copy, each by
keys and by mouse, with a refused input that leaves the files as they were."""

import os

from zentrel_e2e import EditorTestCase, main, wait_until

PROGRAM = "data/zentrel-editor"  # the program folder under the run's XDG_DATA_HOME
TAGS = (b"!LIBRARY=Tags\r\n!TEXT=Bold\r\n<b>\\^</b>\r\n!\r\n"
        b"!TEXT=Para\r\n<p>\r\n!\r\n")
PANE_SHOWN = {"View": {"Libraries": "1"}}


def pane_tab(ed, index):
    """The pane's tab strip shows pictures only: its tabs are found by their order."""
    tabs = wait_until(lambda: len(ed.a11y.find("page tab")) == 3 and ed.a11y.find("page tab"),
                      what="the pane's three tabs")
    ed.click_node(tabs[index])


# The pop-up menus' items in order. A pop-up menu is a window of its own that the
# accessibility tree does not list, so an item is chosen with the arrow keys once the right
# click opened the menu.
LIBRARY_MENU = ["Insert", "Copy", "New Entry...", "Edit Entry...", "Delete Entry",
                "New Library...", "Edit Library...", "Delete Library", "Reload"]


def choose(ed, items, command):
    ed.wait_idle(0.3)
    ed.keys(*["Down"] * (items.index(command) + 1), "Return")


def libraries_on_disk(ed):
    return sorted(f for f in os.listdir(ed.path(PROGRAM)) if f.endswith(".zlb"))


class Libraries(EditorTestCase):
    def test_entries_inserted_and_made_by_keys(self):
        files = {"a.txt": "0123456789éb\r\n".encode(), PROGRAM + "/tags.zlb": TAGS}
        with self.editor(files=files, args=["a.txt"]) as ed:
            ed.wait_window("a.txt")
            # "é" selected at 10: the entry wraps it and it stays selected.
            ed.keys("Home", *["Right"] * 10, "shift+Right")
            ed.keys("ctrl+F11")  # the pane shown: the entry list has the focus
            ed.find_one("list item", "Bold")
            ed.keys("Return")
            ed.type("X")  # the document has the focus and "é" is still selected
            ed.keys("ctrl+s")
            ed.wait_file("a.txt", lambda b: b == b"0123456789<b>X</b>b\r\n")

            # The pop-up menu from the keyboard: New Entry, with the Hotspot button.
            ed.keys("ctrl+F11", "ctrl+F11")
            ed.find_one("list item", "Bold")
            ed.keys("Menu")
            choose(ed, LIBRARY_MENU, "New Entry...")
            ed.wait_window("New Entry in Tags")
            ed.type("Quote")
            ed.keys("alt+t")
            ed.type('"')
            ed.keys("alt+s", delay=0.3)
            ed.type('"')
            ed.keys("alt+o", delay=0.3)
            ed.wait_no_window("New Entry in Tags")
            ed.wait_file(PROGRAM + "/tags.zlb",
                         lambda b: b == TAGS + b'!TEXT=Quote\r\n"\\^"\r\n!\r\n')
            ed.find_one("list item", "Quote")

            # A library name with "/" is refused with a message; no file is made.
            ed.keys("Menu")
            choose(ed, LIBRARY_MENU, "New Library...")
            ed.wait_window("New Library")
            ed.type("a/b")
            ed.keys("Return")
            _, text = ed.message_box()
            self.assertIn('can not hold "/"', text)
            ed.keys("Return")
            ed.wait_no_message_box()
            ed.keys("Escape")
            ed.wait_no_window("New Library")
            self.assertEqual(libraries_on_disk(ed), ["tags.zlb"])

    def menu_on(self, ed, entry, command):
        ed.click_node(ed.find_one("list item", entry), button=3)
        choose(ed, LIBRARY_MENU, command)

    def test_entries_and_libraries_by_mouse(self):
        files = {"a.txt": b"text\r\n", PROGRAM + "/tags.zlb": TAGS}
        with self.editor(files=files, args=["a.txt"], settings=PANE_SHOWN) as ed:
            ed.wait_window("a.txt")
            ed.double_click_node(ed.find_one("list item", "Para"))
            self.assertEqual(ed.save_with_menu("a.txt"), b"<p>text\r\n")

            # Edit Entry: a new name, the text kept.
            self.menu_on(ed, "Bold", "Edit Entry...")
            dialog = ed.dialog("Edit Entry in Tags")
            ed.keys("ctrl+a")
            ed.type("Strong")
            ed.click_button("Ok", within=dialog)
            ed.wait_file(PROGRAM + "/tags.zlb", lambda b: b.startswith(
                b"!LIBRARY=Tags\r\n!TEXT=Strong\r\n<b>\\^</b>\r\n!\r\n!TEXT=Para\r\n"))

            # Delete Entry asks first; the last entry is kept with a message.
            self.menu_on(ed, "Para", "Delete Entry")
            box, text = ed.message_box()
            self.assertEqual(text, "Delete entry: Para")
            ed.answer("Yes", box)
            ed.wait_file(PROGRAM + "/tags.zlb",
                         lambda b: b == b"!LIBRARY=Tags\r\n!TEXT=Strong\r\n<b>\\^</b>\r\n!\r\n")
            self.menu_on(ed, "Strong", "Delete Entry")
            box, text = ed.message_box()
            self.assertEqual(text, "Can't delete last entry!")
            ed.answer("Ok", box)
            ed.wait_no_message_box()
            self.assertEqual(ed.read(PROGRAM + "/tags.zlb"),
                             b"!LIBRARY=Tags\r\n!TEXT=Strong\r\n<b>\\^</b>\r\n!\r\n")

            # New Library, then Delete Library of the one selected.
            self.menu_on(ed, "Strong", "New Library...")
            dialog = ed.dialog("New Library")
            ed.type("Notes")
            ed.click_button("Ok", within=dialog)
            ed.wait_file(PROGRAM + "/Notes.zlb", lambda b: b == (
                b"!LIBRARY=Notes\r\n!TEXT=Empty Entry\r\nEmpty\r\n!\r\n"))
            self.assertEqual(libraries_on_disk(ed), ["Notes.zlb", "tags.zlb"])
            # The selector keeps its position, which is now the new library's (file names
            # in their order).
            ed.find_one("combo box", "Notes")
            self.menu_on(ed, "Empty Entry", "Delete Library")
            box, text = ed.message_box()
            self.assertEqual(text, "Delete Library: Notes")
            ed.answer("Yes", box)
            wait_until(lambda: libraries_on_disk(ed) == ["tags.zlb"], what="the library deleted")
            ed.find_one("list item", "Strong")

    def test_copy_rename_and_reload(self):
        files = {"a.txt": b"text\r\n", PROGRAM + "/tags.zlb": TAGS}
        with self.editor(files=files, args=["a.txt"], settings=PANE_SHOWN) as ed:
            ed.wait_window("a.txt")
            self.menu_on(ed, "Bold", "Copy")
            wait_until(lambda: ed.clipboard() == b"<b>?</b>", what="the entry on the clipboard")

            # Edit Library by keys renames the library; its file keeps its name.
            ed.keys("Menu")
            choose(ed, LIBRARY_MENU, "Edit Library...")
            ed.wait_window("Edit Library")
            ed.keys("ctrl+a")
            ed.type("Markup")
            ed.keys("Return")
            ed.wait_file(PROGRAM + "/tags.zlb",
                         lambda b: b == b"!LIBRARY=Markup\r\n" + TAGS.split(b"\r\n", 1)[1])
            ed.find_one("combo box", "Markup")
            self.assertEqual(libraries_on_disk(ed), ["tags.zlb"])

            # A library written by another program is listed after Reload; the selector keeps
            # its position, where the new file now stands (file names in their order).
            ed.write(PROGRAM + "/more.zlb", b"!LIBRARY=More\r\n!TEXT=One\r\n1\r\n!\r\n")
            self.menu_on(ed, "Bold", "Reload")
            ed.find_one("combo box", "More")
            ed.find_one("list item", "One")


def projects_on_disk(ed):
    return sorted(f for f in os.listdir(ed.path(PROGRAM + "/system")) if f.endswith(".zpj"))


def project_file(root, name="Demo", filter="*.txt;*.ini"):
    return (f"; Zentrel Editor Project File\r\n; Version 3\r\n; {name}\r\n\r\n"
            f"[Preferences]\r\nRoot={root}\r\nFilter={filter}\r\n"
            f"IncludeSubfolders=1\r\n").encode()


# The Projects menu from the file list, and from the selector (its file commands hidden).
PROJECT_MENU = ["Open File", "Insert File", "Open all files in this folder", "Refresh",
                "Close Project", "Edit Project", "Delete Project", "New Project"]
SELECTOR_MENU = PROJECT_MENU[3:]


class Projects(EditorTestCase):
    def files(self):
        root = os.path.join(self.workdir, "proj")
        return root, {"a.txt": b"text\r\n", "proj/one.txt": b"one\r\n", "proj/two.ini": b"x=1\r\n",
                      "proj/README": b"r", "proj/sub/three.txt": b"3\r\n",
                      PROGRAM + "/system/demo.zpj": project_file(root)}

    def test_project_opened_and_made_by_keys(self):
        root, files = self.files()
        with self.editor(files=files, args=["a.txt"]) as ed:
            ed.wait_window("a.txt")
            # No library: the entry list hands on to the tab strip, whose arrows change tabs.
            ed.keys("ctrl+F11", "shift+Tab", "Right", "Tab")
            ed.keys("Down", "Return", delay=0.3)  # the selector's list: Demo
            ed.find_one("combo box", "Demo")
            cells = [c.name for c in ed.a11y.find("table cell")]
            self.assertIn("one.txt", cells)
            self.assertIn("two.ini", cells)
            self.assertNotIn("README", cells)
            ed.keys("Tab", "Tab", "Return")  # the tree, the file list: one.txt opened
            ed.wait_window("one.txt")

            # New Project from the pop-up menu: a name in use is refused and nothing written.
            ed.keys("ctrl+F11", "ctrl+F11", "Menu")
            choose(ed, PROJECT_MENU, "New Project")
            ed.wait_window("New Project")
            ed.type("Demo")
            ed.keys("Tab")
            ed.type(root + "/sub")
            ed.keys("Return")
            _, text = ed.message_box()
            self.assertEqual(text, "Project with name Demo already exist.")
            ed.keys("Return")
            ed.wait_no_message_box()
            ed.keys("Escape")
            ed.wait_no_window("New Project")
            self.assertEqual(projects_on_disk(ed), ["demo.zpj"])

            ed.keys("Menu")
            choose(ed, PROJECT_MENU, "New Project")
            ed.wait_window("New Project")
            ed.type("Sub")
            ed.keys("Tab")
            ed.type(root + "/sub")
            ed.keys("Return")
            ed.wait_no_window("New Project")
            self.assertEqual(projects_on_disk(ed), ["Sub.zpj", "demo.zpj"])
            written = ed.read(PROGRAM + "/system/Sub.zpj")
            self.assertIn(b"\r\n[Preferences]\r\nRoot=" + (root + "/sub").encode() + b"\r\n",
                          written)

    def test_project_used_and_closed_by_mouse(self):
        root, files = self.files()
        with self.editor(files=files, args=["a.txt"], settings=PANE_SHOWN) as ed:
            ed.wait_window("a.txt")
            pane_tab(ed, 1)
            ed.click_node(ed.find_one("combo box", "Projects"))  # none open yet
            ed.click_node(ed.find_one("list item", "Demo"))
            ed.double_click_node(ed.find_one("table cell", "one.txt"))
            ed.wait_window("one.txt")
            ed.type("changed ")  # the opened file has the focus
            ed.click_node(ed.find_one("table cell", "sub"))
            ed.click_node(ed.find_one("table cell", "three.txt"), button=3)
            choose(ed, PROJECT_MENU, "Open all files in this folder")
            ed.wait_window("three.txt")

            # Close Project, the save prompt cancelled: the project and its documents stay.
            selector = ed.find_one("combo box", "Demo")
            ed.click_node(selector, button=3)
            choose(ed, SELECTOR_MENU, "Close Project")
            box, text = ed.message_box()
            self.assertEqual(text, "Close all current project files?")
            ed.answer("Yes", box)
            box, text = ed.message_box()
            self.assertIn("one.txt", text)
            ed.answer("Cancel", box)
            ed.wait_no_message_box()
            ed.find_one("combo box", "Demo")
            self.assertTrue({"one.txt", "three.txt"} <= set(ed.document_titles()))
            self.assertEqual(ed.read(PROGRAM + "/system/demo.zpj"), project_file(root))

            # Closed for good, the change not saved: the files are recorded in the project.
            ed.click_node(selector, button=3)
            choose(ed, SELECTOR_MENU, "Close Project")
            ed.answer("Yes", ed.message_box()[0])
            ed.answer("No", ed.message_box()[0])
            ed.wait_no_window("three.txt")
            ed.wait_no_window("one.txt")
            self.assertEqual(ed.read("proj/one.txt"), b"one\r\n")
            recorded = ed.read(PROGRAM + "/system/demo.zpj")
            self.assertIn(("[Files]\r\n1=" + root + "/one.txt\r\n2=" + root +
                           "/sub/three.txt\r\n").encode(), recorded)

    def test_project_file_inserted_refreshed_edited_and_deleted(self):
        root, files = self.files()
        with self.editor(files=files, args=["a.txt"], settings=PANE_SHOWN) as ed:
            ed.wait_window("a.txt")
            pane_tab(ed, 1)
            ed.click_node(ed.find_one("combo box", "Projects"))
            ed.click_node(ed.find_one("list item", "Demo"))
            ed.click_node(ed.find_one("table cell", "one.txt"), button=3)
            choose(ed, PROJECT_MENU, "Insert File")
            self.assertEqual(ed.save_with_menu("a.txt"), b"one\r\ntext\r\n")

            # A file made by another program is listed after Refresh.
            ed.write("proj/new.txt", b"new\r\n")
            ed.click_node(ed.find_one("table cell", "one.txt"), button=3)
            choose(ed, PROJECT_MENU, "Refresh")
            ed.find_one("table cell", "new.txt")

            # Edit Project: the new name and folder are written into the same file.
            ed.click_node(ed.find_one("combo box", "Demo"), button=3)
            choose(ed, SELECTOR_MENU, "Edit Project")
            ed.wait_window("Edit Project")
            ed.keys("ctrl+a")
            ed.type("Renamed")
            ed.keys("Tab", "ctrl+a")
            ed.type(root + "/sub")
            ed.keys("Return")
            ed.wait_no_window("Edit Project")
            ed.find_one("combo box", "Renamed")
            ed.find_one("table cell", "three.txt")
            self.assertEqual(projects_on_disk(ed), ["demo.zpj"])
            self.assertIn(b"; Renamed\r\n", ed.read(PROGRAM + "/system/demo.zpj"))
            self.assertIn(("Root=" + root + "/sub\r\n").encode(),
                          ed.read(PROGRAM + "/system/demo.zpj"))

            # Delete Project answered No keeps it; Yes removes its file.
            for answer in ("No", "Yes"):
                ed.click_node(ed.find_one("combo box", "Renamed"), button=3)
                choose(ed, SELECTOR_MENU, "Delete Project")
                box, text = ed.message_box()
                self.assertEqual(text, "Delete project Renamed?")
                ed.answer(answer, box)
                ed.wait_no_message_box()
                if answer == "No":
                    self.assertEqual(projects_on_disk(ed), ["demo.zpj"])
            wait_until(lambda: projects_on_disk(ed) == [], what="the project file deleted")
            ed.find_one("combo box", "Projects")


FILES_MENU = ["Open", "Insert", "Copy To...", "Move To...", "Delete", "Rename", "Refresh"]


class FilesTab(EditorTestCase):
    def start(self):
        files = {"work/a.txt": b"alpha\r\n", "work/b.txt": b"beta\r\n", "work/sub/keep": b""}
        return files, os.path.join(self.workdir, "work")

    def test_files_opened_inserted_and_renamed_by_keys(self):
        files, work = self.start()
        with self.editor(files=files, cwd=work) as ed:
            ed.keys("ctrl+F11", "shift+Tab", "Right", "Right", "Tab", "Tab", "Tab")
            ed.find_one("table cell", "b.txt")
            ed.keys("Return")  # a.txt, the first file, opened
            ed.wait_window("a.txt")
            ed.keys("ctrl+F11", "ctrl+F11", "Down", "shift+Return")  # b.txt inserted
            self.assertEqual(ed.save_with_menu("work/a.txt"), b"beta\r\nalpha\r\n")

            # Rename onto a name in use: a message, neither file changed.
            ed.keys("ctrl+F11", "ctrl+F11", "Menu")
            choose(ed, FILES_MENU, "Rename")
            ed.keys("ctrl+a")
            ed.type("a.txt")
            ed.keys("Return")
            _, text = ed.message_box()
            self.assertEqual(text, "A file named a.txt already exists.")
            ed.keys("Return")
            ed.wait_no_message_box()
            self.assertEqual(ed.read("work/b.txt"), b"beta\r\n")
            self.assertEqual(ed.read("work/a.txt"), b"beta\r\nalpha\r\n")

            ed.keys("ctrl+F11", "ctrl+F11", "Down", "Menu")
            choose(ed, FILES_MENU, "Rename")
            ed.keys("ctrl+a")
            ed.type("c.txt")
            ed.keys("Return")
            ed.find_one("table cell", "c.txt")
            self.assertFalse(os.path.exists(ed.path("work/b.txt")))
            self.assertEqual(ed.read("work/c.txt"), b"beta\r\n")

    def copy_to(self, ed, name, folder):
        ed.click_node(ed.find_one("table cell", name), button=3)
        choose(ed, FILES_MENU, "Copy To...")
        ed.dialog("Select destination folder:")
        ed.keys("ctrl+a")
        ed.type(folder)
        ed.keys("Return")

    def test_files_opened_copied_and_deleted_by_mouse(self):
        files, work = self.start()
        with self.editor(files=files, cwd=work) as ed:
            ed.click_menu("Window", "Resource Tab...")
            pane_tab(ed, 2)
            ed.double_click_node(ed.find_one("table cell", "a.txt"))
            ed.wait_window("a.txt")

            # Copy To the file's own folder is refused; the file stays as it was.
            self.copy_to(ed, "b.txt", work)
            _, text = ed.message_box()
            self.assertEqual(text, "Can't complete this operation")
            ed.keys("Return")
            ed.wait_no_message_box()
            self.assertEqual(ed.read("work/b.txt"), b"beta\r\n")

            self.copy_to(ed, "b.txt", work + "/sub")
            ed.wait_file("work/sub/b.txt", lambda b: b == b"beta\r\n")
            self.assertEqual(ed.read("work/b.txt"), b"beta\r\n")

            # Delete asks, then the file goes to the desktop's trash.
            ed.click_node(ed.find_one("table cell", "b.txt"), button=3)
            choose(ed, FILES_MENU, "Delete")
            box, text = ed.message_box()
            self.assertEqual(text, "Delete b.txt?")
            ed.answer("Yes", box)
            wait_until(lambda: not os.path.exists(ed.path("work/b.txt")), what="b.txt deleted")
            self.assertEqual(ed.read("data/Trash/files/b.txt"), b"beta\r\n")

            ed.click_menu("Window", "Resource Tab...")  # the pane hidden again
            wait_until(lambda: not ed.a11y.find("page tab"), what="the pane to hide")

    def test_files_moved_and_refreshed_by_keys(self):
        files, work = self.start()
        with self.editor(files=files, cwd=work) as ed:
            ed.keys("ctrl+F11", "shift+Tab", "Right", "Right", "Tab", "Tab", "Tab")
            ed.find_one("table cell", "b.txt")
            # Move To the file's own folder is refused; then to sub it moves.
            for folder, message in ((work, True), (work + "/sub", False)):
                ed.keys("Menu")
                choose(ed, FILES_MENU, "Move To...")
                ed.dialog("Select destination folder:")
                ed.keys("ctrl+a")
                ed.type(folder)
                ed.keys("Return")
                if message:
                    _, text = ed.message_box()
                    self.assertEqual(text, "Can't complete this operation")
                    ed.keys("Return")
                    ed.wait_no_message_box()
                    self.assertEqual(ed.read("work/a.txt"), b"alpha\r\n")
                    ed.keys("ctrl+F11", "ctrl+F11")
            ed.wait_file("work/sub/a.txt", lambda b: b == b"alpha\r\n")
            self.assertFalse(os.path.exists(ed.path("work/a.txt")))

            ed.write("work/c.txt", b"gamma\r\n")
            ed.keys("ctrl+F11", "ctrl+F11", "Menu")
            choose(ed, FILES_MENU, "Refresh")
            ed.find_one("table cell", "c.txt")


if __name__ == "__main__":
    main()
