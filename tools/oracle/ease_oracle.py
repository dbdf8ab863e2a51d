#!/usr/bin/env python3
"""Reference table for the 41 easing curves, computed in double precision
straight from the written formulas. It shares nothing with the game's C++
code: run it once, commit its output (ease_oracle.txt), and the unit test
compares the game's 32-bit curves against that file.

    python3 tools/oracle/ease_oracle.py > tools/oracle/ease_oracle.txt

Line format: <curve name> <t> <b> <c> <d> <expected value>
"""
import math

PI = 3.1415927


def linear(t, b, c, d):
    return c * (t / d) + b


def in_quad(t, b, c, d):
    u = t / d
    return c * u ** 2 + b


def out_quad(t, b, c, d):
    u = t / d
    return -c * u * (u - 2) + b


def inout_quad(t, b, c, d):
    v = t / (d / 2)
    if v < 1:
        return c / 2 * v ** 2 + b
    w = v - 1
    return -c / 2 * (w * (w - 2) - 1) + b


def in_cubic(t, b, c, d):
    return c * (t / d) ** 3 + b


def out_cubic(t, b, c, d):
    return c * ((t / d - 1) ** 3 + 1) + b


def inout_cubic(t, b, c, d):
    v = t / (d / 2)
    if v < 1:
        return c / 2 * v ** 3 + b
    w = v - 2
    return c / 2 * (w ** 3 + 2) + b


def in_quart(t, b, c, d):
    return c * (t / d) ** 4 + b


def out_quart(t, b, c, d):
    return -c * ((t / d - 1) ** 4 - 1) + b


def inout_quart(t, b, c, d):
    v = t / (d / 2)
    if v < 1:
        return c / 2 * v ** 4 + b
    w = v - 2
    return -c / 2 * (w ** 4 - 2) + b


def in_quint(t, b, c, d):
    return c * (t / d) ** 5 + b


def out_quint(t, b, c, d):
    return c * ((t / d - 1) ** 5 + 1) + b


def inout_quint(t, b, c, d):
    v = t / (d / 2)
    if v < 1:
        return c / 2 * v ** 5 + b
    w = v - 2
    return c / 2 * (w ** 5 + 2) + b


def in_sine(t, b, c, d):
    return -c * math.cos(t / d * PI / 2) + c + b


def out_sine(t, b, c, d):
    return c * math.sin(t / d * PI / 2) + b


def inout_sine(t, b, c, d):
    return -c / 2 * (math.cos(PI * t / d) - 1) + b


def in_expo(t, b, c, d):
    if t == 0:
        return b
    return c * 2 ** (10 * (t / d - 1)) + b - 0.001 * c


def out_expo(t, b, c, d):
    if t == d:
        return b + c
    return 1.001 * c * (1 - 2 ** (-10 * t / d)) + b


def inout_expo(t, b, c, d):
    if t == 0:
        return b
    if t == d:
        return b + c
    v = t / (d / 2)
    if v < 1:
        return c / 2 * 2 ** (10 * (v - 1)) + b - 0.0005 * c
    return 1.0005 * c / 2 * (2 - 2 ** (-10 * (v - 1))) + b


def in_circ(t, b, c, d):
    u = t / d
    return -c * (math.sqrt(1 - u * u) - 1) + b


def out_circ(t, b, c, d):
    u = t / d
    return c * math.sqrt(1 - (u - 1) ** 2) + b


def inout_circ(t, b, c, d):
    v = t / (d / 2)
    if v < 1:
        return -c / 2 * (math.sqrt(1 - v * v) - 1) + b
    w = v - 2
    return c / 2 * (math.sqrt(1 - w * w) + 1) + b


def in_elastic(t, b, c, d):
    if t == 0:
        return b
    u = t / d
    if u == 1:
        return b + c
    p = 0.3 * d
    s = p / 4
    w = u - 1
    return b - c * 2 ** (10 * w) * math.sin((w * d - s) * 2 * PI / p)


def out_elastic(t, b, c, d):
    if t == 0:
        return b
    u = t / d
    if u == 1:
        return b + c
    p = 0.3 * d
    s = p / 4
    return c * 2 ** (-10 * u) * math.sin((u * d - s) * 2 * PI / p) + c + b


def inout_elastic(t, b, c, d):
    if t == 0:
        return b
    v = t / (d / 2)
    if v == 2:
        return b + c
    p = 0.45 * d
    s = p / 4
    w = v - 1
    if v < 1:
        return b - 0.5 * c * 2 ** (10 * w) * math.sin((w * d - s) * 2 * PI / p)
    return 0.5 * c * 2 ** (-10 * w) * math.sin((w * d - s) * 2 * PI / p) + c + b


def in_back(t, b, c, d):
    u = t / d
    return c * u * u * (2.70158 * u - 1.70158) + b


def out_back(t, b, c, d):
    w = t / d - 1
    return c * (w * w * (2.70158 * w + 1.70158) + 1) + b


def inout_back(t, b, c, d):
    v = t / (d / 2)
    if v < 1:
        return c / 2 * v * v * (3.5949094 * v - 2.5949094) + b
    w = v - 2
    return c / 2 * (w * w * (3.5949094 * w + 2.5949094) + 2) + b


def out_bounce(t, b, c, d):
    u = t / d
    if u < 1 / 2.75:
        return c * (7.5625 * u * u) + b
    if u < 2 / 2.75:
        return c * (7.5625 * (u - 1.5 / 2.75) ** 2 + 0.75) + b
    if u < 2.5 / 2.75:
        return c * (7.5625 * (u - 2.25 / 2.75) ** 2 + 0.9375) + b
    return c * (7.5625 * (u - 2.625 / 2.75) ** 2 + 0.984375) + b


def in_bounce(t, b, c, d):
    return c - out_bounce(d - t, 0, c, d) + b


def inout_bounce(t, b, c, d):
    if t < d / 2:
        return in_bounce(2 * t, 0, c, d) * 0.5 + b
    return out_bounce(2 * t - d, 0, c, d) * 0.5 + c * 0.5 + b


def out_in(out_curve, in_curve):
    def curve(t, b, c, d):
        if t < d / 2:
            return out_curve(2 * t, b, c / 2, d)
        return in_curve(2 * t - d, b + c / 2, c / 2, d)
    return curve


FAMILIES = [
    ("Quad", in_quad, out_quad, inout_quad),
    ("Cubic", in_cubic, out_cubic, inout_cubic),
    ("Quart", in_quart, out_quart, inout_quart),
    ("Quint", in_quint, out_quint, inout_quint),
    ("Sine", in_sine, out_sine, inout_sine),
    ("Expo", in_expo, out_expo, inout_expo),
    ("Circ", in_circ, out_circ, inout_circ),
    ("Elastic", in_elastic, out_elastic, inout_elastic),
    ("Back", in_back, out_back, inout_back),
    ("Bounce", in_bounce, out_bounce, inout_bounce),
]

CURVES = [("Linear", linear)]
for name, ein, eout, einout in FAMILIES:
    CURVES += [
        ("EaseIn" + name, ein),
        ("EaseOut" + name, eout),
        ("EaseInOut" + name, einout),
        ("EaseOutIn" + name, out_in(eout, ein)),
    ]

# Start, change and duration of each sweep; the fractions of d at which each
# curve is sampled include both ends and the middle.
SWEEPS = [(5.0, 10.0, 2.0), (-3.0, -7.5, 0.8), (100.0, 250.0, 5.0)]
FRACTIONS = [0, 0.05, 0.1, 0.2, 0.25, 0.3, 0.4, 0.45, 0.5, 0.55, 0.6, 0.7, 0.75, 0.8, 0.9, 0.95, 1]


def main():
    assert len(CURVES) == 41
    for name, curve in CURVES:
        for b, c, d in SWEEPS:
            for f in FRACTIONS:
                t = f * d
                print(f"{name} {t!r} {b!r} {c!r} {d!r} {curve(t, b, c, d)!r}")


if __name__ == "__main__":
    main()
