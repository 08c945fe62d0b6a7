"""The signal building blocks of the synthesised sounds: buffers of float samples at RATE, their envelopes,
noise, filters, sweeps and tones."""
import math

RATE = 48000
TAU = 2.0 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(target, source, at=0, gain=1.0, wrap=False):
    """Adds source into target from sample `at`; with wrap, what runs past the end enters at the start."""
    n = len(target)
    for i, s in enumerate(source):
        j = at + i
        if j >= n:
            if not wrap:
                break
            j %= n
        target[j] += s * gain
    return target


def envelope(n, attack, release, curve=1.0):
    """A linear attack and an exponential-looking release over n samples (attack and release in seconds)."""
    a = max(1, int(attack * RATE))
    out = []
    for i in range(n):
        rise = min(1.0, i / a)
        fall = (1.0 - i / n) ** (curve * max(release, 1e-3) * 10.0) if release > 0 else 1.0
        out.append(rise * fall)
    return out


def decay(n, seconds):
    k = math.exp(-1.0 / (seconds * RATE))
    out, g = [], 1.0
    for _ in range(n):
        out.append(g)
        g *= k
    return out


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def lowpass(signal, cutoff):
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    out, y = [], 0.0
    for x in signal:
        y += a * (x - y)
        out.append(y)
    return out


def highpass(signal, cutoff):
    low = lowpass(signal, cutoff)
    return [x - l for x, l in zip(signal, low)]


def bandpass(signal, centre, q):
    """The standard two-pole band-pass (constant peak gain)."""
    w = TAU * centre / RATE
    alpha = math.sin(w) / (2.0 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1.0 + alpha, -2.0 * math.cos(w), 1.0 - alpha
    b0, b2, a1, a2 = b0 / a0, b2 / a0, a1 / a0, a2 / a0
    out = []
    x1 = x2 = y1 = y2 = 0.0
    for x in signal:
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def sweep(n, start_hz, end_hz, seconds):
    """A sine whose pitch glides exponentially from start_hz towards end_hz."""
    out, phase = [], 0.0
    k = math.exp(-1.0 / (seconds * RATE))
    hz = start_hz
    for _ in range(n):
        out.append(math.sin(phase))
        phase += TAU * hz / RATE
        hz = end_hz + (hz - end_hz) * k
    return out


def multiply(a, b):
    return [x * y for x, y in zip(a, b)]


def scale_to_peak(signal, peak):
    top = max((abs(s) for s in signal), default=0.0)
    return [s * peak / top for s in signal] if top > 0 else signal


def fade_edges(signal, seconds=0.004):
    """Short fades at both ends so that a sound starts and stops without a click."""
    n = min(len(signal) // 2, int(seconds * RATE))
    for i in range(n):
        g = i / n
        signal[i] *= g
        signal[-1 - i] *= g
    return signal


def glide_band(signal, start_hz, end_hz, q):
    """A band-pass whose centre glides exponentially from start_hz to end_hz over the signal (a state-variable
    filter, so the centre may change every sample)."""
    n = len(signal)
    low = band = 0.0
    damping = 1.0 / q
    out = []
    for i, x in enumerate(signal):
        hz = start_hz * (end_hz / start_hz) ** (i / max(1, n - 1))
        f = 2.0 * math.sin(math.pi * min(hz, RATE / 6.0) / RATE)
        low += f * band
        high = x - low - damping * band
        band += f * high
        out.append(band)
    return out


def note_hz(semitones_from_a4):
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


def tone(hz, seconds, shape, rng=None):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        p = (hz * i / RATE) % 1.0
        if shape == "triangle":
            out.append(4.0 * abs(p - 0.5) - 1.0)
        elif shape == "saw":
            out.append(2.0 * p - 1.0)
        elif shape == "square":
            out.append(1.0 if p < 0.5 else -1.0)
        else:
            out.append(math.sin(TAU * p))
    return out
