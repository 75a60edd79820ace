"""The balance simulation's own checks, on a scripted stand-in for the game: each invariant it
promises stops the run with the step and the state, and what production owed is not booked to
an action whose window a production tick fell into."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "balance"))
import simulate  # noqa: E402


def econ(wallet, production=10, galaxy=1, level=1, diamonds=0, **more):
    e = {"ok": True, "live": True, "scene": "MyGame", "wallet": wallet, "moneyLevel": 1,
         "production": production, "boostMulti": 1.0, "galaxy": galaxy, "level": level,
         "diamonds": diamonds, "planets": [], "rows": [], "popups": []}
    e.update(more)
    return e


class FakeGame:
    def __init__(self, answers):
        self.answers = list(answers)

    def one(self, command):
        return self.answers.pop(0)


class InvariantTest(unittest.TestCase):
    def player(self):
        out = tempfile.mkdtemp()
        p = simulate.Player(simulate.Policy.load("casual"), "velunara", out, 1, 1, out)
        self.addCleanup(p.log.close)
        return p

    def test_each_broken_invariant_stops_the_run_with_its_reason(self):
        cases = [
            ("negative", [econ(100), econ(-5)], "negative"),
            ("past the cap", [econ(100), econ(simulate.WALLET_CAP + 1)], "cap"),
            ("production fell", [econ(100, production=50), econ(120, production=40)],
             "production fell"),
            ("wrapped", [econ(simulate.WALLET_CAP - 5), econ(3)], "wrapped"),
        ]
        for name, states, reason in cases:
            with self.subTest(name):
                p = self.player()
                p.observe(states[0], "production", 1.0)
                with self.assertRaises(simulate.InvariantBroken) as caught:
                    p.observe(states[1], "production", 1.0)
                self.assertIn(reason, str(caught.exception))
                self.assertIn("step 2", str(caught.exception))
                self.assertIn('"wallet"', str(caught.exception))

    def test_a_purchase_may_lower_production_only_when_something_was_sold(self):
        p = self.player()
        p.observe(econ(1000, production=50), "production", 0)
        p.observe(econ(900, production=60), "production", 0, spent_units=100)
        self.assertEqual(p.totals.spent, 100)

    def test_a_production_tick_inside_an_action_is_booked_to_production(self):
        p = self.player()
        p.observe(econ(100, production=10), "production", 0)
        p.observe(econ(100, production=10), "production", 0.5)  # half a second, no tick yet
        # Half a second of tapping that pays 30; the second's tick (10) lands inside it.
        p.observe(econ(100 + 10 + 30, production=10), "taps", 0.5)
        p.observe(econ(140 + 10, production=10), "production", 1.0)
        self.assertEqual(p.totals.sources["taps"], 30)
        self.assertEqual(p.totals.sources["production"], 20)

    def test_a_saved_wallet_other_than_the_one_left_is_reported(self):
        p = self.player()
        p.econ = econ(500)
        p.slack = 20  # two production ticks may land between the last look and the quit
        p.game = FakeGame([{"ok": True, "value": '{"level":1,"atomNum":520}'}])
        p.check_stored(500)
        for stored in (480, 521):
            p.game = FakeGame([{"ok": True, "value": '{"level":1,"atomNum":%d}' % stored}])
            with self.assertRaises(simulate.InvariantBroken) as caught:
                p.check_stored(500)
            self.assertIn("across the restart", str(caught.exception))
        p.game = FakeGame([{"ok": True, "value": '{"level":1,"atomNum":480}'}])
        with self.assertRaises(simulate.InvariantBroken) as caught:
            p.check_stored(500)
        self.assertIn("across the restart", str(caught.exception))
        p.game = FakeGame([{"ok": True, "value": '{"level":1,"atomNum"'}])
        with self.assertRaises(simulate.InvariantBroken) as caught:
            p.check_stored(500)
        self.assertIn("does not read", str(caught.exception))


if __name__ == "__main__":
    unittest.main()
