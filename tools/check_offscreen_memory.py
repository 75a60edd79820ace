#!/usr/bin/env python3
"""Checks that an offscreen run keeps its memory flat: plays 10,000 drawn frames and fails when the
process's peak resident memory grows with the frames played by more than the limit. Both ways of running offscreen are checked, each in one process on a tiny window (memory
does not depend on the picture's size; the check must be cheap):

  - a script (commands on standard input) on the main scene: the peak is read between the
    'frames' commands, so the frame it belongs to is exact;
  - the game loop (--frames N, the same main scene from a save the script run left): played once
    for half the frames and once for all of them, and the two final peaks compared. Both runs
    pay the same start-up (which, on a slow or loaded machine, can take a tenth of the run or
    more), so the difference is what the second half of the frames added.

Prints what it measured; exit 1 on growth, 2 when the game cannot be run.

    tools/check_offscreen_memory.py [--binary build/default/velunara] [--frames 10000]
                                    [--limit-mb 4] [--size 54x96]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

CHUNK = 1000  # frames per 'frames' command of the script run


def status_kb(pid, field):
    """A memory figure of /proc/PID/status in KB (VmRSS, VmHWM), or None once the process is gone."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def mb(kb):
    return kb / 1024.0


def scripted_run(binary, size, frames, data_dir):
    """The main scene driven by commands; returns [(frame, VmRSS KB, VmHWM KB)] and the stats reply."""
    game = subprocess.Popen(
        [binary, "--offscreen", "--size", size, "--data-dir", data_dir],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def ask(command):
        game.stdin.write(command + "\n")
        game.stdin.flush()
        line = game.stdout.readline()
        if not line:
            raise RuntimeError("the game ended before answering '%s'" % command)
        reply = json.loads(line)
        if not reply.get("ok"):
            raise RuntimeError("'%s' failed: %s" % (command, line.strip()))
        return reply

    samples = []
    try:
        # A later launch: the splash goes on to the main scene.
        ask("pref set int PREF_IS_FIRST_PLAY 1")
        ask("advance 1.5")
        scene = ask("scene")["scene"]
        # The bodies' pictures and the music are made on background threads and arrive over
        # the scene's first seconds (later on a busy machine): the samples start once they
        # are in, so what they see growing is what the frames played added.
        ask("frames 100")
        ask("settle")
        done = 0
        while done < frames:
            n = min(CHUNK, frames - done)
            ask("frames %d" % n)
            done += n
            samples.append((done, status_kb(game.pid, "VmRSS"), status_kb(game.pid, "VmHWM")))
        stats = ask("stats")
        ask("quit")
    finally:
        game.stdin.close()
        game.wait(timeout=60)
    return scene, samples, stats


def loop_run(binary, size, frames, data_dir):
    """The game loop for `frames` frames; returns [(seconds, VmHWM KB)] and its final peak (KB)."""
    start = time.monotonic()
    game = subprocess.Popen(
        [binary, "--offscreen", "--size", size, "--data-dir", data_dir, "--fixed-step",
         "--frames", str(frames)],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    samples = []

    def sample():
        while True:
            hwm = status_kb(game.pid, "VmHWM")
            if hwm is None:
                return
            samples.append((time.monotonic() - start, hwm))
            time.sleep(0.05)

    sampler = threading.Thread(target=sample, daemon=True)
    sampler.start()
    _, status, usage = os.wait4(game.pid, 0)
    game.returncode = os.waitstatus_to_exitcode(status)
    sampler.join()
    return samples, usage.ru_maxrss, time.monotonic() - start, game.returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default="build/default/velunara")
    parser.add_argument("--frames", type=int, default=10000)
    parser.add_argument("--limit-mb", type=float, default=4.0)
    parser.add_argument("--size", default="54x96")
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        print("check_offscreen_memory: no game at %s (build it first)" % args.binary)
        return 2
    if args.frames < 2 * CHUNK:
        print("check_offscreen_memory: --frames must be at least %d" % (2 * CHUNK))
        return 2

    failed = False
    data_dir = tempfile.mkdtemp(prefix="velunara-memory-")
    try:
        started = time.monotonic()
        try:
            scene, samples, stats = scripted_run(args.binary, args.size, args.frames, data_dir)
        except (RuntimeError, ValueError, subprocess.TimeoutExpired) as e:
            print("check_offscreen_memory: scripted run: %s" % e)
            return 2
        seconds = time.monotonic() - started
        early, late = samples[0], samples[-1]
        growth = mb(late[2] - early[2])
        print("scripted %s, %s, %d frames in %.1f s (%.2f ms a frame drawn)"
              % (scene, args.size, args.frames, seconds, stats["frameMs"]["mean"]))
        print("  resident MB by frame: " +
              ", ".join("%d: %.1f" % (f, mb(rss)) for f, rss, _ in samples))
        print("  peak %.1f MB at frame %d, %.1f MB at frame %d: %+.1f MB (limit %.1f)"
              % (mb(early[2]), early[0], mb(late[2]), late[0], growth, args.limit_mb))
        if growth > args.limit_mb:
            print("  FAIL: the scripted offscreen run's memory grows")
            failed = True

        half_hwm, half_peak, _, half_code = loop_run(args.binary, args.size, args.frames // 2,
                                                     data_dir)
        hwm, peak, seconds, code = loop_run(args.binary, args.size, args.frames, data_dir)
        if half_code != 0 or code != 0 or not hwm or not half_hwm:
            print("check_offscreen_memory: the game loop exited with %d" % (code or half_code))
            return 2
        growth = mb(peak - half_peak)
        print("game loop, %s, %d frames in %.1f s" % (args.size, args.frames, seconds))
        print("  peak %.1f MB after %d frames, %.1f MB after %d: %+.1f MB (limit %.1f)"
              % (mb(half_peak), args.frames // 2, mb(peak), args.frames, growth, args.limit_mb))
        if growth > args.limit_mb:
            print("  FAIL: the offscreen game loop's memory grows")
            failed = True
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)
    print("check_offscreen_memory: %s" % ("FAILED" if failed else "memory stays flat"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
