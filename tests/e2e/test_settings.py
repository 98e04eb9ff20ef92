"""Settings written by several instances of the program running side by side."""

from zentrel_e2e import EditorTestCase, main


class SeveralInstances(EditorTestCase):
    def test_an_instance_that_ends_keeps_what_another_one_wrote(self):
        settings = {"General": {"Instance": "1"}, "View": {"DocumentTabs": "1"}}
        first = self.editor(settings=settings).start()
        second = self.editor().start()
        # The second one, in front, switches its tab strip to buttons: written at once.
        second.click_node(second.find_one("page tab", "Document:1"), button=3)
        second.keys("Up", "Right", "Down", "Return")  # Style > Buttons, the menu's last item
        second.wait_idle()
        self.assertEqual(second.setting("View", "DocumentTabsStyle"), "1")
        # The first one, started before that, ends and writes what it changed.
        first.bring_forward()
        first.click_menu("File", "Exit")
        first.wait_exit()
        self.assertEqual(first.setting("General", "AppVer"), "3.0.200")
        self.assertEqual(first.setting("View", "DocumentTabsStyle"), "1")
        self.assertEqual(first.setting("View", "DocumentTabs"), "1")


if __name__ == "__main__":
    main()
