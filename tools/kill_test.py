#!/usr/bin/env python3
"""Kill test of the saves: runs the game headless, sets preferences (the values grow with each set,
as a wallet would), SIGKILLs it at a random moment mid-writes, then reopens the same data folder
and checks that every set the game acknowledged before the kill reads back. Prints the figures.

    tools/kill_test.py [--binary build/default/velunara] [--rounds 100] [--seed 1]
"""
import argparse
import json
import os
import random
import signal
import subprocess
import tempfile


def run_round(binary, data_dir, rng, round_no):
    game = subprocess.Popen([binary, "--headless", "--no-start", "--data-dir", data_dir],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
    sets = rng.randint(200, 3000)
    kill_after = rng.randint(1, sets - 1)
    lines = []
    for i in range(sets):
        key = "K%d" % (i % 97)
        if i % 5 == 0:
            lines.append("pref set string ALL_GAME_DATA {\"round\":%d,\"atomNum\":%d}\n" % (round_no, i))
        else:
            lines.append("pref set int %s %d\n" % (key, round_no * 100000 + i))
    game.stdin.write("".join(lines).encode())
    game.stdin.flush()
    acked = {}
    count = 0
    for i in range(kill_after):
        reply = game.stdout.readline()
        if not reply or not json.loads(reply).get("ok"):
            break
        words = lines[i].split(" ", 4)
        acked[words[3]] = words[4].rstrip("\n")
        count += 1
    game.send_signal(signal.SIGKILL)
    game.wait()

    keys = sorted(acked)
    script = "".join("pref get %s\n" % k for k in keys) + "quit\n"
    check = subprocess.run([binary, "--headless", "--no-start", "--data-dir", data_dir],
                           input=script.encode(), capture_output=True)
    replies = [json.loads(l) for l in check.stdout.decode().splitlines() if l.strip()]
    lost = 0
    for key, reply in zip(keys, replies):
        # Sets after the last acknowledged one may have landed too: values only grow, so a value
        # at least the acknowledged one is kept.
        want = acked[key]
        got = reply.get("value")
        if key == "ALL_GAME_DATA":
            ok = isinstance(got, str) and json.loads(got)["atomNum"] >= json.loads(want)["atomNum"]
        else:
            ok = isinstance(got, int) and got >= int(want)
        lost += 0 if ok else 1
    lost += max(0, len(keys) - len(replies))
    return count, lost, check.returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default="build/default/velunara")
    parser.add_argument("--rounds", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    total_acked = total_lost = failed_checks = 0
    with tempfile.TemporaryDirectory(prefix="velunara-kill-") as data_dir:
        for r in range(args.rounds):
            acked, lost, code = run_round(args.binary, data_dir, rng, r)
            total_acked += acked
            total_lost += lost
            failed_checks += code != 0
        kept = [f for f in os.listdir(data_dir) if ".damaged-" in f]
    print("kills: %d, acknowledged sets: %d, lost: %d, checks that failed: %d, files moved aside: %d"
          % (args.rounds, total_acked, total_lost, failed_checks, len(kept)))
    return 1 if total_lost or failed_checks or kept else 0


if __name__ == "__main__":
    raise SystemExit(main())
