"""Writes the balance report's page: plots of the simulation's CSV files (matplotlib) in one HTML
file with its tables, beside the CSV files it reads."""
from __future__ import annotations

import base64
import csv
import html
import io
import os
from collections import defaultdict


def read(path: str) -> list[dict]:
    if not os.path.exists(path) or os.path.getsize(path) == 0:
        return []
    with open(path, encoding="utf-8") as f:
        return list(csv.DictReader(f))


def figure_html(fig) -> str:
    buf = io.BytesIO()
    fig.savefig(buf, format="png", dpi=110, bbox_inches="tight")
    return f'<img alt="plot" src="data:image/png;base64,{base64.b64encode(buf.getvalue()).decode()}">'


def table(rows: list[dict], columns: list[str]) -> str:
    head = "".join(f"<th>{html.escape(c)}</th>" for c in columns)
    body = "".join("<tr>" + "".join(f"<td>{html.escape(str(r.get(c, '')))}</td>" for c in columns)
                   + "</tr>" for r in rows)
    return f"<table><tr>{head}</tr>{body}</table>"


def write(out_dir: str) -> str:
    try:
        import matplotlib
    except ImportError as err:
        raise SystemExit("report: matplotlib is missing: install Debian's python3-matplotlib and "
                         "run with /usr/bin/python3") from err
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    timeline = read(os.path.join(out_dir, "timeline.csv"))
    events = read(os.path.join(out_dir, "events.csv"))
    sources = read(os.path.join(out_dir, "sources.csv"))
    timing = read(os.path.join(out_dir, "timing.csv"))
    parts = ["<!doctype html><meta charset='utf-8'><title>Velunara balance report</title>",
             "<style>body{font-family:sans-serif;max-width:1100px;margin:auto;background:#0d1020;"
             "color:#e8e8f0}table{border-collapse:collapse;margin:8px 0}td,th{border:1px solid "
             "#445;padding:2px 8px;font-size:13px}img{background:#fff;margin:6px 0;max-width:100%}"
             "</style>", "<h1>Velunara balance report</h1>",
             "<p>The real game played headless by simulated players (tools/balance). Times are "
             "game time played and real days since the first session.</p>"]

    by_policy = defaultdict(list)
    for r in timeline:
        by_policy[r["policy"]].append(r)
    if by_policy:
        fig, axes = plt.subplots(1, 2, figsize=(12, 4))
        for name, rows in by_policy.items():
            days = [float(r["real_days"]) for r in rows]
            axes[0].plot(days, [max(float(r["wallet_atoms"]), 1) for r in rows], label=name)
            axes[1].plot(days, [max(float(r["production_atoms"]), 1) for r in rows], label=name)
        for ax, title in zip(axes, ("wallet (atoms)", "production (atoms a second)")):
            ax.set_yscale("log")
            ax.set_xlabel("real days")
            ax.set_title(title)
            ax.legend()
        parts += ["<h2>Wallet and production over time</h2>", figure_html(fig)]
        plt.close(fig)

    milestones = [e for e in events if e["event"] in ("planet", "galaxy", "planet complete")]
    if milestones:
        fig, ax = plt.subplots(figsize=(12, 4))
        for name in sorted({e["policy"] for e in milestones}):
            rows = [e for e in milestones if e["policy"] == name and e["event"] == "planet"]
            ax.step([float(e["real_days"]) for e in rows], range(1, len(rows) + 1), where="post",
                    label=name)
        ax.set_xlabel("real days")
        ax.set_ylabel("bodies unlocked")
        ax.legend()
        parts += ["<h2>Bodies unlocked</h2>", figure_html(fig)]
        plt.close(fig)

    atom_sources = [s for s in sources if s["kind"] == "atoms from"]
    if atom_sources:
        names = sorted({s["policy"] for s in atom_sources})
        kinds = sorted({s["what"] for s in atom_sources})
        fig, ax = plt.subplots(figsize=(12, 4))
        bottom = [0.0] * len(names)
        colours = plt.get_cmap("tab20").colors
        for n, kind in enumerate(kinds):
            values = []
            for name in names:
                total = sum(max(float(s["amount"]), 0) for s in atom_sources if s["policy"] == name)
                v = sum(float(s["amount"]) for s in atom_sources
                        if s["policy"] == name and s["what"] == kind)
                values.append(100.0 * max(v, 0) / total if total else 0)
            ax.bar(names, values, bottom=bottom, label=kind, color=colours[n % len(colours)])
            bottom = [b + v for b, v in zip(bottom, values)]
        ax.set_ylabel("% of atoms earned")
        ax.legend(fontsize=8, loc="center left", bbox_to_anchor=(1.01, 0.5))
        parts += ["<h2>Where atoms came from</h2>", figure_html(fig)]
        plt.close(fig)

    parts += ["<h2>Milestones</h2>",
              table([e for e in events if e["event"] != "level"],
                    ["policy", "event", "what", "play_seconds", "real_days"]),
              "<h2>Levels</h2>",
              table([e for e in events if e["event"] == "level"],
                    ["policy", "what", "play_seconds", "real_days"]),
              "<h2>Atoms and diamonds</h2>", table(sources, ["policy", "kind", "what", "amount"]),
              "<h2>Cost of the simulation</h2>",
              table(timing, ["policy", "simulated_days", "play_seconds", "cpu_seconds",
                             "cpu_seconds_per_day", "game_cpu_seconds_per_day",
                             "driver_cpu_seconds_per_day", "wall_seconds"])]
    page = os.path.join(out_dir, "report.html")
    with open(page, "w", encoding="utf-8") as f:
        f.write("\n".join(parts))
    return page
