#!/usr/bin/env python3
"""Writes content/templates/effects/<Key>.yaml, one effect template per effect key.

Each effect is a root particle system (the main system, whose stop returns the instance to its pool) with
optional child systems and trails. The table below gives every key its own colour, shape and motion,
grouped by family. Run it again after changing the table; the YAML it writes is the content.
"""
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "content" / "templates" / "effects"


def rgb(hex_text, alpha=1.0):
    value = int(hex_text.lstrip("#"), 16)
    return {"r": round(((value >> 16) & 255) / 255, 3), "g": round(((value >> 8) & 255) / 255, 3),
            "b": round((value & 255) / 255, 3), "a": alpha}


def burst(c1, c2, count=40, speed=6.0, size=0.35, life=0.7, shape="Sphere", sprite="Soft", gravity=0.0,
          radius=0.2, angle=25, drag=0.0, end_size=0.2, stretch=0.08, blend="Additive", bright=1.3,
          delay=0.0, duration=0.6, end=None, rate=0.0, looping=False, extra_bursts=(), align="View"):
    bursts = [{"time": 0.0, "count": count}] + [{"time": t, "count": n} for t, n in extra_bursts]
    if rate > 0 and count == 0:
        bursts = []
    return {"duration": duration, "looping": looping, "startDelay": delay, "startLifetime": life,
            "startSpeed": speed, "startSize": size, "endSize": end_size, "startColor": rgb(c1),
            "startColor2": rgb(c2), "endColor": end or rgb(c2, 0.0), "gravityModifier": gravity,
            "drag": drag, "emissionRate": rate, "bursts": bursts, "shape": shape, "shapeRadius": radius,
            "shapeAngle": angle, "sprite": sprite, "alignment": align, "stretch": stretch, "blend": blend, "brightness": bright}


def loop(c1, c2, rate=30, **kw):
    kw.setdefault("count", 0)
    kw.setdefault("duration", 1.0)
    kw.setdefault("looping", True)
    return burst(c1, c2, rate=rate, **kw)


def ring(c1, c2, **kw):
    kw.setdefault("shape", "Circle")
    kw.setdefault("sprite", "Ring")
    return burst(c1, c2, **kw)


# Family palettes (DESIGN: bold, readable, each ability its own colour).
WHITE, YELLOW, GOLD, ORANGE, RED, CRIMSON = "#FFFFFF", "#FFD23F", "#FFB000", "#FF7A1A", "#FF4D5A", "#D7263D"
CYAN, BLUE, NAVY, PURPLE, MAGENTA, PINK = "#3FE0FF", "#2F7BFF", "#1B3A8A", "#9B5CFF", "#FF3FD2", "#FF7EB6"
GREEN, LIME, TEAL, ICE, BROWN, GREY = "#2ECC71", "#B6FF3F", "#1ABC9C", "#BFF4FF", "#B0793E", "#9AA5B1"

# key: (pool size, reuse, main system, [(child name, system)], trail or None)
E = {}

E["SelectedPlayer"] = (2, True, loop(YELLOW, GOLD, rate=3, shape="Point", sprite="Ring", speed=0, size=1.6,
                                    life=1.0, radius=0.0, end_size=1.3, bright=1.2, align="Ground"),
                       [("Sparkle", loop(YELLOW, WHITE, rate=12, shape="Circle", radius=0.75, speed=0.8, size=0.18,
                                         life=0.6, sprite="Spark", gravity=-0.5))], None)
E["EmoteFatigue"] = (4, False, burst("#8FD3FF", WHITE, count=10, speed=2.0, size=0.18, life=0.9, shape="Hemisphere",
                                    gravity=0.8, sprite="Soft", duration=0.8), [], None)
E["ShotDamage_Weak"] = (4, False, burst(WHITE, "#FFE8A8", count=14, speed=4, size=0.25, life=0.35, sprite="Spark"), [], None)
E["ShotDamage_Medium"] = (4, False, burst(YELLOW, ORANGE, count=26, speed=6, size=0.3, life=0.45, sprite="Spark"),
                          [("Flash", burst(WHITE, YELLOW, count=1, speed=0, size=1.4, life=0.18, end_size=1.6))], None)
E["ShotDamage_Strong"] = (4, False, burst(ORANGE, RED, count=44, speed=9, size=0.35, life=0.55, sprite="Spark", drag=1.5),
                          [("Shock", ring(RED, ORANGE, count=1, speed=0, size=2.5, life=0.3, end_size=2.2, radius=0.0))], None)
E["ShotScored"] = (2, False, burst(GOLD, YELLOW, count=60, speed=7, size=0.3, life=0.9, sprite="Spark", gravity=0.6),
                   [("Glow", burst(WHITE, GOLD, count=1, speed=0, size=2.2, life=0.4, end_size=1.8))], None)
for name, c1, c2 in (("Blue", CYAN, BLUE), ("Red", ORANGE, RED), ("Purple", MAGENTA, PURPLE)):
    E[f"ShotVariation_{name}"] = (3, False, loop(c1, c2, rate=60, speed=0.6, size=0.35, life=0.35, shape="Sphere", radius=0.15),
                                  [], {"startColor": rgb(c1), "endColor": rgb(c2, 0), "startWidth": 0.45, "time": 0.35})
E["ShotCharge"] = (2, True, loop(CYAN, WHITE, rate=40, speed=-2.5, size=0.22, life=0.5, radius=1.2, shape="Sphere",
                                 sprite="Spark", stretch=0.05), [], None)
E["GameplayShootCharged"] = (2, True, loop(ORANGE, YELLOW, rate=55, speed=-3.0, size=0.25, life=0.45, radius=1.3,
                                           sprite="Spark"), [("Core", loop(YELLOW, WHITE, rate=6, speed=0, size=0.9, life=0.4, radius=0.0))], None)
E["GameplayShootOvercharged"] = (2, True, loop(RED, WHITE, rate=80, speed=-4.0, size=0.28, life=0.4, radius=1.5,
                                               sprite="Spark"), [("Core", loop(WHITE, RED, rate=10, speed=0, size=1.3, life=0.3, radius=0.0))], None)
E["GameplayShootInitial"] = (3, False, loop(WHITE, "#DDE6F0", rate=10, speed=0.6, size=0.16, life=0.5, shape="Circle",
                                            radius=0.35, sprite="Spark", gravity=-0.4, bright=1.1), [], None)

# Goals: the big family.
E["GoalExplosion"] = (1, False, burst(YELLOW, ORANGE, count=90, speed=11, size=0.45, life=1.0, sprite="Spark", gravity=0.5, drag=0.8),
                      [("Flash", burst(WHITE, YELLOW, count=1, speed=0, size=5, life=0.35, end_size=1.5)),
                       ("Ring", ring(ORANGE, RED, count=1, speed=0, size=6, life=0.5, end_size=2.0, radius=0.0))], None)
E["GoalHome"] = (1, False, burst(BLUE, CYAN, count=70, speed=8, size=0.45, life=1.1, shape="Cone", angle=35, gravity=0.7,
                                 sprite="Square", blend="Alpha", bright=1.0), [], None)
E["GoalAway"] = (1, False, burst(RED, ORANGE, count=70, speed=8, size=0.45, life=1.1, shape="Cone", angle=35, gravity=0.7,
                                 sprite="Square", blend="Alpha", bright=1.0), [], None)
E["GoalScore"] = (1, False, burst(GOLD, WHITE, count=50, speed=5, size=0.5, life=1.2, shape="Cone", angle=15, gravity=0.3,
                                  sprite="Spark"), [], None)
GOALS = {
    "RayBomb": (burst(CYAN, WHITE, count=40, speed=16, size=0.5, life=0.6, sprite="Spark", stretch=0.12),
                [("Core", burst(WHITE, CYAN, count=1, speed=0, size=4, life=0.5))]),
    "ElectricBlast": (burst(BLUE, CYAN, count=70, speed=12, size=0.3, life=0.35, sprite="Spark", stretch=0.15),
                      [("Ring", ring(CYAN, BLUE, count=1, speed=0, size=6, life=0.4, end_size=2.5, radius=0.0))]),
    "Dust": (burst(BROWN, "#E3C9A0", count=60, speed=4, size=1.0, life=1.4, shape="Hemisphere", blend="Alpha",
                   bright=1.0, drag=1.5, end_size=2.0), []),
    "Electric": (loop(CYAN, WHITE, rate=90, speed=7, size=0.25, life=0.25, sprite="Spark", duration=1.5, looping=False), []),
    "Explosion_01": (burst(ORANGE, RED, count=80, speed=9, size=0.8, life=0.9, drag=2.0, end_size=1.8),
                     [("Smoke", burst("#4A4A55", "#2B2B33", count=20, speed=3, size=1.6, life=1.6, blend="Alpha",
                                      bright=1.0, end_size=2.0, delay=0.1))]),
    "Explosion_02": (burst(YELLOW, RED, count=120, speed=14, size=0.35, life=0.7, sprite="Spark", gravity=1.0, drag=0.6), []),
    "FireClouds": (burst(RED, ORANGE, count=40, speed=3, size=1.8, life=1.4, shape="Hemisphere", radius=1.0, end_size=1.6, drag=1.0), []),
    "Fireworks_01": (burst(MAGENTA, YELLOW, count=100, speed=10, size=0.25, life=1.3, sprite="Spark", gravity=0.8, drag=0.8), []),
    "Fireworks_02": (burst(GREEN, CYAN, count=80, speed=9, size=0.3, life=1.3, gravity=0.8, drag=0.8,
                           extra_bursts=((0.35, 60),)), []),
    "Molotov": (burst(ORANGE, YELLOW, count=50, speed=5, size=0.6, life=1.0, shape="Cone", angle=40, gravity=1.2), []),
    "Magic": (burst(PURPLE, PINK, count=70, speed=5, size=0.35, life=1.4, sprite="Ring", drag=1.0, end_size=0.0), []),
    "Heart": (burst(PINK, RED, count=40, speed=4, size=0.6, life=1.4, shape="Cone", angle=30, gravity=-0.2, end_size=1.2), []),
    "Bomb_01": (burst(WHITE, ORANGE, count=30, speed=12, size=0.5, life=0.5, sprite="Spark"),
                [("Shock", ring(WHITE, GREY, count=1, speed=0, size=8, life=0.5, end_size=2.0, radius=0.0))]),
    "RetroVibes_01": (burst(MAGENTA, CYAN, count=60, speed=6, size=0.4, life=1.0, sprite="Square", shape="Circle", radius=0.5), []),
    "BlackHole_01": (burst(PURPLE, NAVY, count=80, speed=-6, size=0.4, life=0.8, radius=4, sprite="Spark", blend="Alpha", bright=1.0),
                     [("Core", burst("#120022", PURPLE, count=1, speed=0, size=3, life=0.9, blend="Alpha", bright=1.0, end_size=0.2))]),
    "Nuke_01": (burst(YELLOW, ORANGE, count=40, speed=6, size=2.0, life=1.5, shape="Cone", angle=10, drag=1.2, end_size=2.0),
                [("Ring", ring(ORANGE, RED, count=1, speed=0, size=10, life=0.7, end_size=2.0, radius=0.0))]),
    "IceExplosion_01": (burst(ICE, CYAN, count=70, speed=9, size=0.35, life=0.8, sprite="Spark", gravity=0.6), []),
    "IceStorm_01": (loop(ICE, WHITE, rate=80, speed=3, size=0.3, life=1.2, shape="Circle", radius=2.5, gravity=-0.2,
                         duration=1.6, looping=False), []),
    "WindVortex": (burst(TEAL, WHITE, count=60, speed=5, size=0.4, life=1.0, shape="Circle", radius=1.5, sprite="Spark",
                         gravity=-0.4, stretch=0.15), []),
    "StarBlast": (burst(GOLD, WHITE, count=50, speed=8, size=0.5, life=0.9, sprite="Spark", stretch=0.2), []),
    "GroundBreaker": (burst(BROWN, ORANGE, count=50, speed=7, size=0.5, life=0.9, shape="Circle", radius=0.6, gravity=2.0,
                            sprite="Square", blend="Alpha", bright=1.0), []),
    "MagicalBurn": (burst(MAGENTA, ORANGE, count=60, speed=3, size=0.7, life=1.2, shape="Hemisphere", gravity=-0.5), []),
    "EnergyBeam": (burst(LIME, WHITE, count=50, speed=14, size=0.45, life=0.7, shape="Cone", angle=5, sprite="Spark", stretch=0.1), []),
    "TechnoPulse": (ring(GREEN, CYAN, count=4, speed=0, size=3, life=0.8, end_size=3.0, radius=0.0, align="Ground",
                         extra_bursts=((0.2, 2), (0.4, 2))), [("Bits", burst(LIME, GREEN, count=40, speed=6, size=0.3, life=0.8,
                                                                       sprite="Square", shape="Hemisphere", gravity=0.6))]),
}
for name, (main, children) in GOALS.items():
    E[f"GoalExplosion_{name}"] = (1, False, main, children, None)

E["SuperTacticUseable"] = (1, True, loop(GOLD, YELLOW, rate=20, speed=1.5, size=0.3, life=0.8, shape="Circle", radius=0.7,
                                         sprite="Spark", gravity=-0.3), [], None)
E["EarthquakeShockwave"] = (2, False, ring(BROWN, ORANGE, count=1, speed=0, size=7, life=0.6, end_size=2.2, radius=0.0, blend="Alpha", bright=1.0, align="Ground"),
                            [("Rocks", burst(BROWN, "#6B4A2B", count=30, speed=6, size=0.3, life=0.8, shape="Circle", radius=1.0,
                                             gravity=2.0, sprite="Square", blend="Alpha", bright=1.0))], None)
E["EarthquakeContact"] = (3, False, burst(ORANGE, BROWN, count=24, speed=5, size=0.4, life=0.5, shape="Hemisphere", gravity=1.5), [], None)
E["ActivateInvincidribble"] = (2, False, burst(GREEN, LIME, count=40, speed=6, size=0.35, life=0.6, sprite="Spark"),
                               [("Ring", ring(LIME, GREEN, count=1, speed=0, size=3.5, life=0.4, end_size=2.0, radius=0.0))], None)
E["Invincidribble"] = (2, True, loop(LIME, GREEN, rate=35, speed=1.0, size=0.4, life=0.6, shape="Circle", radius=0.6, gravity=-0.5), [], None)
E["InvincidribbleBall"] = (2, True, loop(GREEN, WHITE, rate=40, speed=0.3, size=0.35, life=0.3, radius=0.1),
                           [], {"startColor": rgb(LIME), "endColor": rgb(GREEN, 0), "startWidth": 0.35, "time": 0.3})
E["JuicedExplode"] = (2, False, burst(ORANGE, "#FFE14D", count=60, speed=8, size=0.4, life=0.7, gravity=1.2, sprite="Soft"), [], None)
E["JuicedArea"] = (2, True, loop(ORANGE, YELLOW, rate=30, speed=0.4, size=0.6, life=1.0, shape="Circle", radius=2.0, gravity=-0.3,
                                 blend="Alpha", bright=1.0),
                   [("Edge", loop(ORANGE, "#FF9A3F", rate=2, speed=0, size=4.4, life=1.0, shape="Point", sprite="Ring", end_size=1.0,
                                  align="Ground", blend="Alpha", bright=1.0))], None)
E["JuicedDrain"] = (3, False, burst("#FFE14D", ORANGE, count=20, speed=-3, size=0.3, life=0.6, radius=1.5, sprite="Spark"), [], None)
E["ActivateVolleyShot"] = (2, False, burst(CYAN, BLUE, count=30, speed=5, size=0.4, life=0.6, shape="Cone", angle=20, sprite="Spark"), [], None)
E["MeteorShotBall"] = (2, True, loop(ORANGE, RED, rate=70, speed=1.2, size=0.6, life=0.45, radius=0.2),
                       [], {"startColor": rgb(YELLOW), "endColor": rgb(RED, 0), "startWidth": 0.7, "time": 0.4})
E["MeteorShotAnimBall"] = (1, True, loop(RED, ORANGE, rate=50, speed=1.0, size=0.7, life=0.4, radius=0.2), [], None)
E["MeteorShotKick"] = (2, False, burst(YELLOW, RED, count=40, speed=10, size=0.4, life=0.5, sprite="Spark", shape="Cone", angle=30), [], None)
E["MeteorBallAnimBackground"] = (1, True, loop("#FF9E5E", "#7A1F3D", rate=25, speed=4, size=1.2, life=1.2, shape="Circle",
                                               radius=4, blend="Alpha", bright=1.0), [], None)
E["MeteorBallAnimBall"] = (1, True, loop(ORANGE, YELLOW, rate=40, speed=0.8, size=0.9, life=0.5, radius=0.3), [], None)
E["BruteCharge_Glow"] = (2, True, loop(CRIMSON, RED, rate=20, speed=0.2, size=1.4, life=0.5, radius=0.2), [], None)
E["BruteCharge_Activated"] = (2, False, burst(CRIMSON, ORANGE, count=40, speed=7, size=0.4, life=0.5, sprite="Spark"),
                              [("Ring", ring(RED, CRIMSON, count=1, speed=0, size=4, life=0.35, end_size=2.0, radius=0.0))], None)
for suffix, colour in (("", BLUE), ("Away", RED)):
    E[f"SlideTackle_Sprint{suffix}"] = (2, True, loop(colour, WHITE, rate=40, speed=1.5, size=0.3, life=0.35, shape="Cone",
                                                      angle=15, sprite="Spark"), [], None)
    E[f"SlideTackle_Slide{suffix}"] = (2, True, loop("#D9F0C8", colour, rate=45, speed=2.5, size=0.5, life=0.5, shape="Hemisphere",
                                                     blend="Alpha", bright=1.0, gravity=0.5), [], None)
    E[f"SlideTackle_Impact{suffix}"] = (3, False, burst(WHITE, colour, count=30, speed=7, size=0.35, life=0.4, sprite="Spark"),
                                        [("Ring", ring(colour, WHITE, count=1, speed=0, size=2.5, life=0.3, end_size=2.0, radius=0.0))], None)
E["SlideTackle_Dodge_Blue"] = (2, False, burst(CYAN, BLUE, count=24, speed=4, size=0.5, life=0.5, shape="Circle", radius=0.5, sprite="Ring"), [], None)
E["SlideTackle_Dodge_Red"] = (2, False, burst(ORANGE, RED, count=24, speed=4, size=0.5, life=0.5, shape="Circle", radius=0.5, sprite="Ring"), [], None)
E["Throughball_EndPointGreenMarker"] = (2, True, loop(GREEN, LIME, rate=3, speed=0, size=1.6, life=1.0, radius=0.0, shape="Point",
                                                      sprite="Ring", end_size=0.6, align="Ground"), [], None)
E["Throughball_EndImpact"] = (3, False, burst(GREEN, LIME, count=26, speed=5, size=0.35, life=0.45, shape="Hemisphere", sprite="Spark"), [], None)
E["Throughball_KickImpact"] = (3, False, burst(LIME, WHITE, count=20, speed=6, size=0.3, life=0.35, shape="Cone", angle=25, sprite="Spark"), [], None)
E["Throughball_BallTrail"] = (2, True, loop(LIME, GREEN, rate=30, speed=0.2, size=0.3, life=0.3, radius=0.1),
                              [], {"startColor": rgb(LIME), "endColor": rgb(GREEN, 0), "startWidth": 0.4, "time": 0.45})
E["Magnetizer_Main"] = (2, True, loop(PURPLE, CYAN, rate=40, speed=-2.0, size=0.25, life=0.6, radius=1.2, sprite="Spark"), [], None)
E["Magnetizer_Dissolve"] = (2, False, burst(PURPLE, CYAN, count=40, speed=3, size=0.4, life=0.8, sprite="Square", drag=1.0), [], None)
E["Magnetizer_BallTrail"] = (2, True, loop(PURPLE, MAGENTA, rate=30, speed=0.2, size=0.3, life=0.3, radius=0.1),
                             [], {"startColor": rgb(MAGENTA), "endColor": rgb(PURPLE, 0), "startWidth": 0.4, "time": 0.45})
E["TornadoRoulette_Main"] = (2, True, loop(TEAL, WHITE, rate=60, speed=2.5, size=0.4, life=0.8, shape="Circle", radius=0.8,
                                           gravity=-0.6, sprite="Spark", stretch=0.12), [], None)
E["TornadoRoulette_Indicator"] = (2, True, loop(TEAL, CYAN, rate=4, speed=0, size=2.0, life=0.8, shape="Point", sprite="Ring", end_size=0.7, align="Ground"), [], None)
E["TornadoRoulette_Dissolve"] = (2, False, burst(TEAL, WHITE, count=40, speed=4, size=0.35, life=0.7, shape="Circle", radius=0.8, gravity=-0.8), [], None)
E["TornadoRoulette_BallTrail"] = (2, True, loop(TEAL, CYAN, rate=30, speed=0.2, size=0.3, life=0.3, radius=0.1),
                                  [], {"startColor": rgb(CYAN), "endColor": rgb(TEAL, 0), "startWidth": 0.4, "time": 0.45})
E["TornadoRoulette_GroundArea"] = (1, True, loop(TEAL, "#0E6F5C", rate=10, speed=0, size=5, life=1.2, shape="Point",
                                                 sprite="Ring", end_size=0.9, bright=0.9, align="Ground"), [], None)
E["BallHitBarrier"] = (4, False, burst(WHITE, CYAN, count=18, speed=5, size=0.3, life=0.3, shape="Hemisphere", sprite="Spark"), [], None)


def scalar(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, float):
        return repr(round(value, 4))
    if isinstance(value, dict):
        return "{" + ", ".join(f"{k}: {scalar(v)}" for k, v in value.items()) + "}"
    if isinstance(value, list):
        return "[" + ", ".join(scalar(v) for v in value) + "]"
    return str(value)


def system_lines(system, indent, main):
    lines = [f"{indent}- type: ParticleSystem"]
    system = dict(system)
    if main:
        system["stopAction"] = "Callback"
    for key, value in system.items():
        lines.append(f"{indent}  {key}: {scalar(value)}")
    return lines


def write(key, entry):
    pool, reuse, main, children, trail = entry
    refs = ["{ref: ., component: ParticleSystem}"] + [f"{{ref: {name}, component: ParticleSystem}}" for name, _ in children]
    lines = [f"# {key}: generated by tools/generate_effects.py; change the table there.", f"name: {key}", "components:",
             "  - type: VFXComponent", f"    poolSize: {pool}", f"    isReuseObject: {scalar(reuse)}",
             "    mainParticleSystem: {ref: ., component: ParticleSystem}", f"    particleSystems: [{', '.join(refs)}]"]
    if trail:
        lines.append("    ribbonTrails: [{ref: Trail, component: TrailRenderer}]")
        lines.append("    trailRenderers: [{ref: Trail, component: TrailRenderer}]")
    lines += system_lines(main, "  ", True)
    if children or trail:
        lines.append("children:")
    for name, system in children:
        lines += [f"  - name: {name}", "    components:"] + system_lines(system, "      ", False)
    if trail:
        lines += ["  - name: Trail", "    components:", "      - type: TrailRenderer"]
        lines += [f"        {k}: {scalar(v)}" for k, v in trail.items()]
    (OUT / f"{key}.yaml").write_text("\n".join(lines) + "\n", encoding="utf-8")


# Effects drawn by a component of their own rather than by the table's particle systems alone.
SHOT_INITIAL_RING = {"duration": 1.0, "looping": True, "startDelay": 0.0, "startLifetime": 1.0, "startSpeed": 0,
                     "startSize": 3.0, "endSize": 1.0, "startColor": rgb(WHITE, 0.9), "startColor2": rgb("#DDE6F0", 0.9),
                     "endColor": rgb("#DDE6F0", 0.9), "gravityModifier": 0.0, "drag": 0.0, "emissionRate": 0.0,
                     "bursts": [{"time": 0.0, "count": 1}], "shape": "Point", "shapeRadius": 0.0, "shapeAngle": 25,
                     "sprite": "Ring", "alignment": "Ground", "stretch": 0.0, "blend": "Alpha", "brightness": 1.0,
                     "maxParticles": 2, "simulationSpace": "Local"}


def write_shot_initial(key, pool):
    """The shot-charge ring: one flat ring held for the whole charge (its lifetime and the loop are the
    charge time the controller hands over), on a child whose x and z scale FXShotInitialController sets.
    The child is flat (y scale 0.01), so the ring's size follows its x and z scale alone. The main system,
    on the root, is the table's entry made to loop (sparks rising at the feet), so the effect lasts until
    the controller gives it back."""
    main = dict(E[key][2], looping=True)
    lines = [f"# {key}: generated by tools/generate_effects.py; change the table there.", f"name: {key}", "components:",
             "  - type: VFXComponent", f"    poolSize: {pool}", "    isReuseObject: false",
             "    mainParticleSystem: {ref: ., component: ParticleSystem}",
             "    particleSystems: [{ref: ., component: ParticleSystem}, {ref: Circle, component: ParticleSystem}]",
             "  - type: FXShotInitialController",
             "    _circleRendererObject: {ref: Circle, component: Transform}"]
    lines += system_lines(main, "  ", True)
    lines += ["children:", "  - name: Circle", "    position: [0, 0.04, 0]", "    scale: [1, 0.01, 1]", "    components:"]
    lines += system_lines(SHOT_INITIAL_RING, "      ", False)
    (OUT / f"{key}.yaml").write_text("\n".join(lines) + "\n", encoding="utf-8")


def main():
    keys = (Path(__file__).resolve().parent.parent / "src" / "assets" / "vfx" / "fx_key.cpp").read_text()
    names = [line.strip().strip('",') for line in keys.splitlines() if line.startswith('    "')]
    missing = [name for name in names if name not in E]
    extra = [name for name in E if name not in names]
    if missing or extra:
        raise SystemExit(f"effect table out of step with the keys: missing {missing}, unknown {extra}")
    OUT.mkdir(parents=True, exist_ok=True)
    for name in names:
        if name == "GameplayShootInitial":
            write_shot_initial(name, E[name][0])
        else:
            write(name, E[name])
    print(f"wrote {len(names)} effect templates to {OUT}")


if __name__ == "__main__":
    main()
