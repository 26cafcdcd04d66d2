#!/usr/bin/env python3
"""The numpy reference of bench_road: the full 6+1 space (six of 01-33 ascending, one of 01-16;
17,721,088 codes) as one uint8 array, through the four-condition group of bench/road.cpp over
all seven numbers: sum 90-120, odd count 2-4, span (max - min) 20-30, AC value 6-9 (the distinct
differences of the 21 pairs, less 6). The sums and odd counts are running column sums, the span
is max - min, those three give the survivors, and the AC value of the survivors is the popcount
of 1 << |b - a| OR-ed over the pairs. The build of the space is not timed.

Prints one line: "numpy <median seconds of the runs> kept <survivors>". Exits 77 with a note on
standard error when numpy is missing.

usage: road_numpy.py [runs]
"""

import itertools
import sys
import time

try:
    import numpy as np
except ImportError:
    print("road_numpy: numpy is missing (Debian package python3-numpy); skipped", file=sys.stderr)
    sys.exit(77)


def space():
    """Every code of the space, one row of 7 bytes each, in ascending byte order."""
    reds = np.fromiter(itertools.chain.from_iterable(itertools.combinations(range(1, 34), 6)),
                       dtype=np.uint8).reshape(-1, 6)
    codes = np.empty((len(reds) * 16, 7), dtype=np.uint8)
    codes[:, :6] = np.repeat(reds, 16, axis=0)
    codes[:, 6] = np.tile(np.arange(1, 17, dtype=np.uint8), len(reds))
    return codes


# Popcount of each byte value.
BITS = np.array([bin(i).count("1") for i in range(256)], dtype=np.uint8)


def kept(codes):
    """The survivors of the four conditions."""
    cols = [codes[:, i] for i in range(7)]
    total = cols[0].astype(np.uint16)
    odd = cols[0] & 1
    low = cols[0].copy()
    high = cols[0].copy()
    for c in cols[1:]:
        total += c
        odd += c & 1
        np.minimum(low, c, out=low)
        np.maximum(high, c, out=high)
    span = high - low
    mask = (total >= 90) & (total <= 120) & (odd >= 2) & (odd <= 4) & (span >= 20) & (span <= 30)
    rows = codes[mask].astype(np.int16)
    diffs = np.zeros(len(rows), dtype=np.uint64)
    one = np.uint64(1)
    for a in range(7):
        for b in range(a + 1, 7):
            diffs |= np.left_shift(one, np.abs(rows[:, b] - rows[:, a]).astype(np.uint64))
    ones = BITS[diffs.view(np.uint8).reshape(-1, 8)].sum(axis=1, dtype=np.int16)
    ac = np.maximum(ones - 6, 0)
    return int(np.count_nonzero((ac >= 6) & (ac <= 9)))


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    codes = space()
    seconds = []
    n = 0
    for _ in range(runs):
        start = time.perf_counter()
        n = kept(codes)
        seconds.append(time.perf_counter() - start)
    seconds.sort()
    print(f"numpy {seconds[len(seconds) // 2]:.3f} kept {n}")


if __name__ == "__main__":
    main()
