#!/usr/bin/python3
"""Writes the seven space-group tables (*.pos) from gemmi's space-group operations.

For every group the condition lines are the fewest lines of the keyword
language (at most two domain keywords a line) whose absences, together with
the lattice letter, are exactly gemmi's systematic absences over an index box.
Usage: /usr/bin/python3 make_space_group_tables.py [--check] [folder]
(default folder: this script's own). With --check nothing is written: the exit
status is 1 when a table in the folder differs from what would be written, and
77 when gemmi or numpy is not installed.
"""
import itertools
import os
import sys

try:
    import gemmi
    import numpy as np
except ImportError as e:
    print(f"skipped: {e}")
    sys.exit(77)

DOMAINS = ["H=0", "H<0", "H>K", "H>L", "K=0", "K<0", "K>L", "K>H", "L=0",
           "L<0", "L>H", "L>K", "H=K", "K=L", "L=H", "H=-K", "K=-L", "L=-H"]
CONDITIONS = ["HN2", "HN4", "HN3", "AH>AK", "AH>AL", "H+KN2", "-HKLN3", "KN2", "KN4", "KN3",
              "AK>AL", "AK>AH", "K+LN2", "H-KLN3", "LN2", "LN4", "LN3", "AL>AH", "AL>AK",
              "L+HN2", "HK-LN3", "HKLN2", "H+KN4", "K+LN4", "L+HN4", "2H+LN4", "2K+HN4",
              "2L+KN4", "LN6"]
# Reflection conditions are planes and rows: equality domains, modular conditions.
USED_DOMAINS = ["H=0", "K=0", "L=0", "H=K", "K=L", "L=H", "H=-K", "K=-L", "L=-H"]
USED_CONDITIONS = [c for c in CONDITIONS if not c.startswith("A")]
MAX_LINES = 6
BOX = 8

CLASSIC = {64: "CMCA", 67: "CMMA", 68: "CCCA", 39: "ABM2", 41: "ABA2"}
MONO = ("P2 P21 C2 A2 I2 PM PC PN PA CM AM IM CC AN IA P2/M P21/M C2/M A2/M I2/M "
        "P2/C P2/N P2/A P21/C P21/N P21/A C2/C A2/N I2/A").split()
RHOM = ["R3", "R-3", "R32", "R3M", "R3C", "R-3M", "R-3C"]


def symbol_of(sg):
    if sg.number in CLASSIC:
        return CLASSIC[sg.number]
    if sg.hm.startswith("R"):
        return sg.hm.replace(" ", "").upper()
    return sg.short_name().upper()


def groups_by_number(first, last, default=None):
    out = []
    for n in range(first, last + 1):
        sg = gemmi.find_spacegroup_by_number(n)
        out.append((symbol_of(sg), sg))
    if default:
        out.sort(key=lambda e: e[0] != default)
    return out


def tables():
    return [
        ("cubi", "CUBI", groups_by_number(195, 230)),
        ("tetr", "TETR", groups_by_number(75, 142)),
        ("orth", "ORTH", groups_by_number(16, 74)),
        ("hexa", "HEXA", groups_by_number(143, 194, default="P6")),
        ("rhom", "RHOM", [(s, gemmi.find_spacegroup_by_name(s + ":R")) for s in RHOM]),
        ("mono", "MONO", [(s, gemmi.find_spacegroup_by_name(s)) for s in MONO]),
        ("tric", "TRIC", [("P1", gemmi.find_spacegroup_by_name("P1")),
                          ("P-1", gemmi.find_spacegroup_by_name("P-1"))]),
    ]


def domain_mask(code, h, k, l):
    return {
        "H=0": h == 0, "H<0": h <= 0, "H>K": h >= k, "H>L": h >= l, "K=0": k == 0,
        "K<0": k <= 0, "K>L": k >= l, "K>H": k >= h, "L=0": l == 0, "L<0": l < 0,
        "L>H": l > h, "L>K": l > k, "H=K": h == k, "K=L": k == l, "L=H": l == h,
        "H=-K": h == -k, "K=-L": k == -l, "L=-H": l == -h,
    }[code]


def condition_mask(code, h, k, l):
    a = np.abs
    return {
        "HN2": h % 2 != 0, "HN4": h % 4 != 0, "HN3": h % 3 != 0, "AH>AK": a(h) > a(k),
        "AH>AL": a(h) > a(l), "H+KN2": (h + k) % 2 != 0, "-HKLN3": (-h + k + l) % 3 != 0,
        "KN2": k % 2 != 0, "KN4": k % 4 != 0, "KN3": k % 3 != 0, "AK>AL": a(k) > a(l),
        "AK>AH": a(k) > a(h), "K+LN2": (k + l) % 2 != 0, "H-KLN3": (h - k + l) % 3 != 0,
        "LN2": l % 2 != 0, "LN4": l % 4 != 0, "LN3": l % 3 != 0, "AL>AH": a(l) > a(h),
        "AL>AK": a(l) > a(k), "L+HN2": (l + h) % 2 != 0, "HK-LN3": (h + k - l) % 3 != 0,
        "HKLN2": (h + k + l) % 2 != 0, "H+KN4": (h + k) % 4 != 0, "K+LN4": (k + l) % 4 != 0,
        "L+HN4": (l + h) % 4 != 0, "2H+LN4": (2 * h + l) % 4 != 0, "2K+HN4": (2 * k + h) % 4 != 0,
        "2L+KN4": (2 * l + k) % 4 != 0, "LN6": l % 6 != 0,
    }[code]


class Box:
    def __init__(self, lo, hi):
        r = np.arange(lo, hi + 1)
        self.h, self.k, self.l = (a.ravel() for a in np.meshgrid(r, r, r, indexing="ij"))
        self.lo, self.n = lo, hi - lo + 1

    def index(self, h, k, l):
        return ((h - self.lo) * self.n + (k - self.lo)) * self.n + (l - self.lo)


def candidates(box, system):
    """Every line of at most two domains and its absences, as the program tests it."""
    h, k, l = box.h, box.k, box.l
    if system == "HEXA":
        i = -(h + k)
        perms = [(h, k), (i, h), (k, i), (k, h), (i, k), (h, i)]
    else:
        perms = [(h, k)]
    out = []
    for nd in range(3):
        for doms in itertools.combinations(USED_DOMAINS, nd):
            for cond in USED_CONDITIONS:
                mask = np.zeros(h.shape, dtype=bool)
                for ph, pk in perms:
                    m = condition_mask(cond, ph, pk, l)
                    for d in doms:
                        m = m & domain_mask(d, ph, pk, l)
                    mask |= m
                if mask.any():
                    out.append((" ".join(doms + (cond,)), mask, preference(box, doms, cond)))
    return out


CONDITION_INDICES = {c: set(ch for ch in c[:-2] if ch in "HKL") for c in CONDITIONS}


def preference(box, doms, cond):
    """Sort key among lines of equal absences: the plainest reading first."""
    inside = np.ones(box.h.shape, dtype=bool)
    for d in doms:
        inside &= domain_mask(d, box.h, box.k, box.l)
    zero = {n for n, a in zip("HKL", (box.h, box.k, box.l)) if not a[inside].any()}
    return (len(CONDITION_INDICES[cond] & zero), len(doms), len(cond),
            [USED_DOMAINS.index(d) for d in doms], CONDITIONS.index(cond))


def lattice(box, system, symbol):
    """(allowed, indices reaching the conditions) as the program's lattice step gives them."""
    h, k, l = box.h, box.k, box.l
    letter = symbol[0]
    idx = np.arange(h.size)
    zero = (h == 0) & (k == 0) & (l == 0)
    if letter == "P":
        ok = np.ones(h.shape, dtype=bool)
    elif letter == "A":
        ok = (k + l) % 2 == 0
    elif letter == "B":
        ok = (h + l) % 2 == 0
    elif letter == "C":
        ok = (h + k) % 2 == 0
    elif letter == "I":
        ok = (h + k + l) % 2 == 0
    elif letter == "F":
        ok = ((h + k) % 2 == 0) & ((k + l) % 2 == 0) & ((l + h) % 2 == 0)
    elif letter == "R" and system == "HEXA":
        obverse = (-h + k + l) % 3 == 0
        reverse = (h - k + l) % 3 == 0
        ok = obverse | reverse
        idx = np.where(reverse, box.index(k, h, l), idx)
    elif letter == "R":
        ok = np.ones(h.shape, dtype=bool)
    else:
        raise ValueError(symbol)
    return ok & ~zero, idx


def gemmi_absent(box, sg):
    ops = sg.operations()
    return np.array([ops.is_systematically_absent([int(a), int(b), int(c)])
                     for a, b, c in zip(box.h, box.k, box.l)], dtype=bool)


def to_bits(mask):
    return int.from_bytes(np.packbits(mask, bitorder="little").tobytes(), "little")


def cover(target, pool):
    """Fewest lines of pool (text, bits) whose union is target, or None."""
    if target == 0:
        return []
    # Drop lines whose absences another line already gives.
    pool = sorted(pool, key=lambda c: (-bin(c[1]).count("1"), c[2]))
    kept = []
    for text, bits, _ in pool:
        if not any(bits | other == other for _, other in kept):
            kept.append((text, bits))

    def search(remaining, depth, chosen):
        if remaining == 0:
            return chosen
        if depth == 0:
            return None
        low = remaining & -remaining
        for text, bits in kept:
            if bits & low:
                found = search(remaining & ~bits, depth - 1, chosen + [text])
                if found is not None:
                    return found
        return None

    for depth in range(1, MAX_LINES + 1):
        found = search(target, depth, [])
        if found is not None:
            return found
    return None


def conditions_for(system, symbol, sg, boxes):
    for box, cands in boxes:
        ok, idx = lattice(box, system, symbol)
        absent = gemmi_absent(box, sg)[idx]
        if (~ok & ~absent & ~((box.h == 0) & (box.k == 0) & (box.l == 0))).any():
            raise SystemExit(f"{symbol}: the lattice letter forbids what the group allows")
        target = to_bits(ok & absent)
        pool = []
        for text, mask, preference in cands:
            hits = mask[idx] & ok
            if not (hits & ~absent).any():
                pool.append((text, to_bits(hits), preference))
        lines = cover(target, pool)
        if lines is not None:
            return lines
    raise SystemExit(f"{symbol}: no set of {MAX_LINES} condition lines fits")


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    out_dir = args[0] if args else os.path.dirname(os.path.abspath(__file__))
    signed = Box(-BOX, BOX)
    positive = Box(0, BOX)
    differ = []
    for name, system, groups in tables():
        boxes = [(signed, candidates(signed, system))]
        if system in ("CUBI", "TETR"):  # the list enumerates non-negative indices only
            boxes.append((positive, candidates(positive, system)))
        symbols = [s for s, _ in groups]
        assert len(set(symbols)) == len(symbols), name
        text = []
        for symbol, sg in groups:
            assert sg is not None, symbol
            lines = conditions_for(system, symbol, sg, boxes)
            text += ["", symbol, str(len(lines))] + lines
        data = ("\r\n".join(text) + "\r\n").encode("ascii")
        path = os.path.join(out_dir, name + ".pos")
        if check:
            with open(path, "rb") as f:
                if f.read() != data:
                    differ.append(path)
        else:
            with open(path, "wb") as f:
                f.write(data)
        print(f"{name}.pos: {len(groups)} groups")
    if differ:
        print("differs from the generated table: " + ", ".join(differ))
        sys.exit(1)


if __name__ == "__main__":
    main()
