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

    def test_chapter_palettes_name_the_same_colours(self):
        palettes, _ = generate.load_palettes()
        names = {n: set(p.colors) for n, p in palettes.items() if n.startswith("Chapter")}
        self.assertEqual(len(names), 3)
        first = names.pop("Chapter1")
        for name, keys in names.items():
            self.assertEqual(keys, first, name)


if __name__ == "__main__":
    unittest.main()
