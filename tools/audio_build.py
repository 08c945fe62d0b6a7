#!/usr/bin/env python3
"""Synthesises the game's sounds once into a cache, and installs them beside the banks in the build's content.

Every sound is made from a fixed seed, so a build always writes the same files. Each one is scaled to its own
peak level (all below full scale), and the banks' event volumes balance them against each other. The build fails,
naming the bank file and the field, when a bank names a sound that is neither synthesised here nor in content.
Only the standard library is used.
"""
import argparse
import json
import math
import random
import shutil
import struct
import sys
import wave
import zlib
from pathlib import Path

from audio_dsp import (RATE, TAU, bandpass, decay, envelope, fade_edges, glide_band, highpass, lowpass, mix_into,
                       multiply, noise, note_hz, scale_to_peak, silence, sweep, tone)
from audio_music import PITCH_THEMES, beach_music, ingame_music, menu_music, neon_music, stadium_music


# ---- the sounds


def kick(rng, hard):
    n = int((0.32 if hard else 0.22) * RATE)
    body = multiply(sweep(n, 220 if hard else 170, 55, 0.03), decay(n, 0.09 if hard else 0.06))
    slap = multiply(highpass(noise(n, rng), 1800), decay(n, 0.006 if hard else 0.004))
    leather = multiply(bandpass(noise(n, rng), 900, 2.0), decay(n, 0.03))
    out = [b + 0.8 * s + 0.9 * l for b, s, l in zip(body, slap, leather)]
    return fade_edges(scale_to_peak(out, 0.8 if hard else 0.7))


def wall_bounce(rng):
    n = int(0.35 * RATE)
    thud = multiply(sweep(n, 140, 70, 0.05), decay(n, 0.07))
    rattle = multiply(bandpass(noise(n, rng), 420, 6.0), decay(n, 0.12))
    out = [t + 0.6 * r for t, r in zip(thud, rattle)]
    return fade_edges(scale_to_peak(out, 0.7))


def whistle_blast(rng, seconds):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    trill = noise(n, rng)
    trill = lowpass(trill, 40)  # the pea's wobble: slow, irregular
    top = max(abs(t) for t in trill) or 1.0
    for i in range(n):
        wobble = trill[i] / top
        hz = 2900 + 160 * wobble
        phase += TAU * hz / RATE
        tone = math.sin(phase) + 0.25 * math.sin(2 * phase)
        out.append(tone * (0.75 + 0.25 * math.sin(TAU * 34 * i / RATE)))
    breath = bandpass(noise(n, rng), 3200, 3.0)
    out = [o + 0.5 * b for o, b in zip(out, breath)]
    return multiply(out, envelope(n, 0.02, 0.08, 0.3))


def clock_tick(rng):
    """A second of the last few going: a hollow wooden knock with a bright edge."""
    n = int(0.18 * RATE)
    knock = multiply(sweep(n, 1250, 1100, 0.02), decay(n, 0.03))
    edge = multiply(bandpass(noise(n, rng), 3400, 4.0), decay(n, 0.006))
    return fade_edges(scale_to_peak([k + 0.5 * e for k, e in zip(knock, edge)], 0.6))


def whistle(rng):
    return fade_edges(scale_to_peak(whistle_blast(rng, 0.45), 0.6))


def whistle_final(rng):
    out = silence(2.1)
    for at, seconds in ((0.0, 0.4), (0.55, 0.4), (1.1, 0.95)):
        mix_into(out, whistle_blast(rng, seconds), int(at * RATE))
    return fade_edges(scale_to_peak(out, 0.6))


def crowd_bed(rng, seconds, voices=6):
    """Many voices: band-passed noise in the range of shouting, each rising and falling slowly."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for v in range(voices):
        centre = rng.uniform(350, 1400)
        band = bandpass(noise(n, rng), centre, 1.2)
        rate = rng.uniform(0.15, 0.6)
        phase = rng.uniform(0, TAU)
        for i in range(n):
            out[i] += band[i] * (0.6 + 0.4 * math.sin(phase + TAU * rate * i / RATE))
    rumble = lowpass(noise(n, rng), 180)
    return [o + 2.0 * r for o, r in zip(out, rumble)]


def seamless(signal, overlap_seconds):
    """Folds the last `overlap` of the signal over its start with a cross-fade, so that it loops smoothly."""
    m = int(overlap_seconds * RATE)
    body = signal[: len(signal) - m]
    tail = signal[len(signal) - m :]
    for i in range(m):
        g = i / m
        body[i] = body[i] * g + tail[i] * (1.0 - g)
    return body


def crowd_loop(rng):
    return scale_to_peak(seamless(crowd_bed(rng, 6.5), 0.5), 0.45)


def crowd_cheer(rng):
    """The crowd swells: it rises for a second and a half, holds, and falls away over two seconds."""
    bed = crowd_bed(rng, 4.5, voices=8)
    bright = highpass(bed, 700)
    n = len(bed)
    out = []
    for i in range(n):
        t = i / RATE
        swell = (t / 1.5) ** 2 if t < 1.5 else (1.0 if t < 2.3 else max(0.0, 1.0 - (t - 2.3) / 2.2) ** 1.5)
        out.append((bed[i] + 1.5 * bright[i] * swell) * swell)
    return fade_edges(scale_to_peak(out, 0.7))


def crowd_applause(rng):
    """Hands clapping all over the stand: short bright bursts at random, thinning out over two seconds."""
    seconds = 2.4
    n = int(seconds * RATE)
    out = [0.0] * n
    clap_n = int(0.03 * RATE)
    for _ in range(260):
        at = int(rng.random() ** 1.6 * (n - clap_n))
        burst = multiply(bandpass(noise(clap_n, rng), rng.uniform(900, 2600), 1.5), decay(clap_n, 0.008))
        mix_into(out, burst, at, gain=rng.uniform(0.4, 1.0))
    bed = lowpass(noise(n, rng), 400)
    shape = envelope(n, 0.05, 0.25)
    return fade_edges(scale_to_peak([(o + 0.3 * b) * e for o, b, e in zip(out, bed, shape)], 0.55))


def crowd_voices(rng, seconds, start_hz, end_hz, rise, fall):
    """The stand's voice on one vowel: noise in a gliding band over a rumble, rising and falling away."""
    n = int(seconds * RATE)
    voice = glide_band(noise(n, rng), start_hz, end_hz, 3.0)
    rumble = lowpass(noise(n, rng), 160)
    shape = envelope(n, rise, fall)
    return fade_edges([(v + 0.8 * r) * e for v, r, e in zip(voice, rumble, shape)])


def crowd_wince(rng):
    """"Oooh": a low sound that sinks as the tackle lands."""
    return scale_to_peak(crowd_voices(rng, 1.4, 520, 330, 0.12, 0.2), 0.5)


def crowd_excite(rng):
    """The stand draws its breath as the shot goes in: a bright sound rising fast."""
    return scale_to_peak(crowd_voices(rng, 1.6, 500, 1100, 0.5, 0.12), 0.6)


def crowd_disappointment(rng):
    """"Aww": it falls away slowly as the shot is kept out."""
    return scale_to_peak(crowd_voices(rng, 1.8, 760, 380, 0.08, 0.25), 0.5)


def click(rng, hz):
    n = int(0.04 * RATE)
    tone = [math.sin(TAU * hz * i / RATE) for i in range(n)]
    tick = highpass(noise(n, rng), 3000)
    out = [t * d + 0.5 * k * f for t, d, k, f in zip(tone, decay(n, 0.008), tick, decay(n, 0.0015))]
    return fade_edges(scale_to_peak(out, 0.5), 0.001)


def ball_touch(rng, hz):
    """A light touch of the boot on the ball: a short low thump under a little leather."""
    n = int(0.12 * RATE)
    thump = multiply(sweep(n, hz, hz * 0.45, 0.02), decay(n, 0.025))
    leather = multiply(bandpass(noise(n, rng), hz * 6.0, 2.5), decay(n, 0.012))
    return [t + 0.7 * l for t, l in zip(thump, leather)]


def swish(rng, seconds, start_hz, end_hz, q=2.0):
    """The foot sweeping round the ball: noise in a gliding band that swells and dies away."""
    n = int(seconds * RATE)
    rush = glide_band(noise(n, rng), start_hz, end_hz, q)
    shape = [math.sin(math.pi * i / n) ** 1.5 for i in range(n)]
    return multiply(rush, shape)


def dribble_trick(rng, touches, sweep_at, sweep_seconds, sweep_from, sweep_to, scrape=0.0):
    """A trick: touches at (seconds, pitch) and one swish between them; with scrape, the sole drags on grass."""
    length = max(max(at for at, _ in touches) + 0.12, sweep_at + sweep_seconds) + 0.02
    out = silence(length)
    for at, hz in touches:
        mix_into(out, ball_touch(rng, hz), int(at * RATE))
    mix_into(out, swish(rng, sweep_seconds, sweep_from, sweep_to), int(sweep_at * RATE), 1.6)
    if scrape > 0:
        n = int(sweep_seconds * RATE)
        grass = multiply(highpass(lowpass(noise(n, rng), 5000), 1500), envelope(n, 0.03, 0.1, 0.5))
        mix_into(out, grass, int(sweep_at * RATE), scrape)
    return fade_edges(scale_to_peak(out, 0.6))


def dribble_forward(rng):
    # The flick over the top: a touch, the ball lifted with a rising sweep, and caught again in stride.
    return dribble_trick(rng, [(0.0, 210), (0.27, 180)], 0.03, 0.22, 650, 2300)


def dribble_left(rng):
    # Inside of the foot across the body: two quick touches under a falling sweep.
    return dribble_trick(rng, [(0.0, 190), (0.15, 230)], 0.02, 0.18, 1500, 800)


def dribble_right(rng):
    # Outside of the foot away from the body: the mirror of the left trick, a little brighter.
    return dribble_trick(rng, [(0.0, 230), (0.13, 260)], 0.02, 0.17, 900, 1700)


def dribble_backward(rng):
    # The drag-back: the sole rolls the ball back over the grass and stops it.
    return dribble_trick(rng, [(0.0, 170), (0.3, 150)], 0.02, 0.27, 700, 300, scrape=0.3)


def reveal_sting(rng):
    n = int(2.6 * RATE)
    out = [0.0] * n
    for k, semis in enumerate([-9, -5, -2, 3, 7, 10]):
        note = tone(note_hz(semis + 12), 2.6 - k * 0.12, "triangle")
        note = multiply(note, envelope(len(note), 0.01, 0.25, 0.3))
        mix_into(out, note, int(k * 0.12 * RATE), 0.4)
    shimmer = multiply(highpass(noise(n, rng), 6000), envelope(n, 0.6, 0.3, 0.4))
    out = [o + 0.15 * s for o, s in zip(out, shimmer)]
    return fade_edges(scale_to_peak(out, 0.6))


def search_start(rng):
    """The launch opening: a whoosh rising under a soft two-note call."""
    n = int(0.7 * RATE)
    out = multiply(swish(rng, 0.7, 350, 2600, q=1.6), [1.0] * n)
    for k, semis in enumerate([-5, 2]):
        note = tone(note_hz(semis + 12), 0.4, "triangle")
        mix_into(out, multiply(note, envelope(len(note), 0.01, 0.3, 0.4)), int((0.25 + k * 0.12) * RATE), 0.35)
    return fade_edges(scale_to_peak(out, 0.55))


def search_pulse(rng, beat_seconds, beats):
    """The search's loop: a low drone with a soft tick on every beat and a higher one on the first."""
    n = int(beat_seconds * beats * RATE)
    drone = multiply(tone(note_hz(-21), n / RATE, "triangle"), [0.12] * n)
    out = list(drone)
    for b in range(beats):
        mix_into(out, click(rng, 2000 if b == 0 else 1400), int(b * beat_seconds * RATE), 0.55)
    return fade_edges(scale_to_peak(out, 0.4), 0.002)


def search_finish(rng):
    """The opponent found: a bright rising chord that rings out."""
    n = int(1.2 * RATE)
    out = [0.0] * n
    for k, semis in enumerate([0, 4, 7, 12]):
        note = tone(note_hz(semis + 3), 1.2 - k * 0.05, "triangle")
        mix_into(out, multiply(note, envelope(len(note), 0.005, 0.5, 0.5)), int(k * 0.05 * RATE), 0.35)
    return fade_edges(scale_to_peak(out, 0.6))


def result_sting(rng, steps, shape, seconds):
    """The post-match result: notes `steps` (semitones, with their start times) under a soft crowd swell."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for semis, at, length in steps:
        note = tone(note_hz(semis), length, shape)
        mix_into(out, multiply(note, envelope(len(note), 0.008, 0.45, 0.5)), int(at * RATE), 0.32)
    swell = multiply(lowpass(noise(n, rng), 1800), envelope(n, 0.35, 0.5, 0.6))
    out = [o + 0.08 * s for o, s in zip(out, swell)]
    return fade_edges(scale_to_peak(out, 0.6))


def result_victory(rng):
    """A win: a rising major arpeggio that lands on a held octave chord."""
    return result_sting(rng, [(3, 0.0, 0.35), (7, 0.12, 0.35), (10, 0.24, 0.35), (15, 0.36, 1.2),
                              (10, 0.36, 1.2), (19, 0.36, 1.2)], "triangle", 1.8)


def result_defeat(rng):
    """A loss: a slow minor fall that fades low."""
    return result_sting(rng, [(3, 0.0, 0.5), (-2, 0.3, 0.5), (-6, 0.6, 0.5), (-9, 0.9, 1.0),
                              (-14, 0.9, 1.0)], "sine", 2.0)


def result_draw(rng):
    """A draw: two even calls on the same chord, left open."""
    return result_sting(rng, [(0, 0.0, 0.45), (7, 0.0, 0.45), (2, 0.4, 0.9), (7, 0.4, 0.9)], "triangle", 1.5)


SOUNDS = {
    "kick_soft": lambda rng: kick(rng, hard=False),
    "kick_hard": lambda rng: kick(rng, hard=True),
    "wall_bounce": wall_bounce,
    "whistle": whistle,
    "whistle_final": whistle_final,
    "clock_tick": clock_tick,
    "crowd_loop": crowd_loop,
    "crowd_cheer": crowd_cheer,
    "crowd_applause": crowd_applause,
    "crowd_wince": crowd_wince,
    "crowd_excite": crowd_excite,
    "crowd_disappointment": crowd_disappointment,
    "click": lambda rng: click(rng, 2400),
    "toggle": lambda rng: click(rng, 1700),
    "menu_music": menu_music,
    "ingame_music": ingame_music,
    "stadium_music": stadium_music,
    "beach_music": beach_music,
    "neon_music": neon_music,
    "reveal_sting": reveal_sting,
    "dribble_forward": dribble_forward,
    "dribble_left": dribble_left,
    "dribble_right": dribble_right,
    "dribble_backward": dribble_backward,
    "search_start": search_start,
    "search_loop": lambda rng: search_pulse(rng, 0.25, 8),
    "search_loop_slow": lambda rng: search_pulse(rng, 0.5, 4),
    "search_finish": search_finish,
    "result_victory": result_victory,
    "result_defeat": result_defeat,
    "result_draw": result_draw,
    **PITCH_THEMES,
}


# ---- files


def write_wav(path, channels):
    frames = bytearray()
    if len(channels) == 1:
        for s in channels[0]:
            frames += struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767))
    else:
        for l, r in zip(*channels):
            frames += struct.pack("<hh", int(max(-1.0, min(1.0, l)) * 32767), int(max(-1.0, min(1.0, r)) * 32767))
    with wave.open(str(path), "wb") as out:
        out.setnchannels(len(channels))
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


def seed_of(name):
    """Each sound's own seed, taken from its name, so that adding a sound changes no other."""
    return 1000 + zlib.crc32(name.encode("ascii")) % 1000003


def synthesise(out_dir):
    out_dir.mkdir(parents=True, exist_ok=True)
    for name, make in sorted(SOUNDS.items()):
        made = make(random.Random(seed_of(name)))
        channels = list(made) if isinstance(made, tuple) else [made]
        peak = max(abs(s) for c in channels for s in c)
        if peak >= 1.0:
            raise SystemExit(f"audio_build: sound {name} reaches {peak:.3f}, at or over full scale")
        write_wav(out_dir / f"{name}.wav", channels)


def check_banks(source, sounds_root):
    """Every sound a bank names must exist; returns the list of problems."""
    problems = []
    for bank in sorted(source.glob("*.bank.json")):
        try:
            data = json.loads(bank.read_text())
        except json.JSONDecodeError as error:
            problems.append(f"{bank}: not valid JSON ({error})")
            continue
        for index, event in enumerate(data.get("events", [])):
            for sound in event.get("sounds", []):
                if not (source / sound).exists() and not (sounds_root / sound).exists():
                    problems.append(f"{bank}: events[{index}] ({event.get('path')}): sound \"{sound}\" does not exist")
    return problems


def install(cache, source, out):
    """Copies the synthesised sounds into the content folder (the content build prunes what it did not copy)."""
    target = out / "sounds"
    target.mkdir(parents=True, exist_ok=True)
    for wav in sorted((cache / "sounds").glob("*.wav")):
        copy = target / wav.name
        if not copy.exists() or copy.stat().st_mtime < wav.stat().st_mtime:
            shutil.copy2(wav, copy)
    problems = check_banks(source, cache)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    commands = parser.add_subparsers(dest="command", required=True)
    synth = commands.add_parser("synth", help="write every sound into <cache>/sounds")
    synth.add_argument("--cache", required=True, type=Path)
    put = commands.add_parser("install", help="copy the sounds into the content folder and check the banks")
    put.add_argument("--cache", required=True, type=Path)
    put.add_argument("--source", required=True, type=Path, help="content/audio")
    put.add_argument("--out", required=True, type=Path, help="the build's content/audio")
    args = parser.parse_args()
    if args.command == "synth":
        synthesise(args.cache / "sounds")
        (args.cache / "sounds" / ".generated").write_text("\n".join(sorted(SOUNDS)) + "\n")
        return 0
    return install(args.cache, args.source, args.out)


if __name__ == "__main__":
    sys.exit(main())
