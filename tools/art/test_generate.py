"""The checks that keep a picture the game cannot draw out of Resources/Art/."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate  # noqa: E402

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">'


class Validate(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("plain shapes", HEAD + '<rect x="0" y="0" width="8" height="8" fill="#ff0000"/></svg>', None),
            ("box-unit gradient in percent", HEAD + '<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" '
             'y2="100%"><stop offset="0" stop-color="#000000"/></linearGradient></defs></svg>', None),
            ("user-space gradient in px", HEAD + '<defs><radialGradient id="g" cx="10" cy="10" r="5" '
             'gradientUnits="userSpaceOnUse"/></defs></svg>', None),
            ("box-unit gradient in bare numbers", HEAD + '<defs><linearGradient id="g" x1="0" y1="0" x2="0" '
             'y2="1"/></defs></svg>', "percentage"),
            ("text", HEAD + '<text x="1" y="1">A</text></svg>', "<text>"),
            ("a filter", HEAD + '<rect width="1" height="1" filter="url(#f)"/></svg>', "filter"),
            ("inline CSS", HEAD + '<rect width="1" height="1" style="fill:red"/></svg>', "style"),
            ("no viewBox", '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"></svg>', "viewBox"),
            ("viewBox of another shape", '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" '
             'viewBox="0 0 64 32"></svg>', "viewBox's shape"),
            ("size in another unit", '<svg xmlns="http://www.w3.org/2000/svg" width="2cm" height="1cm" '
             'viewBox="0 0 64 32"></svg>', "width and height"),
            ("broken XML", HEAD + '<rect></svg>', "well-formed"),
        ]
        for name, text, fault in cases:
            with self.subTest(name):
                problems = generate.validate("Test/x", text)
                if fault is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertTrue(any(fault in p for p in problems), problems)


class Drawing(unittest.TestCase):
    def test_every_background_layer_is_one_screen_and_every_tile_one_unit(self):
        palettes, problems = generate.load_palettes()
        self.assertEqual(problems, [])
        for art_id, svg in generate.draw_all(palettes).items():
            if art_id.startswith("Backgrounds/"):
                self.assertEqual((svg.width, svg.height), (1920, 1080), art_id)
            if art_id.startswith("Tiles/"):
                self.assertEqual((svg.width, svg.height), (64, 64), art_id)

    def test_every_chapter_draws_the_same_tile_pieces(self):
        # Levels swap a chapter's set by folder, so a piece missing from one chapter would be a hole.
        palettes, _ = generate.load_palettes()
        pieces = {}
        for art_id in generate.draw_all(palettes):
            if art_id.startswith("Tiles/"):
                _, chapter, name = art_id.split("/")
                pieces.setdefault(chapter, set()).add(name)
        self.assertEqual(sorted(pieces), ["Chapter1", "Chapter2", "Chapter3"])
        for chapter, names in pieces.items():
            self.assertEqual(names, pieces["Chapter1"], chapter)

    def test_screens_fill_the_screen_and_nodes_swap_in_place(self):
        palettes, _ = generate.load_palettes()
        drawn = generate.draw_all(palettes)
        for art_id, svg in drawn.items():
            if art_id.startswith("Screens/") and art_id != "Screens/logo":
                self.assertEqual((svg.width, svg.height), (1920, 1080), art_id)
        sizes = {(svg.width, svg.height) for art_id, svg in drawn.items() if art_id.startswith("UI/node_")}
        self.assertEqual(len(sizes), 1, sizes)
        for chapter in ("Chapter1", "Chapter2", "Chapter3"):
            for variant in generate.screens.VARIANTS:
                self.assertIn(f"Screens/map_{chapter.lower()}{variant}", drawn)

    def test_map_nodes_sit_on_the_path_clear_of_the_screen_bars(self):
        # The level buttons are placed from these numbers: each must be on the drawn path, and
        # its button (160 x 176, the disc's centre 112 px from its top) clear of 120 px bars at
        # the top and bottom of the screen, where the counters and the buttons sit.
        import screens
        palettes, _ = generate.load_palettes()
        for chapter, nodes in screens.MAP_NODES.items():
            self.assertEqual(len(nodes), 5, chapter)
            path = screens.ChapterMap(palettes[chapter], palettes["Screens"], chapter, "").path
            for x, y in nodes:
                self.assertTrue(any(abs(x - a) < 1 and abs(y - b) < 1 for a, b in path), (chapter, x, y))
                self.assertTrue(80 <= x <= 1840 and 120 <= y - 112 and y + 64 <= 960, (chapter, x, y))
            for a, b in zip(nodes, nodes[1:]):
                self.assertGreater(((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2) ** 0.5, 200, chapter)

    def test_chapter_palettes_name_the_same_colours(self):
        palettes, _ = generate.load_palettes()
        names = {n: set(p.colors) for n, p in palettes.items() if n.startswith("Chapter")}
        self.assertEqual(len(names), 3)
        first = names.pop("Chapter1")
        for name, keys in names.items():
            self.assertEqual(keys, first, name)


if __name__ == "__main__":
    unittest.main()
