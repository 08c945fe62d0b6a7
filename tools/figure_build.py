#!/usr/bin/env python3
"""Builds the footballers' figure: one chunky, big-headed low-poly humanoid on one shared skeleton, with its
clips, written as a glTF 2.0 file with its buffer embedded.

The mesh carries no colours of its own: each vertex names its kit region in the red channel of COLOR_0
(skin, hair, shirt, shorts, socks, boots, eyes, trim, number patch) and a part in the green channel (the hair
styles, which the figure shader folds away when a character wears another). The shader colours the regions
from the kit, so one mesh serves both teams and every character.

Clips are authored here as functions of the clip's phase (0..1) sampled at 30 frames a second into rotation
keys per joint (and the hips' translation). A clip's phase is the animator state's normalised time, so the
moments the graph's clip events name (a kick's contact at half-way) are where the pose shows them.
Only the standard library is used; the output is the same for every run.
"""
import argparse
import base64
import json
import math
import struct
import sys
from pathlib import Path

FPS = 30

# Kit regions (COLOR_0 red channel) and hair parts (green channel); the figure shader reads the same numbers.
SKIN, HAIR, SHIRT, SHORTS, SOCKS, BOOTS, EYES, TRIM, NUMBER = range(9)
HAIR_CAP, HAIR_VOLUME, HAIR_CREST = 1, 2, 3

# name, parent, rest offset from the parent (metres; y up, the figure faces +z, its left is +x)
JOINTS = [
    ("Hips", None, (0.0, 0.92, 0.0)),
    ("Spine", "Hips", (0.0, 0.14, 0.0)),
    ("Chest", "Spine", (0.0, 0.18, 0.0)),
    ("Neck", "Chest", (0.0, 0.2, 0.0)),
    ("Head", "Neck", (0.0, 0.08, 0.0)),
    ("UpperArm.L", "Chest", (0.21, 0.14, 0.0)),
    ("LowerArm.L", "UpperArm.L", (0.0, -0.27, 0.0)),
    ("Hand.L", "LowerArm.L", (0.0, -0.24, 0.0)),
    ("UpperArm.R", "Chest", (-0.21, 0.14, 0.0)),
    ("LowerArm.R", "UpperArm.R", (0.0, -0.27, 0.0)),
    ("Hand.R", "LowerArm.R", (0.0, -0.24, 0.0)),
    ("UpperLeg.L", "Hips", (0.1, -0.04, 0.0)),
    ("LowerLeg.L", "UpperLeg.L", (0.0, -0.42, 0.0)),
    ("Foot.L", "LowerLeg.L", (0.0, -0.38, 0.0)),
    ("UpperLeg.R", "Hips", (-0.1, -0.04, 0.0)),
    ("LowerLeg.R", "UpperLeg.R", (0.0, -0.42, 0.0)),
    ("Foot.R", "LowerLeg.R", (0.0, -0.38, 0.0)),
]
JOINT_INDEX = {name: i for i, (name, _, _) in enumerate(JOINTS)}


def rest_world(name):
    x = y = z = 0.0
    while name is not None:
        _, parent, offset = JOINTS[JOINT_INDEX[name]]
        x, y, z = x + offset[0], y + offset[1], z + offset[2]
        name = parent
    return (x, y, z)


# ---- mesh building


class MeshBuilder:
    def __init__(self):
        self.positions, self.normals, self.uvs, self.colors, self.joints, self.weights = [], [], [], [], [], []
        self.indices = []

    def vertex(self, p, n, uv, region, part, joint):
        self.positions.append(p)
        length = math.sqrt(sum(c * c for c in n)) or 1.0
        self.normals.append(tuple(c / length for c in n))
        self.uvs.append(uv)
        self.colors.append((region, part, 0, 255))
        self.joints.append((JOINT_INDEX[joint], 0, 0, 0))
        self.weights.append((1.0, 0.0, 0.0, 0.0))
        return len(self.positions) - 1

    def triangle(self, a, b, c):
        self.indices.extend((a, b, c))

    def box(self, centre, size, region, joint, part=0, taper=1.0):
        """A box around centre (world rest space); the top face scaled by `taper` in x and z."""
        cx, cy, cz = centre
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        faces = [  # normal, four corners as (sx, sy, sz) signs, counter-clockwise seen from outside
            ((1, 0, 0), [(1, -1, 1), (1, -1, -1), (1, 1, -1), (1, 1, 1)]),
            ((-1, 0, 0), [(-1, -1, -1), (-1, -1, 1), (-1, 1, 1), (-1, 1, -1)]),
            ((0, 1, 0), [(-1, 1, 1), (1, 1, 1), (1, 1, -1), (-1, 1, -1)]),
            ((0, -1, 0), [(-1, -1, -1), (1, -1, -1), (1, -1, 1), (-1, -1, 1)]),
            ((0, 0, 1), [(-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1)]),
            ((0, 0, -1), [(1, -1, -1), (-1, -1, -1), (-1, 1, -1), (1, 1, -1)]),
        ]
        for normal, corners in faces:
            ids = []
            for k, (sx, sy, sz) in enumerate(corners):
                t = taper if sy > 0 else 1.0
                p = (cx + sx * hx * t, cy + sy * hy, cz + sz * hz * t)
                ids.append(self.vertex(p, normal, ((k in (1, 2)) * 1.0, (k >= 2) * 1.0), region, part, joint))
            self.triangle(ids[0], ids[1], ids[2])
            self.triangle(ids[0], ids[2], ids[3])

    def tube(self, top, bottom, r_top, r_bottom, region, joint, segments=8, part=0, depth_scale=1.0):
        """A capped, tapered tube from top to bottom (vertical in the rest pose)."""
        rings = [(top, r_top), (bottom, r_bottom)]
        ring_ids = []
        slope = (r_bottom - r_top) / max(abs(top[1] - bottom[1]), 1e-6)
        for (cx, cy, cz), r in rings:
            ids = []
            for s in range(segments + 1):
                a = 2 * math.pi * s / segments
                dx, dz = math.sin(a), math.cos(a)
                p = (cx + dx * r, cy, cz + dz * r * depth_scale)
                ids.append(self.vertex(p, (dx, slope, dz), (s / segments, 0.0), region, part, joint))
            ring_ids.append(ids)
        for s in range(segments):
            a, b = ring_ids[0][s], ring_ids[0][s + 1]
            c, d = ring_ids[1][s], ring_ids[1][s + 1]
            self.triangle(a, c, d)
            self.triangle(a, d, b)
        for (cx, cy, cz), r, up in ((top, r_top, 1), (bottom, r_bottom, -1)):
            centre = self.vertex((cx, cy + up * r * 0.35, cz), (0, up, 0), (0.5, 0.5), region, part, joint)
            ids = []
            for s in range(segments + 1):
                a = 2 * math.pi * s / segments
                dx, dz = math.sin(a), math.cos(a)
                ids.append(self.vertex((cx + dx * r, cy, cz + dz * r * depth_scale), (dx, up * 0.8, dz),
                                       (0.5, 0.5), region, part, joint))
            for s in range(segments):  # counter-clockwise seen from outside, as glTF's fronts are
                if up > 0:
                    self.triangle(centre, ids[s], ids[s + 1])
                else:
                    self.triangle(centre, ids[s + 1], ids[s])

    def sphere(self, centre, radius, region, joint, segments=12, rings=8, part=0, scale=(1, 1, 1),
               lat_from=0.0, lat_to=math.pi):
        """A uv sphere (or a band of it between two latitudes, from the top) around centre."""
        cx, cy, cz = centre
        grid = []
        for r in range(rings + 1):
            lat = lat_from + (lat_to - lat_from) * r / rings
            row = []
            for s in range(segments + 1):
                lon = 2 * math.pi * s / segments
                n = (math.sin(lat) * math.sin(lon), math.cos(lat), math.sin(lat) * math.cos(lon))
                p = (cx + n[0] * radius * scale[0], cy + n[1] * radius * scale[1], cz + n[2] * radius * scale[2])
                row.append(self.vertex(p, n, (s / segments, r / rings), region, part, joint))
            grid.append(row)
        for r in range(rings):
            for s in range(segments):
                a, b, c, d = grid[r][s], grid[r][s + 1], grid[r + 1][s], grid[r + 1][s + 1]
                if r > 0 or lat_from > 0:
                    self.triangle(a, c, b)
                self.triangle(b, c, d)

    def quad(self, corners, normal, region, joint):
        ids = [self.vertex(p, normal, uv, region, 0, joint)
               for p, uv in zip(corners, ((0, 0), (1, 0), (1, 1), (0, 1)))]
        self.triangle(ids[0], ids[1], ids[2])
        self.triangle(ids[0], ids[2], ids[3])


def build_mesh():
    m = MeshBuilder()
    w = rest_world
    hips, chest, head = w("Hips"), w("Chest"), w("Head")
    # Torso: shirt over chest and belly, shorts over the hips.
    m.tube((0, chest[1] + 0.18, 0), (0, w("Spine")[1] - 0.02, 0), 0.2, 0.17, SHIRT, "Chest", segments=10,
           depth_scale=0.7)
    m.tube((0, w("Spine")[1] + 0.02, 0), (0, hips[1] - 0.1, 0), 0.17, 0.18, SHORTS, "Hips", segments=10,
           depth_scale=0.72)
    # A collar band and the number patch on the back, a badge on the chest.
    m.tube((0, chest[1] + 0.2, 0), (0, chest[1] + 0.15, 0), 0.1, 0.13, TRIM, "Chest", segments=10,
           depth_scale=0.8)
    back = -0.2 * 0.7 - 0.006
    m.quad([(0.09, chest[1] - 0.1, back), (-0.09, chest[1] - 0.1, back), (-0.09, chest[1] + 0.1, back),
            (0.09, chest[1] + 0.1, back)], (0, 0, -1), NUMBER, "Chest")
    front = 0.2 * 0.7 + 0.004
    m.quad([(0.06, chest[1] + 0.02, front), (0.11, chest[1] + 0.02, front), (0.11, chest[1] + 0.08, front),
            (0.06, chest[1] + 0.08, front)], (0, 0, 1), TRIM, "Chest")
    # Neck and the big head with its face.
    m.tube((0, head[1] + 0.02, 0), (0, w("Neck")[1] - 0.02, 0), 0.06, 0.07, SKIN, "Neck", segments=6)
    hc = (0, head[1] + 0.2, 0.01)
    m.sphere(hc, 0.2, SKIN, "Head", segments=12, rings=8, scale=(1.0, 1.05, 0.95))
    for side in (1, -1):
        m.box((side * 0.07, hc[1] + 0.02, 0.185), (0.05, 0.065, 0.02), EYES, "Head")
        m.box((side * 0.2, hc[1], 0.0), (0.03, 0.07, 0.05), SKIN, "Head")  # ears
    m.box((0, hc[1] - 0.05, 0.19), (0.05, 0.06, 0.05), SKIN, "Head", taper=0.6)  # nose
    # Hair styles: a close cap, a tall volume (afro or quiff) and a crest; the shader shows one set.
    m.sphere((hc[0], hc[1] + 0.005, hc[2] - 0.01), 0.212, HAIR, "Head", segments=12, rings=3, part=HAIR_CAP,
             scale=(1.0, 1.05, 0.97), lat_to=math.pi * 0.42)
    m.sphere((hc[0], hc[1] + 0.07, hc[2] - 0.02), 0.24, HAIR, "Head", segments=10, rings=4, part=HAIR_VOLUME,
             scale=(1.05, 0.9, 1.0), lat_to=math.pi * 0.5)
    m.box((0, hc[1] + 0.2, -0.02), (0.06, 0.1, 0.36), HAIR, "Head", part=HAIR_CREST, taper=0.7)
    # Arms: sleeve, forearm, hand.
    for side, s in (("L", 1), ("R", -1)):
        ua, la, hand = w("UpperArm." + side), w("LowerArm." + side), w("Hand." + side)
        m.tube((ua[0], ua[1] + 0.04, 0), (la[0], la[1] + 0.1, 0), 0.075, 0.065, SHIRT, "UpperArm." + side)
        m.tube((ua[0], la[1] + 0.12, 0), (la[0], la[1] + 0.06, 0), 0.068, 0.068, TRIM, "UpperArm." + side)
        m.tube((la[0], la[1] + 0.03, 0), (hand[0], hand[1] + 0.02, 0), 0.055, 0.045, SKIN, "LowerArm." + side,
               segments=6)
        m.box((hand[0], hand[1] - 0.05, 0.0), (0.07, 0.11, 0.08), SKIN, "Hand." + side)
    # Legs: thigh in the shorts, bare knee, sock, boot.
    for side in ("L", "R"):
        ul, ll, foot = w("UpperLeg." + side), w("LowerLeg." + side), w("Foot." + side)
        m.tube((ul[0], ul[1] + 0.05, 0), (ll[0], ll[1] + 0.16, 0), 0.1, 0.085, SHORTS, "UpperLeg." + side)
        m.tube((ul[0], ll[1] + 0.18, 0), (ll[0], ll[1] - 0.04, 0), 0.07, 0.068, SKIN, "UpperLeg." + side,
               segments=6)
        m.tube((ll[0], ll[1] - 0.04, 0), (foot[0], foot[1] + 0.02, 0), 0.072, 0.055, SOCKS, "LowerLeg." + side)
        m.box((foot[0], foot[1] - 0.035, 0.06), (0.1, 0.09, 0.25), BOOTS, "Foot." + side, taper=0.85)
    return m


# ---- clips: each a function of the phase p (0..1) giving joint angles in degrees (x, y, z) and the hips' offset


def s(p, cycles=1.0, shift=0.0):
    return math.sin(2 * math.pi * (p * cycles + shift))


def smooth(a, b, p):
    """0 before a, 1 after b, smooth between."""
    if p <= a:
        return 0.0
    if p >= b:
        return 1.0
    t = (p - a) / (b - a)
    return t * t * (3 - 2 * t)


def bump(a, peak, b, p):
    """0 outside a..b, rising to 1 at peak."""
    return smooth(a, peak, p) * (1 - smooth(peak, b, p))


def run_pose(p, stride, lean, bounce, arm, knee):
    pose = {
        "Spine": (lean * 0.5, 0, 0), "Chest": (lean * 0.5, s(p) * 6, 0), "Head": (-lean * 0.6, 0, 0),
        "UpperLeg.L": (-stride * s(p), 0, 0), "UpperLeg.R": (stride * s(p), 0, 0),
        "LowerLeg.L": (knee * (0.5 + 0.5 * s(p, 1, 0.3)), 0, 0), "LowerLeg.R": (knee * (0.5 - 0.5 * s(p, 1, 0.3)), 0, 0),
        "Foot.L": (-10 * s(p), 0, 0), "Foot.R": (10 * s(p), 0, 0),
        "UpperArm.L": (arm * s(p), 0, 8), "UpperArm.R": (-arm * s(p), 0, -8),
        "LowerArm.L": (-60, 0, 0), "LowerArm.R": (-60, 0, 0),
    }
    return pose, (0, bounce * abs(s(p)) - bounce * 0.5, 0)


def idle(p):
    b = s(p)
    return {"Spine": (2, 0, 0), "Chest": (2 + b * 1.5, 0, 0), "Head": (-2, s(p, 1, 0.2) * 4, 0),
            "UpperArm.L": (0, 0, 10 + b), "UpperArm.R": (0, 0, -10 - b), "LowerArm.L": (-15, 0, 0),
            "LowerArm.R": (-15, 0, 0), "UpperLeg.L": (0, 0, 3), "UpperLeg.R": (0, 0, -3),
            "LowerLeg.L": (4, 0, 0), "LowerLeg.R": (4, 0, 0)}, (0, -0.01 + 0.006 * b, 0)


def jog(p):
    return run_pose(p, 32, 10, 0.05, 28, 55)


def sprint(p):
    return run_pose(p, 50, 22, 0.07, 50, 85)


def dribble(p):
    pose, hips = run_pose(p, 26, 16, 0.04, 22, 50)
    pose["Head"] = (20, 0, 0)  # eyes on the ball
    return pose, hips


def kick(p, contact=0.5, power=1.0, leg="R"):
    other = "L" if leg == "R" else "R"
    wind = bump(0.0, contact - 0.12, contact, p)
    strike = smooth(contact - 0.12, contact + 0.12, p) * (1 - smooth(contact + 0.2, 1.0, p))
    swing = 55 * wind - 85 * power * strike
    side = 1 if leg == "L" else -1
    return {
        "Spine": (8 + 10 * strike, 0, 0), "Chest": (6, -side * 20 * wind + side * 15 * strike, 0),
        "Head": (10, 0, 0),
        "UpperLeg." + leg: (swing, 0, 0), "LowerLeg." + leg: (80 * wind + 10 * strike, 0, 0),
        "Foot." + leg: (-25 * strike, 0, 0),
        "UpperLeg." + other: (-10, 0, 0), "LowerLeg." + other: (20, 0, 0),
        "UpperArm." + other: (-40 * strike, 0, side * -50), "UpperArm." + leg: (40 * strike, 0, side * 35),
        "LowerArm.L": (-30, 0, 0), "LowerArm.R": (-30, 0, 0),
    }, (0, -0.04 * wind, 0.05 * strike)


def pass_clip(p):
    return kick(p, 0.5, 0.6)


def shot(p):
    return kick(p, 0.4, 1.2)


def kick_buildup(p):
    pose, hips = kick(0.36, 0.5, 1.0)
    pose["Chest"] = (6, 20 + 2 * s(p), 0)
    return pose, hips


def volley(p):
    pose, hips = kick(p, 0.55, 1.0)
    lift = bump(0.2, 0.55, 0.9, p)
    pose["UpperLeg.R"] = (pose["UpperLeg.R"][0] - 30 * lift, 0, -20 * lift)
    pose["Spine"] = (-10 * lift, 0, 15 * lift)
    return pose, (0, 0.1 * lift, 0)


def header(p):
    jump = bump(0.1, 0.45, 0.85, p)
    nod = bump(0.3, 0.45, 0.65, p)
    return {"Spine": (-15 * jump + 25 * nod, 0, 0), "Head": (-20 * jump + 40 * nod, 0, 0),
            "UpperArm.L": (-40 * jump, 0, 40 * jump), "UpperArm.R": (-40 * jump, 0, -40 * jump),
            "LowerLeg.L": (60 * jump, 0, 0), "LowerLeg.R": (40 * jump, 0, 0),
            "UpperLeg.L": (-20 * jump, 0, 0)}, (0, 0.45 * jump, 0)


def control(p):
    c = bump(0.0, 0.4, 1.0, p)
    return {"Spine": (12 * c, 0, 0), "Head": (25 * c, 0, 0), "UpperLeg.R": (-35 * c, 0, 0),
            "LowerLeg.R": (40 * c, 0, 0), "Foot.R": (-20 * c, 0, 0), "LowerLeg.L": (15 * c, 0, 0),
            "UpperArm.L": (0, 0, 35 * c), "UpperArm.R": (0, 0, -35 * c)}, (0, -0.03 * c, 0)


def slide_tackle(p):
    down = smooth(0.0, 0.25, p) * (1 - smooth(0.75, 1.0, p))
    return {"Hips": (-62 * down, 0, 0), "Spine": (20 * down, 0, 0), "Chest": (15 * down, 0, 0),
            "Head": (25 * down, 0, 0), "UpperLeg.R": (-50 * down, 0, 0), "LowerLeg.R": (5 * down, 0, 0),
            "UpperLeg.L": (-10 * down, 0, 0), "LowerLeg.L": (95 * down, 0, 0),
            "UpperArm.L": (-20 * down, 0, 70 * down), "UpperArm.R": (20 * down, 0, -60 * down)}, \
        (0, -0.62 * down, 0.4 * down)


def stand_tackle(p):
    reach = bump(0.0, 0.4, 1.0, p)
    return {"Spine": (20 * reach, 0, 0), "UpperLeg.R": (-60 * reach, 0, -15 * reach), "LowerLeg.R": (10 * reach, 0, 0),
            "LowerLeg.L": (45 * reach, 0, 0), "UpperArm.L": (0, 0, 55 * reach),
            "UpperArm.R": (0, 0, -55 * reach)}, (0, -0.12 * reach, 0.1 * reach)


def stunned(p):
    """Knocked over backwards, lying dazed."""
    fall = smooth(0.0, 0.3, p)
    daze = s(p, 3) * fall
    return {"Hips": (80 * fall, 0, 0), "Spine": (-10 * fall, 0, 0), "Head": (-10 * fall, 20 * daze, 0),
            "UpperArm.L": (-40 * fall, 0, 80 * fall), "UpperArm.R": (-40 * fall, 0, -80 * fall),
            "UpperLeg.L": (-30 * fall, 0, 10 * fall), "UpperLeg.R": (-10 * fall, 0, -10 * fall),
            "LowerLeg.L": (40 * fall, 0, 0)}, (0, -0.78 * fall, -0.3 * fall)


def fall(p):
    """Tripped forwards onto the front."""
    f = smooth(0.0, 0.45, p)
    return {"Hips": (-85 * f, 0, 0), "Spine": (-10 * f, 0, 0), "Head": (-40 * f, 0, 0),
            "UpperArm.L": (-150 * f, 0, 20 * f), "UpperArm.R": (-150 * f, 0, -20 * f),
            "LowerArm.L": (-30 * f, 0, 0), "LowerArm.R": (-30 * f, 0, 0),
            "LowerLeg.L": (30 * f, 0, 0), "LowerLeg.R": (50 * f, 0, 0)}, (0, -0.78 * f, 0.35 * f)


def get_up(p):
    up = smooth(0.1, 0.9, p)
    lying = 1 - up
    kneel = bump(0.2, 0.5, 0.9, p)
    return {"Hips": (80 * lying, 0, 0), "Spine": (35 * kneel, 0, 0),
            "UpperLeg.L": (-80 * kneel, 0, 0), "LowerLeg.L": (100 * kneel, 0, 0),
            "UpperLeg.R": (-20 * kneel, 0, 0), "LowerLeg.R": (110 * kneel, 0, 0),
            "UpperArm.L": (-30 * kneel, 0, 30 * lying), "UpperArm.R": (-30 * kneel, 0, -30 * lying)}, \
        (0, -0.78 * lying - 0.3 * kneel * up, -0.3 * lying)


def keeper_ready(p):
    b = s(p)
    return {"Spine": (25, 0, 0), "Chest": (5, 0, 0), "Head": (-25, 0, 0),
            "UpperLeg.L": (-35, 0, 12), "UpperLeg.R": (-35, 0, -12), "LowerLeg.L": (55, 0, 0),
            "LowerLeg.R": (55, 0, 0), "Foot.L": (-18, 0, 0), "Foot.R": (-18, 0, 0),
            "UpperArm.L": (-40, 0, 40 + 3 * b), "UpperArm.R": (-40, 0, -40 - 3 * b),
            "LowerArm.L": (-50, 0, 0), "LowerArm.R": (-50, 0, 0)}, (0, -0.16 + 0.015 * b, 0)


def dive(p, side, height=0.5):
    """side +1: the keeper's left (+x). The body rolls towards the side, stretched, arms past the head."""
    d = smooth(0.05, 0.35, p)
    land = smooth(0.55, 0.85, p)
    roll = -side * (75 * d + 10 * land)
    reach = 1 - 0.3 * land
    arm_l = (0, 0, 150 * reach) if side > 0 else (0, 0, 120 * reach)
    arm_r = (0, 0, -120 * reach) if side > 0 else (0, 0, -150 * reach)
    lift = height * bump(0.05, 0.35, 0.75, p)
    return {"Hips": (0, 0, roll), "Spine": (0, 0, -side * 10 * d), "Head": (0, 0, side * 10 * d),
            "UpperArm.L": arm_l, "UpperArm.R": arm_r, "UpperLeg.L": (0, 0, 15 * d), "UpperLeg.R": (0, 0, -15 * d),
            "LowerLeg.L": (20 * d, 0, 0), "LowerLeg.R": (20 * d, 0, 0)}, \
        (side * 1.1 * d, lift - 0.55 * d * (1 - 0.3 * lift), 0)


def catch(p):
    c = smooth(0.0, 0.35, p)
    hug = smooth(0.35, 0.7, p)
    return {"Spine": (15 + 15 * hug, 0, 0), "Head": (10, 0, 0),
            "UpperArm.L": (-80 * c + 30 * hug, 0, 20 - 15 * hug), "UpperArm.R": (-80 * c + 30 * hug, 0, -20 + 15 * hug),
            "LowerArm.L": (-30 - 60 * hug, 0, 0), "LowerArm.R": (-30 - 60 * hug, 0, 0),
            "LowerLeg.L": (20, 0, 0), "LowerLeg.R": (20, 0, 0)}, (0, -0.04, 0)


def parry(p):
    up = bump(0.0, 0.35, 1.0, p)
    return {"Spine": (-15 * up, 0, 0), "Head": (-30 * up, 0, 0), "UpperArm.L": (-170 * up, 0, 15),
            "UpperArm.R": (-170 * up, 0, -15), "LowerArm.L": (-10, 0, 0), "LowerArm.R": (-10, 0, 0),
            "LowerLeg.L": (30 * up, 0, 0)}, (0, 0.25 * up, 0)


def keeper_throw(p):
    back = bump(0.0, 0.3, 0.45, p)
    fwd = bump(0.3, 0.45, 1.0, p)
    return {"Spine": (-10 * back + 25 * fwd, 0, 0), "UpperArm.R": (-160 * back - 90 * fwd, 0, -20),
            "LowerArm.R": (-40 * back, 0, 0), "UpperArm.L": (-60 * back, 0, 30),
            "UpperLeg.L": (-30 * fwd, 0, 0), "LowerLeg.R": (30 * fwd, 0, 0)}, (0, 0, 0)


def celebrate_jump(p):
    """Both fists to the sky, jumping."""
    j = abs(s(p, 2))
    return {"Spine": (-10, 0, 0), "Head": (-25, 0, 0), "UpperArm.L": (-20, 0, 160), "UpperArm.R": (-20, 0, -160),
            "LowerArm.L": (-20 - 30 * j, 0, 0), "LowerArm.R": (-20 - 30 * j, 0, 0), "LowerLeg.L": (50 * j, 0, 0),
            "LowerLeg.R": (50 * j, 0, 0), "UpperLeg.L": (-20 * j, 0, 0)}, (0, 0.3 * j, 0)


def celebrate_plane(p):
    """Arms out like wings, banking from side to side."""
    bank = s(p, 1)
    pose, hips = run_pose(p * 2 % 1.0, 30, 12, 0.04, 0, 55)
    pose.update({"Spine": (10, 0, 20 * bank), "UpperArm.L": (0, 0, 88), "UpperArm.R": (0, 0, -88),
                 "LowerArm.L": (0, 0, 0), "LowerArm.R": (0, 0, 0)})
    return pose, hips


def celebrate_knee_slide(p):
    """Down on the knees, chest out, one fist pumping."""
    k = smooth(0.0, 0.2, p)
    pump = s(p, 3)
    return {"UpperLeg.L": (0, 0, 5), "UpperLeg.R": (0, 0, -5), "LowerLeg.L": (95 * k, 0, 0),
            "LowerLeg.R": (95 * k, 0, 0), "Spine": (-25 * k, 0, 0), "Head": (-30 * k, 0, 0),
            "UpperArm.L": (-10, 0, 130 * k + 20 * pump), "UpperArm.R": (-40 * k, 0, -60 * k),
            "LowerArm.L": (-40, 0, 0), "LowerArm.R": (-110 * k, 0, 0)}, (0, -0.5 * k, 0)


def celebrate_dance(p):
    """A side-to-side shuffle with pointing arms."""
    sway = s(p, 2)
    return {"Hips": (0, 15 * sway, 8 * sway), "Spine": (0, 0, -10 * sway), "Head": (0, -20 * sway, 0),
            "UpperArm.L": (-90 - 40 * sway, 0, 30), "UpperArm.R": (-90 + 40 * sway, 0, -30),
            "LowerLeg.L": (25 + 25 * sway, 0, 0), "LowerLeg.R": (25 - 25 * sway, 0, 0)}, (0.08 * sway, -0.03, 0)


def dejected(p):
    return {"Spine": (25, 0, 0), "Head": (35, 0, 0), "UpperArm.L": (5, 0, 5), "UpperArm.R": (5, 0, -5),
            "LowerLeg.L": (8, 0, 0), "LowerLeg.R": (8, 0, 0)}, (0, -0.02, 0)


def skill(p):
    pose, hips = run_pose(p, 20, 14, 0.03, 20, 40)
    step = bump(0.2, 0.5, 0.8, p)
    pose["UpperLeg.R"] = (-30 * step, 0, -35 * step)
    pose["Hips"] = (0, 40 * step, 0)
    return pose, hips


# name: (function, seconds, loops)
CLIPS = {
    "Idle": (idle, 2.0, True),
    "Jog": (jog, 0.66, True),
    "Sprint": (sprint, 0.5, True),
    "Dribble": (dribble, 0.7, True),
    "Pass": (pass_clip, 0.6, False),
    "Shot": (shot, 0.66, False),
    "KickBuildup": (kick_buildup, 1.0, True),
    "Volley": (volley, 0.66, False),
    "Header": (header, 0.6, False),
    "Control": (control, 0.53, False),
    "Skill": (skill, 1.0, False),
    "SlideTackle": (slide_tackle, 0.8, False),
    "StandTackle": (stand_tackle, 0.53, False),
    "Stunned": (stunned, 0.8, False),
    "Fall": (fall, 1.2, False),
    "GetUp": (get_up, 1.0, False),
    "KeeperReady": (keeper_ready, 1.0, True),
    "DiveLeft": (lambda p: dive(p, 1), 1.0, False),
    "DiveRight": (lambda p: dive(p, -1), 1.0, False),
    "DiveHighLeft": (lambda p: dive(p, 1, 0.9), 1.0, False),
    "DiveHighRight": (lambda p: dive(p, -1, 0.9), 1.0, False),
    "DiveLowLeft": (lambda p: dive(p, 1, 0.1), 1.0, False),
    "DiveLowRight": (lambda p: dive(p, -1, 0.1), 1.0, False),
    "Catch": (catch, 0.66, False),
    "Parry": (parry, 0.6, False),
    "KeeperThrow": (keeper_throw, 0.8, False),
    "CelebrateJump": (celebrate_jump, 1.0, True),
    "CelebratePlane": (celebrate_plane, 1.6, True),
    "CelebrateKneeSlide": (celebrate_knee_slide, 2.0, True),
    "CelebrateDance": (celebrate_dance, 1.2, True),
    "Dejected": (dejected, 1.0, True),
}


def quat_from_euler(deg):
    """Rotation about x, then y, then z (intrinsic z·y·x), as (x, y, z, w)."""
    x, y, z = (math.radians(a) / 2 for a in deg)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    return (sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz,
            cx * cy * cz + sx * sy * sz)


# ---- glTF writing


class Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views, self.accessors = [], []

    def add(self, fmt, values, count, component, kind, target=None, normalized=False, minmax=None):
        while len(self.data) % 4:
            self.data.append(0)
        offset = len(self.data)
        self.data.extend(struct.pack("<" + fmt, *values))
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(self.data) - offset}
        if target is not None:
            view["target"] = target
        self.views.append(view)
        accessor = {"bufferView": len(self.views) - 1, "componentType": component, "count": count, "type": kind}
        if normalized:
            accessor["normalized"] = True
        if minmax:
            accessor["min"], accessor["max"] = minmax
        self.accessors.append(accessor)
        return len(self.accessors) - 1


def flat(rows):
    return [c for row in rows for c in row]


def write_gltf(path):
    mesh = build_mesh()
    buf = Buffer()
    n = len(mesh.positions)
    lo = [min(p[i] for p in mesh.positions) for i in range(3)]
    hi = [max(p[i] for p in mesh.positions) for i in range(3)]
    attributes = {
        "POSITION": buf.add(f"{3 * n}f", flat(mesh.positions), n, 5126, "VEC3", 34962, minmax=(lo, hi)),
        "NORMAL": buf.add(f"{3 * n}f", flat(mesh.normals), n, 5126, "VEC3", 34962),
        "TEXCOORD_0": buf.add(f"{2 * n}f", flat(mesh.uvs), n, 5126, "VEC2", 34962),
        "COLOR_0": buf.add(f"{4 * n}B", flat(mesh.colors), n, 5121, "VEC4", 34962, normalized=True),
        "JOINTS_0": buf.add(f"{4 * n}B", flat(mesh.joints), n, 5121, "VEC4", 34962),
        "WEIGHTS_0": buf.add(f"{4 * n}f", flat(mesh.weights), n, 5126, "VEC4", 34962),
    }
    indices = buf.add(f"{len(mesh.indices)}H", mesh.indices, len(mesh.indices), 5123, "SCALAR", 34963)
    nodes = []
    for name, parent, offset in JOINTS:
        nodes.append({"name": name, "translation": list(offset)})
    for i, (name, parent, _) in enumerate(JOINTS):
        if parent is not None:
            nodes[JOINT_INDEX[parent]].setdefault("children", []).append(i)
    inverse_bind = []
    for name, _, _ in JOINTS:
        x, y, z = rest_world(name)
        inverse_bind.extend([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1])
    ibm = buf.add(f"{len(inverse_bind)}f", inverse_bind, len(JOINTS), 5126, "MAT4")
    mesh_node = len(nodes)
    nodes.append({"name": "Figure", "mesh": 0, "skin": 0})
    animations = []
    for clip_name, (function, seconds, loops) in CLIPS.items():
        frames = max(2, int(round(seconds * FPS)) + 1)
        times = [seconds * f / (frames - 1) for f in range(frames)]
        time_accessor = buf.add(f"{frames}f", times, frames, 5126, "SCALAR", minmax=([0.0], [seconds]))
        rotations = {name: [] for name, _, _ in JOINTS}
        hips_offsets = []
        for f in range(frames):
            phase = f / (frames - 1)
            if loops and f == frames - 1:
                phase = 0.0  # a looping clip ends on its first pose
            pose, hips = function(phase)
            for name, _, _ in JOINTS:
                rotations[name].append(quat_from_euler(pose.get(name, (0, 0, 0))))
            hips_offsets.append(hips)
        samplers, channels = [], []
        for name, _, _ in JOINTS:
            values = rotations[name]
            if all(abs(q[3] - 1) < 1e-9 for q in values):
                continue
            out = buf.add(f"{4 * frames}f", flat(values), frames, 5126, "VEC4")
            samplers.append({"input": time_accessor, "output": out, "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": JOINT_INDEX[name], "path": "rotation"}})
        rest = JOINTS[0][2]
        translations = [(rest[0] + h[0], rest[1] + h[1], rest[2] + h[2]) for h in hips_offsets]
        out = buf.add(f"{3 * frames}f", flat(translations), frames, 5126, "VEC3")
        samplers.append({"input": time_accessor, "output": out, "interpolation": "LINEAR"})
        channels.append({"sampler": len(samplers) - 1, "target": {"node": 0, "path": "translation"}})
        animations.append({"name": clip_name, "samplers": samplers, "channels": channels})
    document = {
        "asset": {"version": "2.0", "generator": "orvo figure_build"},
        "scene": 0,
        "scenes": [{"nodes": [0, mesh_node]}],
        "nodes": nodes,
        "meshes": [{"name": "Figure", "primitives": [{"attributes": attributes, "indices": indices, "mode": 4}]}],
        "skins": [{"joints": list(range(len(JOINTS))), "inverseBindMatrices": ibm, "skeleton": 0}],
        "animations": animations,
        "buffers": [{"byteLength": len(buf.data),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(buf.data)).decode()}],
        "bufferViews": buf.views,
        "accessors": buf.accessors,
    }
    path.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(document, separators=(",", ":"))
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")
    return len(mesh.indices) // 3, n


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, type=Path, help="the glTF file to write")
    args = parser.parse_args()
    triangles, vertices = write_gltf(args.out)
    print(f"figure_build: {args.out.name}: {triangles} triangles, {vertices} vertices, {len(JOINTS)} joints, "
          f"{len(CLIPS)} clips")
    return 0


if __name__ == "__main__":
    sys.exit(main())
