"""Every shortcut of the command table, pressed for real in a document window with a
selection, does what its menu item does when it is clicked: the same starting text and
selection, one run pressing the key, one run clicking the item, and the two outcomes compared
(the saved file and its backup, the windows and dialogs on the screen, whether the program
ended). A menu item that is disabled means its key must do nothing at all."""

import re

from zentrel_e2e import EditorTestCase, main

START = b"alpha beta\r\ngamma\r\n"
SELECT = ("ctrl+Home", "shift+ctrl+Right")  # "alpha " selected
CARET = ("ctrl+Home", "Right")  # the caret between "a" and "l", nothing selected
PASTE_AT_END = ("ctrl+End", ("menu", "Edit", "Paste"))


class Row:
    def __init__(self, key, menu, setup=(), select=SELECT, after=(), observe="text",
                 changes=True):
        self.key = key  # as xdotool names it
        self.menu = menu  # the item's path of captions
        self.setup = setup  # keys, or ("menu", ...) items, before the selection is made
        self.after = after  # steps after the command that show what it did (a paste)
        self.select = select
        self.observe = observe  # "text", "windows" (a new document) or "exit"
        self.changes = changes  # the command does something here (else its item is disabled)


# The command table's shortcuts, by menu. Keys whose command is not built yet have a
# disabled item: for them the key must change nothing.
ROWS = {
    "file": [
        Row("ctrl+n", ("File", "New"), observe="windows"),
        Row("ctrl+o", ("File", "Open...")),
        Row("ctrl+s", ("File", "Save"), setup=("ctrl+End", "type:new line")),
        Row("ctrl+p", ("File", "Print...")),
        Row("alt+F4", ("File", "Exit"), observe="exit"),
    ],
    "undo": [
        Row("ctrl+z", ("Edit", "Undo"), setup=("ctrl+End", "type:typed")),
        Row("ctrl+y", ("Edit", "Redo"), setup=("ctrl+End", "type:typed", ("menu", "Edit", "Undo"))),
        Row("ctrl+shift+z", ("Edit", "Redo"),
            setup=("ctrl+End", "type:typed", ("menu", "Edit", "Undo"))),
    ],
    "clipboard": [
        Row("ctrl+x", ("Edit", "Cut"), after=PASTE_AT_END),
        Row("ctrl+c", ("Edit", "Copy"), after=PASTE_AT_END),
        Row("ctrl+v", ("Edit", "Paste"), setup=("ctrl+End", "shift+Up", ("menu", "Edit", "Copy"))),
        Row("ctrl+i", ("Edit", "Increase indent")),
        Row("ctrl+shift+i", ("Edit", "Decrease indent")),
        Row("ctrl+k", ("Edit", "Format...")),
    ],
    "insert_select": [
        Row("ctrl+F5", ("Edit", "Insert", "Time")),
        Row("ctrl+w", ("Edit", "Select", "Word"), select=CARET),
        Row("ctrl+alt+p", ("Edit", "Select", "Para")),
        Row("shift+alt+p", ("Edit", "Select", "Para")),
        Row("ctrl+a", ("Edit", "Select", "All")),
    ],
    "case": [
        Row("ctrl+u", ("Edit", "Change Case", "Uppercase")),
        Row("ctrl+b", ("Edit", "Change Case", "Capitalize")),
        Row("ctrl+l", ("Edit", "Change Case", "Lowercase"), setup=("shift+ctrl+Right", "ctrl+u")),
        Row("ctrl+d", ("Edit", "Swap Letters"), changes=False),
        Row("ctrl+d", ("Edit", "Swap Letters"), select=CARET),
    ],
    "search": [
        Row("ctrl+f", ("Search", "Find...")),
        Row("F2", ("Search", "Find Previous")),
        Row("F3", ("Search", "Find Next")),
        Row("ctrl+h", ("Search", "Replace...")),
        Row("ctrl+g", ("Search", "Go To...")),
    ],
    "tools_options_help": [
        Row("ctrl+equal", ("Tools", "Compute")),
        Row("shift+F11", ("Tools", "Suggest")),
        Row("alt+Return", ("Options", "Document properties...")),
        Row("F1", ("Help", "Contents")),
        Row("ctrl+F1", ("Help", "Context Help"), changes=False),  # no user help file
    ],
    "macros": [
        Row("ctrl+F7", ("Macros", "Run Multiple...")),
        Row("shift+F7", ("Macros", "Run current Macro"), changes=False),  # no current macro
    ],
}


class Shortcuts(EditorTestCase):
    def outcome(self, row, how, folder):
        with self.editor(folder=folder, files={"t.txt": START}, args=["t.txt"]) as ed:
            ed.wait_window("t.txt")
            self.steps(ed, row.setup)
            ed.keys(*row.select)
            if how == "key":
                ed.keys(row.key)
            elif ed.menu_item_enabled(*row.menu):
                ed.click_menu(*row.menu)
            else:
                self.assertFalse(row.changes, f"{' › '.join(row.menu)} is disabled")
            if row.observe == "exit":
                return {"ended": ed.wait_exit() == 0}
            self.steps(ed, row.after)
            ed.wait_idle(0.3)
            seen = {"dialogs": ed.dialogs(), "documents": sorted(ed.document_titles())}
            ed.dismiss_dialogs()
            if row.observe == "text":
                # The backup a save of the command made, the saved text (Insert Time's digits
                # aside), then where the caret and the selection are: typing replaces the
                # selection.
                seen["backup"] = ed.read_if_there("t.BAK")
                seen["text"] = re.sub(rb"\d", b"9", ed.save_with_menu("t.txt"))
                ed.type("#")
                seen["selection"] = re.sub(rb"\d", b"9", ed.save_with_menu("t.txt"))
            return seen

    def steps(self, ed, steps):
        for step in steps:
            if isinstance(step, tuple):
                ed.click_menu(*step[1:])
            elif step.startswith("type:"):
                ed.type(step[5:])
            else:
                ed.keys(step)

    def check(self, group):
        for number, row in enumerate(ROWS[group]):
            with self.subTest(key=row.key, menu=" › ".join(row.menu)):
                keyed = self.outcome(row, "key", f"{number}-key")
                clicked = self.outcome(row, "menu", f"{number}-menu")
                print(f"{row.key:>13}  {' › '.join(row.menu):<32} {keyed}", flush=True)
                self.assertEqual(keyed, clicked)
                untouched = {"dialogs": [], "documents": ["Document:1", "t.txt"],
                             "text": START, "backup": None,
                             "selection": b"#" + START[len(b"alpha "):]}
                if row.observe == "text" and row.select == SELECT and not row.setup:
                    self.assertEqual(keyed == untouched, not row.changes, keyed)

    def test_file_keys(self):
        self.check("file")

    def test_undo_keys(self):
        self.check("undo")

    def test_clipboard_and_indent_keys(self):
        self.check("clipboard")

    def test_insert_and_select_keys(self):
        self.check("insert_select")

    def test_case_keys(self):
        self.check("case")

    def test_search_keys(self):
        self.check("search")

    def test_tools_options_and_help_keys(self):
        self.check("tools_options_help")

    def test_macro_keys(self):
        self.check("macros")


if __name__ == "__main__":
    main()
