#!/usr/bin/env python3
"""Writes the body slots of every galaxy: the "Planets" block of assets/Scenes/MyGame.json
(galaxy 1), the slot templates assets/Planets/Planets_2.json .. Planets_5.json and the galaxies'
backgrounds assets/Prefabs/Background/Background_2.json .. _5.json.

Each slot is named by the body's achievement key and carries its Kepler orbit (CelestialOrbit)
about the centre; its first child is the body's node (same name) with the model component
(SunScript, NormalPlanet, Sun_Double_Script, Sun_Three_Script), the glow of the first grades and,
for suns, the fire effect shown once the body is complete. Satellite places follow the table in
assets/JsonData/satellite_data.json. Deterministic: run it again and nothing changes.

    python3 tools/make_body_slots.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

# Body keys (node names and achievement keys) and glow colours, by galaxy and slot; the sizes
# follow src/game/models/BodyLook.cpp.
KEYS = {
    1: ["Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"],
    2: ["Castor"] + ["Castor_" + c for c in "bcdefgh"],
    3: ["Centauri"] + ["Centauri_" + c for c in "bcdefgh"],
    4: ["Rigel"] + ["Rigel_" + c for c in "bcdefgh"],
    5: ["Vega"] + ["Vega_" + c for c in "bcdefghi"],
}
GLOW = {
    1: ["FF9A30", "D8D2CC", "FFD890", "7FB8FF", "FF8A5A", "FFCF9A", "FFE7A8", "B8F8FF", "7FA0FF"],
    2: ["9CC0FF", "FF7A2A", "60E0D0", "C8A0FF", "FFD080", "FFB8D8", "90FFD0", "90B0FF"],
    3: ["FFC850", "A080FF", "70C0FF", "FFB050", "D0F0FF", "FF9A60", "70FFE8", "FFA8C8"],
    4: ["7AA8FF", "C0C0D0", "5090FF", "FF7060", "80FFB0", "B8A0FF", "FFE8A8", "FFD870"],
    5: ["C0D8FF", "FF90C8", "D0FF80", "80B8FF", "FF6A2A", "90E8FF", "FFC080", "A0FFD8", "7080FF"],
}
RADIUS = {
    1: [2.6, 0.55, 0.8, 0.85, 0.65, 1.7, 1.4, 1.1, 1.05],
    2: [2.3, 0.6, 0.9, 1.6, 0.75, 1.0, 1.2, 1.3],
    3: [2.0, 0.7, 0.95, 1.6, 0.8, 0.7, 1.2, 1.35],
    4: [2.8, 0.6, 0.9, 1.55, 0.75, 1.1, 1.2, 1.35],
    5: [2.6, 0.55, 0.8, 0.85, 0.65, 1.7, 1.4, 1.1, 1.05],
}
TABLE_LENGTH = {
    1: [4, 4, 5, 5, 4, 4, 7, 4, 4],
    2: [5, 4, 5, 4, 4, 4, 4, 5],
    3: [4, 4, 5, 4, 4, 4, 4, 5],
    4: [5, 4, 5, 4, 4, 4, 4, 5],
    5: [4, 4, 5, 5, 4, 4, 6, 4, 4],
}
# The white-hot heart of each single sun (its core colour in BodyLook.cpp).
STAR_CORE = {1: "FFF4C8", 4: "EEF4FF", 5: "FFFFFF"}
MULTI_SCALE = 0.28
# Distance of the first planet from the centre (the twin and triple suns need room).
FIRST = {1: 14, 2: 22, 3: 20, 4: 15, 5: 14}
SPACING = 6


def dumps(o):
    return json.dumps(o, separators=(", ", ": "), ensure_ascii=False)


def young_star_glow(colour, core, body_radius, start):
    # A single sun before its first layer is whole: a white-hot heart in a bright core, a corona
    # of the star's colour around it, and sparks falling in from all sides, the matter gathering
    # into the star (and, once pieces arrive, onto the shell they build around the core).
    end = 16.0

    def quad(name, size, tint, alpha, queue):
        s = round(body_radius * size / end, 4)
        return {"name": name, "layer": "Planet", "scale": [s, s, s], "components": [
            {"type": "MeshRenderer", "mesh": "Quad", "billboard": True, "material": {
                "shader": "Glow", "blend": "Additive", "queue": queue, "_TintColor": tint,
                "_Alpha": alpha}}]}
    shell = round(body_radius * 1.7 / end, 4)
    life = 1.5
    return {
        "name": "Glow", "layer": "Planet", "scale": [start, start, start], "children": [
            quad("Corona", 3.4, colour, 0.5, 3001),
            quad("Core", 1.25, core, 1.0, 3002),
            quad("Heart", 0.55, "FFFFFF", 1.0, 3003),
            {"name": "Sparks", "layer": "Planet", "components": [
                {"type": "ParticleSystem", "prewarm": True, "emissionRate": 55, "maxParticles": 110,
                 "startLifetime": life, "lifetimeSpread": 0.25,
                 "startSpeed": -round(shell * 0.75 / life, 4), "speedSpread": 0.3,
                 "startSize": round(body_radius * 0.07 / end, 4), "sizeSpread": 0.4,
                 "endSizeScale": 0.4, "streakLength": 0.12, "shape": 1, "shapeRadius": shell,
                 "seed": 5,
                 "colorOverLifetime": [{"time": 0, "color": core + "00"},
                                       {"time": 0.35, "color": core + "DD"},
                                       {"time": 1, "color": colour + "00"}]}]}]}


def glow_node(colour, body_radius, star, multi=False, core=None):
    # Scaled by the model with the grade (a planet's glow to 8, a sun's to 16), so its parts are
    # sized for that end scale.
    if star and core:
        return young_star_glow(colour, core, body_radius, 5.2)
    end = 16.0 if star else 8.0
    halo = round(body_radius * 1.8 / end, 4)
    cloud = round(body_radius * 0.7 / end, 4)
    # It opens at the size the first grade gives it (4 x 1.3 for a sun, 2 x 1.3 for a planet).
    start = round(4 * (0.15 + 1) if multi else (5.2 if star else 2.6), 2)
    return {
        "name": "Glow", "layer": "Planet", "scale": [start, start, start], "children": [
            {"name": "Halo", "layer": "Planet", "scale": [halo, halo, halo], "components": [
                {"type": "MeshRenderer", "mesh": "Quad", "billboard": True, "material": {
                    "shader": "Glow", "blend": "Additive", "queue": 3001, "_TintColor": colour,
                    "_Alpha": 0.8}}]},
            {"name": "Sparks", "layer": "Planet", "components": [
                {"type": "ParticleSystem", "prewarm": True, "emissionRate": 24, "maxParticles": 80,
                 "startLifetime": 1.6, "lifetimeSpread": 0.4, "startSpeed": round(cloud * 0.3, 4),
                 "speedSpread": 0.5, "startSize": round(cloud * 0.9, 4), "sizeSpread": 0.4,
                 "endSizeScale": 1.6, "shape": 1, "shapeRadius": cloud, "seed": 5,
                 "colorOverLifetime": [{"time": 0, "color": colour + "00"},
                                       {"time": 0.3, "color": colour + "77"},
                                       {"time": 1, "color": colour + "00"}]}]}]}


def fire_node(colour, body_radius, name="Fire", position=None):
    node = {
        "name": name, "active": False, "layer": "Planet", "children": [
            {"name": "Corona", "layer": "Planet",
             "scale": [body_radius * 4.2, body_radius * 4.2, body_radius * 4.2], "components": [
                 {"type": "MeshRenderer", "mesh": "Quad", "billboard": True, "material": {
                     "shader": "Glow", "blend": "Additive", "queue": 3002, "_TintColor": colour,
                     "_Alpha": 0.75}}]},
            {"name": "Flames", "layer": "Planet", "components": [
                {"type": "ParticleSystem", "prewarm": True, "emissionRate": 90, "maxParticles": 260,
                 "startLifetime": 1.4, "lifetimeSpread": 0.4, "startSpeed": body_radius * 0.35,
                 "speedSpread": 0.6, "startSize": body_radius * 0.5, "sizeSpread": 0.5,
                 "endSizeScale": 1.9, "shape": 1, "shapeRadius": body_radius * 0.95, "seed": 9,
                 "colorOverLifetime": [{"time": 0, "color": "FFE0A000"},
                                       {"time": 0.2, "color": colour + "CC"},
                                       {"time": 1, "color": "FF301000"}]}]}]}
    if position:
        node["position"] = position
    return node


def orbit(distance, slot):
    if distance == 0:
        return {"type": "CelestialOrbit", "periapsis": 0, "eccentricity": 0, "simulate": False}
    # Kepler's third law sets the pace: two minutes a turn at 14 units.
    period = round(120 * (distance / 14.0) ** 1.5, 1)
    return {"type": "CelestialOrbit", "periapsis": distance, "eccentricity": round(0.02 + 0.01 * (slot % 4), 3),
            "inclination": round(1.5 * math.sin(slot * 1.7), 2), "longitude": (slot * 47) % 360,
            "argument": (slot * 83) % 360, "meanAnomaly": (slot * 137) % 360 - 180,
            "period": period}


def model_component(galaxy, slot, length, radius, at):
    # `at` is the body node's path in the scene or template (links are paths from its root).
    fly = int(round(max(8, radius * 8)))
    if slot == 0 and galaxy == 2:
        return {"type": "Sun_Double_Script", "glowParticles": [at + "GlowA", at + "GlowB"],
                "outFireEffect": at + "Fire", "radius": 30, "maxStage": length, "planetIndex": 0}
    if slot == 0 and galaxy == 3:
        return {"type": "Sun_Three_Script",
                "glowParticles": [at + "GlowA", at + "GlowB", at + "GlowC"],
                "outFireEffect": at + "Fire", "radius": 30, "maxStage": length, "planetIndex": 0}
    if slot == 0:
        return {"type": "SunScript", "glowParticle": at + "Glow", "outFireEffect": at + "Fire",
                "radius": 20, "maxStage": length, "planetIndex": 0}
    return {"type": "NormalPlanet", "glowParticle": at + "Glow", "radius": fly,
            "maxStage": length, "planetIndex": slot}


def body_node(galaxy, slot, prefix):
    key = KEYS[galaxy][slot]
    radius = RADIUS[galaxy][slot]
    colour = GLOW[galaxy][slot]
    length = TABLE_LENGTH[galaxy][slot]
    node = {"name": key, "layer": "Planet",
            "components": [model_component(galaxy, slot, length, radius,
                                           prefix + key + "/" + key + "/")],
            "children": []}
    if slot == 0 and galaxy in (2, 3):
        places = ([[0, 0, 10.8], [0, 0, -10.8]] if galaxy == 2
                  else [[0, 0, 10], [8.66, 0, -5], [-8.66, 0, -5]])
        # The models sit 10 units out (the classes place them); the body node is drawn at 0.28 so
        # the whole system of suns fits the camera's view of one body.
        node["scale"] = [MULTI_SCALE, MULTI_SCALE, MULTI_SCALE]
        radii = [5.6, 5.6] if galaxy == 2 else [5.0, 4.0, 3.5]
        colours = ["9CC0FF", "FF8A3A"] if galaxy == 2 else ["FFC850", "FF6A4A", "D8E0FF"]
        fire = {"name": "Fire", "active": False, "layer": "Planet", "children": []}
        for i, place in enumerate(places):
            g = glow_node(colours[i], radii[i], False, True)
            g["name"] = "Glow" + "ABC"[i]
            g["position"] = place
            node["children"].append(g)
            f = fire_node(colours[i], radii[i], "Fire" + "ABC"[i], place)
            f["active"] = True
            fire["children"].append(f)
        node["children"].append(fire)
    else:
        node["children"].append(glow_node(colour, radius, slot == 0, core=STAR_CORE.get(galaxy)))
        if slot == 0:
            node["children"].append(fire_node(colour, radius))
    return node


def satellites(galaxy):
    with open(os.path.join(ROOT, "assets/JsonData/satellite_data.json")) as f:
        table = json.load(f)["sateDataList%d" % galaxy]
    return [(s["id"], s["planetIndex"]) for s in table]


def slots(galaxy, prefix=""):
    out = []
    sates = satellites(galaxy)
    for slot, key in enumerate(KEYS[galaxy]):
        distance = 0 if slot == 0 else FIRST[galaxy] + SPACING * (slot - 1)
        node = {"name": key, "active": False, "layer": "Planet", "position": [distance, 0, 0],
                "components": [orbit(distance, slot)],
                "children": [body_node(galaxy, slot, prefix)]}
        for sid, index in sates:
            if index == slot:
                node["children"].append({
                    "name": "Sate_%d" % sid, "active": False, "layer": "Satellite",
                    "rotation": [0, (sid * 60) % 360, 0],
                    "components": [{"type": "SatelliteRotate", "enabled": False,
                                    "speed": 20 + 3 * sid}]})
        out.append(node)
    return out, sates


def sate_paths(galaxy, prefix):
    nodes, sates = slots(galaxy)
    names = {i: n["name"] for i, n in enumerate(nodes)}
    return [prefix + names[index] + "/Sate_%d" % sid for sid, index in sorted(sates)]


def write_templates():
    for galaxy in (2, 3, 4, 5):
        nodes, _ = slots(galaxy)
        root = {"name": "Planets_%d" % galaxy,
                "components": [{"type": "SateOrbitScript",
                                "satelliteParents": sate_paths(galaxy, "")}],
                "children": nodes}
        lines = [dumps({k: v for k, v in root.items() if k != "children"})[:-1] +
                 ", \"children\": ["]
        lines += ["  " + dumps(n) + ("," if i + 1 < len(nodes) else "") for i, n in enumerate(nodes)]
        lines.append("]}")
        with open(os.path.join(ROOT, "assets/Planets/Planets_%d.json" % galaxy), "w") as f:
            f.write("\n".join(lines) + "\n")


# Two nebula colours per galaxy for its background (galaxy 1 keeps the scene's own sky).
NEBULA = {2: ("3A6AFF", "FF7A3A"), 3: ("FFB040", "C83A6A"), 4: ("2A8AFF", "7A3AFF"),
          5: ("A0C8FF", "40E0C0")}


def write_backgrounds():
    out = os.path.join(ROOT, "assets/Prefabs/Background")
    os.makedirs(out, exist_ok=True)
    for galaxy, (first, second) in NEBULA.items():
        clouds = []
        for i in range(7):
            # Clouds spread over the far sky, a golden-angle apart, all behind the system's plane.
            az = math.radians(i * 137.5 + galaxy * 20)
            el = math.radians(-15 + 12 * math.sin(i * 1.3 + galaxy))
            d = 700
            pos = [round(d * math.cos(el) * math.cos(az), 1), round(d * math.sin(el) - 80, 1),
                   round(d * math.cos(el) * math.sin(az), 1)]
            size = 380 + 90 * ((i * 7 + galaxy) % 4)
            clouds.append({"name": "Nebula%d" % i, "layer": "Background", "position": pos,
                           "scale": [size, size, size], "components": [
                               {"type": "MeshRenderer", "mesh": "Quad", "billboard": True,
                                "material": {"shader": "Glow", "blend": "Additive", "queue": 2900,
                                             "_TintColor": first if i % 2 == 0 else second,
                                             "_Alpha": round(0.16 + 0.05 * (i % 3), 2)}}]})
        root = {"name": "Background_%d" % galaxy, "layer": "Background", "children": clouds}
        lines = ['{"name": "Background_%d", "layer": "Background", "children": [' % galaxy]
        lines += ["  " + dumps(c) + ("," if i + 1 < len(clouds) else "") for i, c in enumerate(clouds)]
        lines.append("]}")
        with open(os.path.join(out, "Background_%d.json" % galaxy), "w") as f:
            f.write("\n".join(lines) + "\n")


def patch_scene():
    path = os.path.join(ROOT, "assets/Scenes/MyGame.json")
    with open(path) as f:
        lines = f.read().split("\n")
    start = next(i for i, l in enumerate(lines) if l.startswith('    {"name": "Planets"'))
    end = next(i for i in range(start + 1, len(lines)) if lines[i] == "    ]},")
    nodes, _ = slots(1, "MainContainer/Planets/")
    body = ["      " + dumps(n) + ("," if i + 1 < len(nodes) else "") for i, n in enumerate(nodes)]
    head = lines[start]
    cut = head.index('"satelliteParents": [') + len('"satelliteParents": ')
    close = head.index("]", cut) + 1
    head = head[:cut] + dumps(sate_paths(1, "MainContainer/Planets/")) + head[close:]
    lines[start:end] = [head] + body
    # The galaxy-1 Sun is a model of its own now: the scenery keeps only the light.
    first = next(i for i, l in enumerate(lines) if l.startswith('  {"name": "SunScenery"'))
    last = next(i for i in range(first + 1, len(lines)) if lines[i] == "  ]},")
    light = [l for l in lines[first + 1:last] if l.startswith('    {"name": "Sunlight"')]
    lines[first:last + 1] = ['  {"name": "SunScenery", "children": ['] + [light[0].rstrip(",")] + ["  ]},"]
    with open(path, "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    write_templates()
    write_backgrounds()
    patch_scene()
