"""The Utilities menu in use: Quick Run and the user tools capturing their output into a new
document, values of the document that must stay text, a tool stopped while it runs, and tools
or accessories that cannot start saying why."""

import os
import re

from zentrel_e2e import EditorTestCase, main

CROATIAN = {"General": {"Language": "z98cro"}}


def tools_section(*tools):
    """The settings of user tools 1, 2, ...: (menu text, command, parameters, flags)."""
    keys = {}
    for n, (caption, command, parameters, flags) in enumerate(tools, start=1):
        keys.update({f"mc{n}": caption, f"cd{n}": command, f"pm{n}": parameters,
                     f"fl{n}": str(flags)})
    return keys


DOS_AND_CAPTURE = 3
CAPTURE = 2


class Utilities(EditorTestCase):
    def save_output_as(self, ed, title, name, menu=("File", "Save As...")):
        """The output document's text as Save As writes it (the window is the active one);
        the window takes the file's name once it was written."""
        ed.wait_window(title)
        ed.click_menu(*menu)
        ed.wait_window("Save As|Spremi kao")
        ed.keys("ctrl+a")
        ed.type(ed.path(name))
        ed.keys("Return")
        ed.wait_window(re.escape(name))
        return ed.read(name)

    def run_from_quick_run(self, ed, command, options=("space",)):
        """Types the command into the open Quick Run dialog and runs it with the options'
        keys pressed on the two check boxes (Tab past the browse button, the folder and the
        parameters to "DOS command")."""
        ed.keys("alt+a", "ctrl+a")
        ed.type(command)
        ed.keys("Tab", "Tab", "Tab", "Tab")
        for key in options:
            ed.keys(key)
        ed.keys("Return")

    def test_quick_run_by_keyboard_captures_output_and_keeps_ten_commands(self):
        history = {"QuickRun": {str(n): f"old {n}" for n in range(1, 11)}}
        with self.editor(settings=history) as ed:
            ed.wait_window("Document:1")
            ed.keys("alt+u", "r")
            ed.wait_window("Quick Run")
            # "Capture output" only: echo runs without the shell.
            self.run_from_quick_run(ed, "echo hi", ("Tab", "space"))
            ed.wait_window("Command output:2")
            self.assertEqual(ed.dialogs(), ["Quick Run"])  # it stays open for the next one
            ed.keys("Escape")
            ed.wait_no_window("Quick Run")
            self.assertEqual(self.save_output_as(ed, "Command output:2", "hi.txt"), b"hi\n")
            # The output was not a modified document: Exit asks nothing. The new command
            # heads the ten kept; the oldest went.
            ed.click_menu("File", "Exit")
            ed.wait_exit()
            kept = [ed.setting("QuickRun", str(n)) for n in range(1, 12)]
            self.assertEqual(kept, ["echo hi"] + [f"old {n}" for n in range(1, 10)] + [None])

    def test_quick_run_by_its_toolbar_button_runs_a_program_chosen_by_browsing(self):
        # Its toolbar button, put on the toolbar.
        toolbar = {"Toolbar": {"Buttons": "sep1,;New,1;Quick Run,45;"}}
        ed = self.editor(files={"my tool.sh": b"#!/bin/sh\necho ran \"$1\"\n"},
                         settings=toolbar)
        os.chmod(ed.path("my tool.sh"), 0o755)
        with ed:
            ed.wait_window("Document:1")
            ed.click_node(ed.toolbar_button("Quick Run"))
            dialog = ed.dialog("Quick Run")
            ed.click_button("...", within=dialog)
            ed.wait_window("Select a file")
            ed.keys("ctrl+a")
            ed.type(ed.path("my tool.sh"))
            ed.keys("Return")
            ed.wait_no_window("Select a file")
            # The chosen program is one word, its space quoted.
            self.assertEqual(ed.combo_boxes(dialog)[0][0], "'" + ed.path("my tool.sh") + "'")
            ed.click_node(ed.find_one("text", "Parameters", within=dialog))
            ed.type("one two")
            ed.click_node(ed.find_one("check box", "Capture output", within=dialog))
            ed.click_button("Ok", within=dialog)
            ed.wait_window("Command output:2")
            ed.click_button("Close", within=dialog)
            ed.wait_no_window("Quick Run")
            self.assertEqual(self.save_output_as(ed, "Command output:2", "ran.txt"), b"ran one\n")

    def test_quick_run_in_croatian(self):
        with self.editor(settings=CROATIAN) as ed:
            ed.wait_window("Dokument:1")
            ed.keys("alt+l", "b")  # Uslužni programi › Brzo pokretanje...
            ed.wait_window("Brzo pokretanje")
            ed.keys("alt+n")  # Naredba
            ed.type("echo bok")
            ed.keys("Tab", "Tab", "Tab", "Tab", "Tab", "space", "Return")
            ed.wait_window("Izlaz naredbe:2")
            ed.keys("alt+i")  # Zatvori
            ed.wait_no_window("Brzo pokretanje")
            self.assertEqual(self.save_output_as(ed, "Izlaz naredbe:2", "bok.txt",
                                                 ("Datoteka", "Spremi kao...")), b"bok\n")

    def test_user_tools_by_mouse_take_the_documents_values_as_text(self):
        name = "a;b $(touch zz).txt"
        tools = tools_section(("Echo selection", "echo", "$Sel", DOS_AND_CAPTURE),
                              ("Echo file", "echo", "$File", DOS_AND_CAPTURE),
                              ("Greet", "echo", "a $Prompt(Name?) b", CAPTURE))
        with self.editor(files={name: b"x; touch zz\r\n"}, args=[name],
                         settings={"Utilities": tools}) as ed:
            ed.wait_window(re.escape(name))
            ed.keys("shift+End")
            ed.click_menu("Utilities", "1 Echo selection")
            self.assertEqual(self.save_output_as(ed, r"Command output:\d+", "sel.txt"),
                             b"x; touch zz\n")

            # Its window again, by its title bar (the output's window lies over the rest).
            frame = ed.document_window(name).queryComponent().getExtents(0)
            ed.click(frame.x + 80, frame.y + 11)
            ed.click_menu("Utilities", "2 Echo file")
            self.assertEqual(self.save_output_as(ed, r"Command output:\d+", "file.txt"),
                             ed.path(name).encode() + b"\n")
            self.assertFalse(os.path.exists(ed.path("zz")))

            # By keyboard: the prompt's answer goes where the prompt was.
            ed.keys("alt+u", "3")
            box = ed.dialog("Enter parameter")
            self.assertIn("Name?", ed.dialog_text(box))
            ed.type("x")
            ed.keys("Return")
            self.assertEqual(self.save_output_as(ed, r"Command output:\d+", "greet.txt"),
                             b"a x b\n")
            self.assertEqual(ed.read(name), b"x; touch zz\r\n")

    def test_a_captured_command_is_stopped_by_esc_or_the_cancel_button(self):
        with self.editor() as ed:
            ed.wait_window("Document:1")
            ed.click_menu("Utilities", "Quick Run...")
            ed.wait_window("Quick Run")
            # Both options: the shell runs it.
            self.run_from_quick_run(ed, "echo started; sleep 60", ("space", "Tab", "space"))
            ed.find_one("push button", "Cancel")
            ed.keys("Escape")
            self.assertEqual(self.save_output_as(ed, "Command output:2", "esc.txt"),
                             b"started\n")

            ed.click_menu("Utilities", "Quick Run...")
            ed.wait_window("Quick Run")
            ed.click_button("Ok")
            ed.click_button("Cancel")
            self.assertEqual(self.save_output_as(ed, "Command output:3", "click.txt"),
                             b"started\n")

    def test_a_tool_that_cannot_start_says_why_and_changes_nothing(self):
        tools = tools_section(("Missing", "no-such-program-zq", "", 0))
        accessories = {"Clipboard Viewer": ("ClipboardViewer", "Clipboard Viewer"),
                       "Character Map": ("CharacterMap", "Character map"),
                       "Control Panel": ("ControlPanel", "Control Panel"),
                       "Explorer": ("Explorer", "Explorer"),
                       "Calculator": ("Calculator", "Calculator")}
        for key, _ in accessories.values():
            tools[key] = f"no-such-{key.lower()}-zq"
        with self.editor(files={"t.txt": b"keep\r\n"}, args=["t.txt"],
                         settings={"Utilities": tools}) as ed:
            ed.wait_window("t.txt")
            documents = ed.document_titles()
            ed.click_menu("Utilities", "1 Missing")
            _, text = ed.message_box()
            self.assertIn("no-such-program-zq", text)
            ed.keys("Return")
            ed.wait_no_message_box()

            for caption, (key, name) in accessories.items():
                ed.click_menu("Utilities", caption)
                _, text = ed.message_box()
                self.assertIn(f"Can't execute {name}.", text)
                self.assertIn(f"no-such-{key.lower()}-zq", text)
                ed.keys("Return")
                ed.wait_no_message_box()

            # Captured: the failure is said and no output document is left behind.
            ed.keys("alt+u", "r")
            ed.wait_window("Quick Run")
            self.run_from_quick_run(ed, "no-such-program-zq --now", ("Tab", "space"))
            _, text = ed.message_box()
            self.assertIn("no-such-program-zq", text)
            ed.keys("Return")
            ed.wait_no_message_box()
            ed.keys("Escape")
            ed.wait_no_window("Quick Run")
            self.assertEqual(ed.document_titles(), documents)
            self.assertEqual(ed.read("t.txt"), b"keep\r\n")

    def test_an_accessory_starts_the_program_its_setting_names(self):
        # A stand-in file manager that writes down its arguments.
        script = b'#!/bin/sh\nprintf "%s\\n" "$@" > "$(dirname "$0")/shown.txt"\n'
        files = {"my notes/t.txt": b"text\r\n", "manager.sh": script}
        ed = self.editor(files=files, args=["my notes/t.txt"])
        os.chmod(ed.path("manager.sh"), 0o755)
        ed.write_settings({"Utilities": {"Explorer": ed.path("manager.sh") + " $Dir"}})
        with ed:
            ed.wait_window("t.txt")
            ed.keys("alt+u", "e")  # Explorer, on the document's folder: one argument
            self.assertEqual(ed.wait_file("shown.txt", lambda b: b) and ed.read("shown.txt"),
                             ed.path("my notes").encode() + b"\n")


if __name__ == "__main__":
    main()
