"""The kill harness reads the trace of a game it killed: the kill can cut the last line."""
import importlib.machinery
import pathlib
import types
import unittest

HARNESS = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "kill-harness.py"
# The harness's file name has a dash, so it is loaded by path rather than imported.
_loader = importlib.machinery.SourceFileLoader("kill_harness", str(HARNESS))
harness = types.ModuleType(_loader.name)
harness.__file__ = str(HARNESS)
_loader.exec_module(harness)


class CutTraceLine(unittest.TestCase):
    def test_a_line_cut_by_the_kill_is_not_read(self):
        whole = "load money=0 parts=0\nsave frame=10 money=5 parts=1 held=5\n"
        # Cut inside a key (it stopped with a KeyError), inside a value, or with digits lost.
        for cut in ["save frame=20 mon", "save frame=20 money=", "tick frame=120 money=1",
                    "yard frame=3"]:
            with self.subTest(cut=cut):
                trace = harness.parse(whole + cut)
                self.assertEqual(trace["load"], (0.0, 0))
                self.assertEqual(trace["saves"], [(10, 5.0, 1, 5.0)])
                self.assertEqual(trace["ticks"], [])
                self.assertIsNone(trace["yard"])

    def test_every_whole_line_is_read(self):
        trace = harness.parse("load money=1 parts=2\nyard frame=3 money=1\n"
                              "tick frame=60 money=4\nsave frame=61 money=4 parts=3 held=4\n")
        self.assertEqual(trace["yard"], (3, 1.0))
        self.assertEqual(trace["ticks"], [(60, 4.0)])
        self.assertEqual(trace["saves"], [(61, 4.0, 3, 4.0)])


if __name__ == "__main__":
    unittest.main()
