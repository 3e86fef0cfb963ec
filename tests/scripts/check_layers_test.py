"""The layer check fails on an include circle between game/ folders or on engine/ reaching up."""
import importlib.machinery
import pathlib
import tempfile
import types
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers.py"
# The script's file name has a dash, so it is loaded by path rather than imported.
_loader = importlib.machinery.SourceFileLoader("check_layers", str(CHECK))
layers = types.ModuleType(_loader.name)
layers.__file__ = str(CHECK)
_loader.exec_module(layers)


def tree(files):
    """A source tree of the given files: {path: [included paths]}."""
    root = tempfile.TemporaryDirectory()
    for path, includes in files.items():
        full = pathlib.Path(root.name) / path
        full.parent.mkdir(parents=True, exist_ok=True)
        full.write_text("".join(f'#include "{i}"\n' for i in includes) + "int x;\n")
    return root


class Layers(unittest.TestCase):
    def test_one_way_folders_pass(self):
        with tree({"engine/core/E.cpp": ["engine/core/E.hpp"],
                   "game/core/State.hpp": ["engine/core/E.hpp"],
                   "game/sale/Sale.cpp": ["game/core/State.hpp", "game/yard/Yard.hpp"],
                   "game/yard/crane/Crane.cpp": ["game/core/State.hpp"]}) as root:
            self.assertEqual(layers.check(root), [])

    def test_a_circle_names_its_folders_and_files(self):
        # yard -> sale -> hud -> yard, through a subfolder of yard
        with tree({"game/yard/crane/Crane.cpp": ["game/sale/Sale.hpp"],
                   "game/sale/Sale.cpp": ["game/hud/Hud.hpp"],
                   "game/hud/Hud.cpp": ["game/yard/Yard.hpp"],
                   "game/core/State.hpp": []}) as root:
            faults = layers.check(root)
            self.assertEqual(len(faults), 1)
            self.assertIn("hud, sale, yard", faults[0])
            for made_by in ["game/yard/crane/Crane.cpp -> game/sale/Sale.hpp",
                            "game/sale/Sale.cpp -> game/hud/Hud.hpp",
                            "game/hud/Hud.cpp -> game/yard/Yard.hpp"]:
                self.assertIn(made_by, faults[0])

    def test_engine_and_game_may_not_reach_up(self):
        with tree({"engine/ui/Ui.cpp": ["game/hud/Hud.hpp"],
                   "game/sale/Sale.cpp": ["content/sale/SaleYardBuilder.hpp"]}) as root:
            faults = layers.check(root)
            self.assertEqual(len(faults), 2)
            self.assertIn("engine/ui/Ui.cpp includes game/hud/Hud.hpp", faults[0])
            self.assertIn("game/sale/Sale.cpp includes content/", faults[1])


if __name__ == "__main__":
    unittest.main()
