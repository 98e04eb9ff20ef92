"""Printing through the real program: the print dialog into a PDF file (read back with
pdftotext), the print preview's paging, zoom and pop-up menu, Print Setup, and what an empty
document or a cancelled dialog does."""

import os
import re
import subprocess

from zentrel_e2e import EditorTestCase, main, wait_until

CROATIAN = {"General": {"Language": "z98cro"}}


def numbered_lines(count):
    return "".join(f"line {i} of the text\r\n" for i in range(1, count + 1)).encode()


def pdf_pages(path):
    """Each page's text as pdftotext reads it (form feeds part the pages)."""
    out = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True,
                         check=True).stdout
    return out.split("\f")[:-1]


def pdf_words(path, page):
    """(xMin in points, word) for every word of one page, with pdftotext's bounding boxes."""
    out = subprocess.run(["pdftotext", "-bbox", "-f", str(page), "-l", str(page), path, "-"],
                         capture_output=True, text=True, check=True).stdout
    return [(float(m.group(1)), m.group(2))
            for m in re.finditer(r'<word xMin="([\d.]+)"[^>]*>([^<]*)</word>', out)]


class Printing(EditorTestCase):
    def print_to_file(self, ed, path, click=False):
        """In the open print dialog: the PDF printer's output file, then Print (its button or
        Return)."""
        dialog = ed.dialog("Print")
        ed.keys("alt+f", "ctrl+a")
        ed.type(path)
        if click:
            ed.click_button("Print", within=dialog)
        else:
            ed.keys("Return")
        ed.wait_no_window("Print")

    def test_print_to_a_pdf_file_with_the_keyboard(self):
        settings = {"Print": {"Margins": "0.5/0.5/1/1", "lHeader": "Page &p of &F"}}
        with self.editor(files={"Note.TXT": numbered_lines(80)}, args=["Note.TXT"],
                         settings=settings) as ed:
            ed.wait_window("Note.TXT")
            ed.keys("ctrl+p")
            self.print_to_file(ed, ed.path("out.pdf"))
            ed.wait_file("out.pdf", lambda b: b.rstrip().endswith(b"%%EOF"))
            pages = pdf_pages(ed.path("out.pdf"))
            self.assertEqual(len(pages), 2)
            # The path keeps its case; the page number counts from 1.
            self.assertIn("Page 2 of " + ed.path("Note.TXT"), pages[1])
            self.assertIn("Page 1 of " + ed.path("Note.TXT"), pages[0])
            self.assertIn("line 80 of the text", pages[1])
            # Half an inch from the paper's left edge: the header and every text line.
            words = pdf_words(ed.path("out.pdf"), 2)
            starts = [x for x, w in words if w in ("Page", "line")]
            self.assertGreater(len(starts), 10)
            for x in starts:
                self.assertAlmostEqual(x, 36, delta=1.5)
            self.assertEqual(ed.read("Note.TXT"), numbered_lines(80))

    def test_print_with_the_mouse_a_mac_file_numbered_and_every_document_with_shift(self):
        settings = {"Print": {"LineNumbers": "1"}}
        files = {"mac.txt": b"first\rsecond\rthird", "two.txt": b"other text\r\n"}
        with self.editor(files=files, args=["mac.txt"], settings=settings) as ed:
            ed.wait_window("mac.txt")
            ed.click_button("Print")
            self.print_to_file(ed, ed.path("mac.pdf"), click=True)
            ed.wait_file("mac.pdf", lambda b: b.rstrip().endswith(b"%%EOF"))
            [page] = pdf_pages(ed.path("mac.pdf"))
            lines = [l.split() for l in page.splitlines() if l.strip()]
            # CR ends a line as LF does: three lines, numbered.
            self.assertEqual(lines, [["1", "first"], ["2", "second"], ["3", "third"]])

            # With Shift held, every open document: one after the other into the file.
            self.assertEqual(ed.start_again(["two.txt"]), 0)
            ed.wait_window("two.txt")
            ed.click_button("Print", modifiers=("shift",))
            self.print_to_file(ed, ed.path("all.pdf"))
            ed.wait_file("all.pdf", lambda b: b.rstrip().endswith(b"%%EOF"))
            texts = [" ".join(p.split()) for p in pdf_pages(ed.path("all.pdf"))]
            self.assertEqual(len(texts), 3)  # Document:1 (empty), mac.txt, two.txt
            self.assertEqual(texts[1], "1 first 2 second 3 third")
            # The line end after the text starts line 2, which gets its number.
            self.assertEqual(texts[2], "1 other text 2")

    def test_the_tab_menu_prints_the_clicked_document(self):
        files = {"a.txt": b"alpha\r\n", "b.txt": b"beta\r\n"}
        with self.editor(files=files, args=["a.txt"],
                         settings={"View": {"DocumentTabs": "1"}}) as ed:
            ed.wait_window("a.txt")
            self.assertEqual(ed.start_again(["b.txt"]), 0)
            ed.wait_window("b.txt")
            ed.click_node(ed.find_one("page tab", "a.txt"), button=3)
            ed.wait_idle(0.3)
            # Print, the second item, after Document Properties.
            ed.keys("Down", "Down", "Return")
            self.print_to_file(ed, ed.path("tab.pdf"))
            ed.wait_file("tab.pdf", lambda b: b.rstrip().endswith(b"%%EOF"))
            self.assertEqual([p.split() for p in pdf_pages(ed.path("tab.pdf"))], [["alpha"]])

    def test_preview_pages_zooms_menu_and_print(self):
        with self.editor(files={"long.txt": numbered_lines(120)}, args=["long.txt"]) as ed:
            ed.wait_window("long.txt")
            ed.click_menu("File", "Print Preview")
            preview = ed.dialog("Print Preview - long.txt")

            def status():
                return ed.dialog_text(preview)

            def enabled(name):
                button = ed.find_one("push button", name, within=preview)
                return button.getState().contains(ed.a11y.pyatspi.STATE_ENABLED)

            self.assertEqual(status(), "Page 1")
            self.assertFalse(enabled("Previous page"))
            ed.click_button("Next page", within=preview)
            wait_until(lambda: status() == "Page 2", what="page 2")
            ed.keys("Next")  # Page Down
            wait_until(lambda: status() == "Page 3", what="page 3")
            self.assertFalse(enabled("Next page"))  # the text ends on page 3
            self.assertTrue(enabled("Previous page"))
            ed.keys("Prior")
            wait_until(lambda: status() == "Page 2", what="back on page 2")
            # The pop-up menu over the page goes back as the button does (its first item).
            x, y = ed.a11y.centre(preview)
            ed.click(x, y, button=3)
            ed.wait_idle(0.3)
            ed.keys("Down", "Return")
            wait_until(lambda: status() == "Page 1", what="back on page 1")
            ed.click_button("Zoom in", within=preview)
            wait_until(lambda: not enabled("Zoom in") and enabled("Zoom out"), what="zoom")
            ed.keys("minus")
            wait_until(lambda: enabled("Zoom in") and not enabled("Zoom out"), what="zoom out")
            ed.keys("Escape")
            ed.wait_no_window("Print Preview.*")

            # From the toolbar, Close; then by the menu's mnemonics, and its Print button leads
            # to the print dialog.
            ed.click_button("Print Preview")
            preview = ed.dialog("Print Preview - long.txt")
            ed.click_button("Close", within=preview)
            ed.wait_no_window("Print Preview.*")
            ed.keys("alt+f", "w", delay=0.2)
            preview = ed.dialog("Print Preview - long.txt")
            ed.click_button("Print", within=preview)
            ed.wait_no_window("Print Preview.*")
            self.print_to_file(ed, ed.path("long.pdf"))
            ed.wait_file("long.pdf", lambda b: b.rstrip().endswith(b"%%EOF"))
            pages = pdf_pages(ed.path("long.pdf"))
            # The preview showed three pages: the printed pages are as many.
            self.assertEqual(len(pages), 3)
            self.assertIn("line 120 of the text", pages[2])

    def test_an_empty_document_or_a_cancelled_dialog_prints_nothing(self):
        with self.editor() as ed:
            ed.wait_window("Document:1")
            # An empty document: neither the dialog nor the preview opens.
            ed.keys("ctrl+p")
            ed.click_menu("File", "Print Preview")
            ed.click_button("Print")
            ed.wait_idle(0.5)
            self.assertEqual(ed.dialogs(), [])

            ed.type("words")
            # Cancelling the dialog prints nothing.
            ed.keys("ctrl+p")
            ed.dialog("Print")
            ed.keys("Escape")
            ed.wait_no_window("Print")
            ed.click_button("Print")
            dialog = ed.dialog("Print")
            ed.click_button("Cancel", within=dialog)
            ed.wait_no_window("Print")
            self.assertEqual([p for p in os.listdir(ed.workdir) if p.endswith(".pdf")], [])

    def print_setup(self, ed, keys):
        """Opens Print Setup from the File menu with its mnemonics."""
        ed.keys(*keys["open"], delay=0.2)
        return ed.dialog(keys["title"])

    def check_print_setup(self, keys, settings=None):
        with self.editor(settings=settings) as ed:
            ed.wait_window(keys["document"])
            ed.click_menu(*keys["menu"])
            dialog = ed.dialog(keys["title"])
            # The left margin has the focus with its text selected: a margin above three
            # inches is saved as one.
            ed.type("5")
            ed.keys(keys["right"], "ctrl+a")
            ed.type("0.5")
            ed.keys(keys["numbers"], keys["wrap"])
            ed.click_button(keys["ok"], within=dialog)
            ed.wait_no_window(keys["title"])
            wait_until(lambda: ed.setting("Print", "Margins") == "1/0.5/1/1", what="margins")
            self.assertEqual(ed.setting("Print", "LineNumbers"), "1")
            self.assertEqual(ed.setting("Print", "WrapLines"), "0")

            # Again by the keyboard: what it shows is what was saved; Esc writes nothing.
            self.print_setup(ed, keys)
            ed.keys(keys["numbers"])
            ed.keys(keys["left"], "ctrl+a")
            ed.type("2")
            ed.keys("Escape")
            ed.wait_no_window(keys["title"])
            self.assertEqual(ed.setting("Print", "Margins"), "1/0.5/1/1")
            self.assertEqual(ed.setting("Print", "LineNumbers"), "1")
            self.print_setup(ed, keys)
            ed.keys("Return")
            ed.wait_no_window(keys["title"])
            self.assertEqual(ed.setting("Print", "LineNumbers"), "1")
            self.assertEqual(ed.setting("Print", "Margins"), "1/0.5/1/1")

    def test_print_setup(self):
        self.check_print_setup({"document": "Document:1", "menu": ("File", "Print Setup..."),
                                "open": ("alt+f", "u"), "title": "Preferences",
                                "left": "alt+l", "right": "alt+r", "numbers": "alt+n",
                                "wrap": "alt+w", "ok": "Ok"})

    def test_print_setup_in_croatian(self):
        self.check_print_setup({"document": "Dokument:1",
                                "menu": ("Datoteka", "Postavke ispisa..."),
                                "open": ("alt+d", "t"), "title": "Postavke",
                                "left": "alt+l", "right": "alt+d", "numbers": "alt+b",
                                "wrap": "alt+a", "ok": "U redu"}, CROATIAN)


if __name__ == "__main__":
    main()
