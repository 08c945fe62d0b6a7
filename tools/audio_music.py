"""The synthesised music: the menu's and the match's songs, and each pitch's own theme."""
from audio_dsp import RATE, bandpass, decay, envelope, highpass, lowpass, mix_into, multiply, noise, note_hz, sweep, tone


def drum_kick():
    n = int(0.25 * RATE)
    return multiply(sweep(n, 150, 45, 0.025), decay(n, 0.08))


def drum_hat(rng):
    n = int(0.06 * RATE)
    return multiply(highpass(noise(n, rng), 7000), decay(n, 0.012))


def drum_snare(rng):
    n = int(0.2 * RATE)
    body = multiply(sweep(n, 260, 180, 0.02), decay(n, 0.04))
    rattle = multiply(bandpass(noise(n, rng), 2500, 0.8), decay(n, 0.05))
    return [b + r for b, r in zip(body, rattle)]


def song(rng, bpm, chords, bass_shape, lead, drums_every):
    """A loop of one bar per chord: pad, bass, a small lead line and drums. Returns (left, right)."""
    beat = 60.0 / bpm
    bar = 4 * beat
    length = int(len(chords) * bar * RATE)
    left, right = [0.0] * length, [0.0] * length
    kick_s, hat_s, snare_s = drum_kick(), drum_hat(rng), drum_snare(rng)
    for b, chord in enumerate(chords):
        start = int(b * bar * RATE)
        for k, semis in enumerate(chord):
            pad = multiply(tone(note_hz(semis), bar, "triangle"), envelope(int(bar * RATE), 0.08, 0.05, 0.2))
            pan = 0.35 + 0.3 * (k % 2)
            mix_into(left, pad, start, 0.10 * (1.0 - pan) * 2, wrap=True)
            mix_into(right, pad, start, 0.10 * pan * 2, wrap=True)
        for q in range(4):
            note = tone(note_hz(chord[0] - 24), beat * 0.9, bass_shape)
            note = lowpass(multiply(note, envelope(len(note), 0.005, 0.3, 0.5)), 600)
            at = start + int(q * beat * RATE)
            mix_into(left, note, at, 0.30, wrap=True)
            mix_into(right, note, at, 0.30, wrap=True)
        for step, offset in enumerate(lead[b % len(lead)]):
            if offset is None:
                continue
            note = tone(note_hz(chord[0] + offset + 12), beat * 0.45, "square")
            note = lowpass(multiply(note, envelope(len(note), 0.004, 0.4, 0.6)), 2500)
            at = start + int(step * beat / 2 * RATE)
            mix_into(left, note, at, 0.05, wrap=True)
            mix_into(right, note, at, 0.07, wrap=True)
        for q in range(4):
            at = start + int(q * beat * RATE)
            if q % drums_every == 0:
                mix_into(left, kick_s, at, 0.5, wrap=True)
                mix_into(right, kick_s, at, 0.5, wrap=True)
            if q % 2 == 1:
                mix_into(left, snare_s, at, 0.25, wrap=True)
                mix_into(right, snare_s, at, 0.25, wrap=True)
            for half in (0, 1):
                h = at + int(half * beat / 2 * RATE)
                mix_into(left, hat_s, h, 0.10, wrap=True)
                mix_into(right, hat_s, h, 0.14, wrap=True)
    peak = max(max(abs(s) for s in left), max(abs(s) for s in right))
    return [s * 0.5 / peak for s in left], [s * 0.5 / peak for s in right]


def menu_music(rng):
    # C major, relaxed: C, A minor, F, G.
    chords = [[-9, -5, -2], [-12, -9, -5], [-16, -12, -9], [-14, -10, -7]]
    lead = [[0, None, 4, None, 7, None, 4, None], [None, 7, None, 4, 2, None, 0, None]]
    return song(rng, 100, chords, "sine", lead, 2)


def ingame_music(rng):
    # A minor, driving: A minor, F, C, G, on every beat.
    chords = [[-12, -9, -5], [-16, -12, -9], [-9, -5, -2], [-14, -10, -7]]
    lead = [[0, 3, 7, 3, 10, 7, 3, 0], [0, None, 7, None, 5, 3, None, 2]]
    return song(rng, 128, chords, "saw", lead, 1)


def stadium_music(rng):
    # D major, an anthem under the floodlights: D, B minor, G, A.
    chords = [[-7, -3, 0], [-10, -7, -3], [-14, -10, -7], [-12, -8, -5]]
    lead = [[0, None, 4, 7, None, 4, 2, None], [7, None, 9, 7, 4, None, 2, 0]]
    return song(rng, 120, chords, "saw", lead, 2)


def beach_music(rng):
    # G major, laid back on the sand: G, E minor, C, D.
    chords = [[-14, -10, -7], [-17, -14, -10], [-9, -5, -2], [-19, -15, -12]]
    lead = [[None, 4, None, 7, None, 4, None, 2], [0, None, None, 2, 4, None, None, None]]
    return song(rng, 96, chords, "sine", lead, 2)


def neon_music(rng):
    # E minor, night-club pulse: E minor, C, G, D.
    chords = [[-17, -14, -10], [-21, -17, -14], [-14, -10, -7], [-19, -15, -12]]
    lead = [[0, 7, 12, 7, 0, 7, 12, 10], [3, 7, 10, 7, 3, None, 2, None]]
    return song(rng, 118, chords, "square", lead, 1)


def pitch_theme(chords, bpm, bass, lead, drums_every):
    """A pitch's own theme, played while it is previewed in the pitch select."""
    return lambda rng: song(rng, bpm, chords, bass, lead, drums_every)


PITCH_THEMES = {
    # The park: G major, easy-going.
    "pitch_park_theme": pitch_theme([[-5, -1, 2], [-10, -5, -2], [-12, -8, -5], [-7, -3, 0]], 96, "sine",
                                    [[0, None, 4, 7, None, 4, 2, None]], 2),
    # The stadium: D minor, marching.
    "pitch_stadium_theme": pitch_theme([[-10, -7, -3], [-14, -10, -7], [-9, -5, -2], [-12, -8, -5]], 120, "saw",
                                       [[0, 0, 3, None, 7, 5, 3, None], [2, None, 3, 5, None, 3, 0, None]], 1),
    # The beach: F major, bright and swinging.
    "pitch_beach_theme": pitch_theme([[-7, -3, 0], [-2, 2, 5], [-12, -8, -5], [-5, -1, 2]], 108, "triangle",
                                     [[7, None, 4, None, 0, 4, 7, 9]], 2),
    # The neon pitch: E minor, driving.
    "pitch_neon_theme": pitch_theme([[-8, -5, -1], [-12, -8, -5], [-5, -1, 2], [-10, -6, -3]], 136, "square",
                                    [[0, 7, 12, 7, 10, 7, 3, 0]], 1),
}
