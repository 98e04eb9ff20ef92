"""Menus and windows as they look: Favorites without entries cannot be opened, Help › How
to... only with the Croatian interface, Window › Cascade keeps the windows large, a disabled
toolbar button is drawn greyed."""

import subprocess

from zentrel_e2e import EditorTestCase, main


class MenusAndWindows(EditorTestCase):
    def test_favorites_stays_disabled_without_entries(self):
        with self.editor() as ed:
            self.assertTrue(ed.menu_item_enabled("File", "New"))
            self.assertFalse(ed.menu_item_enabled("File", "Favorites"))

    def test_how_to_only_in_the_croatian_interface(self):
        with self.editor(folder="english") as ed:
            ed.click_node(ed.find_one("menu item", "Help"))
            ed.find_one("menu item", "Contents")
            self.assertEqual(ed.a11y.find("menu item", "How to..."), [])
            ed.keys("Escape")
        with self.editor(folder="croatian", settings={"General": {"Language": "z98cro"}}) as ed:
            ed.click_node(ed.find_one("menu item", "Pomoć"))
            ed.find_one("menu item", "Upute...")
            ed.keys("Escape")

    def test_cascade_keeps_the_windows_large(self):
        with self.editor(files={"a.txt": b"a\r\n"}, args=["a.txt"]) as ed:
            ed.wait_window("a.txt")
            ed.keys("ctrl+n")
            ed.wait_window("Document:3")
            ed.click_menu("Window", "Cascade")
            ed.wait_idle(0.3)
            area = ed.find_one("layered pane", "").queryComponent().getExtents(0)
            places = []
            for title in ("Document:1", "a.txt", "Document:3"):
                ext = ed.document_window(title).queryComponent().getExtents(0)
                self.assertGreaterEqual(ext.width, area.width * 2 // 3, title)
                self.assertGreaterEqual(ext.height, area.height * 2 // 3, title)
                self.assertLessEqual(ext.x + ext.width, area.x + area.width, title)
                self.assertLessEqual(ext.y + ext.height, area.y + area.height, title)
                places.append((ext.x, ext.y))
            self.assertEqual(len(set(places)), 3, "each a step further down and right")

    def brightness(self, ed, node):
        """The mean brightness (0 to 1) of where the accessible sits on the screen."""
        ext = node.queryComponent().getExtents(0)
        shot = ed.display.screenshot(ed.path("screen.png"))
        out = subprocess.run(["convert", shot, "-crop",
                              f"{ext.width - 8}x{ext.height - 8}+{ext.x + 4}+{ext.y + 4}",
                              "-colorspace", "gray", "-format", "%[fx:mean]", "info:"],
                             capture_output=True, text=True, check=True)
        return float(out.stdout)

    def test_a_disabled_toolbar_button_is_greyed(self):
        with self.editor(files={"a.txt": b"alpha beta\r\n"}, args=["a.txt"]) as ed:
            ed.wait_window("a.txt")
            names = ("Cut", "Delete", "Capitalize")  # enabled by a selection
            buttons = {name: ed.toolbar_button(name) for name in names}
            enabled = lambda b: b.getState().contains(ed.a11y.pyatspi.STATE_ENABLED)
            off = {}
            for name, button in buttons.items():
                self.assertFalse(enabled(button), name)
                off[name] = self.brightness(ed, button)
            ed.keys("shift+End")
            ed.wait_idle(0.3)
            for name, button in buttons.items():
                self.assertTrue(enabled(button), name)
                on = self.brightness(ed, button)
                # Disabled, the button loses at least half of its picture's darkness.
                self.assertGreater(off[name] - on, (1 - on) * 0.5, (name, off[name], on))


if __name__ == "__main__":
    main()
