"""The byte streams the interrupt is compared on: every byte value alone and after each prefix, the
decoder's edge sequences, both logs overflowing, and seeded random streams with reads between."""
import random

from .program import CheckFailed

EDGES = {
    "Pause twice": [0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5] * 2,
    "Ctrl-Break twice": [0xE0, 0x46, 0xE0, 0xC6] * 2,
    "a held key repeats": [0x1E, 0x1E, 0x1E, 0x9E],
    "a held Shift repeats": [0x2A, 0x2A, 0x2A, 0xAA],
    "Insert, repeated and released": [0xE0, 0x52, 0xE0, 0x52, 0xE0, 0xD2, 0xE0, 0x52],
    "Caps Lock on and off": [0x3A, 0xBA, 0x3A, 0xBA],
    "fa cancels a prefix": [0xE0, 0xFA, 0x48],
    "ff cancels a prefix": [0xE0, 0xFF, 0x48, 0xC8],
    "00 and 80": [0x00, 0x80],
    "e0 5b and e0 db": [0xE0, 0x5B, 0xE0, 0xDB],
    "e1 2a and the code after": [0xE1, 0x2A, 0x48, 0xC8],
    "aa releases left Shift": [0x2A, 0xAA, 0xAA],
    "fake shifts around Up": [0xE0, 0x2A, 0xE0, 0x48, 0xE0, 0x48, 0xE0, 0xC8, 0xE0, 0xAA],
    "Print Screen": [0xE0, 0x2A, 0xE0, 0x37, 0xE0, 0xB7, 0xE0, 0xAA],
    "right Ctrl and right Alt": [0xE0, 0x1D, 0xE0, 0x38, 0xE0, 0xB8, 0xE0, 0x9D],
    "a prefix replaces a prefix": [0xE0, 0xE1, 0x1D, 0x45, 0xE1, 0xE0, 0x48, 0xE0, 0xC8],
    "Num Lock and Scroll Lock": [0x45, 0xC5, 0x46, 0xC6, 0x45, 0xC5],
    "releases of keys not held": [0x9E, 0xE0, 0xC8, 0xC5, 0xBA],
    "a full queue drops its oldest": [0x1E, 0x30] * 20,
    "every key held, then released": list(range(1, 0x59)) + [c | 0x80 for c in range(1, 0x59)],
}


def single_values():
    """(label, bytes) for every byte value alone, a press repeated and released, and the same
    after 0xE0, after 0xE1 and after E1 1D."""
    for v in range(256):
        yield f"byte {v:02x} alone", [v]
    for c in range(0x80):
        yield f"code {c:02x} pressed, repeated, released", [c, c, c | 0x80]
    for v in range(256):
        yield f"e0 {v:02x}", [0xE0, v]
        yield f"e1 {v:02x}", [0xE1, v]
        yield f"e1 1d {v:02x}", [0xE1, 0x1D, v]
    for c in range(0x80):
        yield f"e0 {c:02x} pressed, repeated, released", [0xE0, c, 0xE0, c, 0xE0, c | 0x80]


def overflows(pair):
    """The raw log wrapping and the unexpected-code log filling, compared and checked."""
    log = pair.log_size
    pair.reset()
    for mach in (pair.m, pair.ref):  # as a dump leaves them
        mach.write("vexel_raw_log_pos", 0, 2)
        mach.write("vexel_unexpected_count", 0, 2)
    pair.run([0x1E, 0x9E] * (log // 2), "raw log, exactly full")
    if pair.ref.read("vexel_raw_log_pos", 2) != 0:
        raise CheckFailed(f"after exactly {log} raw codes the raw log position is not 0")
    pair.run([0x30, 0xB0, 0x31], "raw log, wrapped")
    limit = pair.program.size.get("vexel_unexpected_log", 2048) // 2
    pair.reset()
    pair.run([0xFA, 0x59] * (limit // 2) + [0xE0, 0x01, 0xFB], "unexpected log, filling")
    if pair.ref.read("vexel_unexpected_count", 2) != limit:
        raise CheckFailed(f"the unexpected-code log does not stop at {limit} entries")
    return 2 * log + 3 + limit + 3


# Codes a typist sends, the prefixed ones among them, for the random streams.
COMMON = [0x1E, 0x30, 0x2E, 0x20, 0x12, 0x39, 0x1C, 0x0E, 0x2A, 0x36, 0x1D, 0x38, 0x3A, 0x45, 0x46,
          0x02, 0x0B, 0x3B, 0x01, 0x0F, 0x47, 0x4B, 0x52, 0x53]
EXTENDED = [0x1C, 0x1D, 0x2A, 0x35, 0x37, 0x38, 0x46, 0x47, 0x48, 0x49, 0x4B, 0x4D, 0x4F, 0x50, 0x51,
            0x52, 0x53, 0x5B, 0x5C, 0x5D]


READERS = ["vexel_getkey", "vexel_kbhit", "vexel_dequeue"]


def random_stream(seed, length, readers):
    """Bytes and reader calls (those of READERS the program links), typing-like with arbitrary
    bytes mixed in."""
    rng = random.Random(seed)
    out = []
    while len(out) < length:
        pick = rng.random()
        if pick < 0.45:
            out.append(rng.choice(COMMON) | (0x80 if rng.random() < 0.45 else 0))
        elif pick < 0.65:
            out += [0xE0, rng.choice(EXTENDED) | (0x80 if rng.random() < 0.45 else 0)]
        elif pick < 0.68:
            out += [0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5][:rng.randint(1, 6)]
        elif pick < 0.85:
            out.append(rng.randrange(256))
        else:
            out.append(rng.choice(readers))
    return out


def compare_all(pair, singles=True, seeds=range(4), length=400):
    """Runs every stream through the pair; returns the number of bytes compared."""
    compared = 0
    if singles:
        for label, raws in single_values():
            pair.reset()
            pair.run(raws, label)
            compared += len(raws)
    for label, raws in EDGES.items():
        pair.reset()
        pair.run(raws, label)
        compared += len(raws)
    compared += overflows(pair)
    readers = [name for name in READERS if name in pair.program.sym]
    pair.program.need("vexel_getkey", "the random streams read keys with it")
    for seed in seeds:
        pair.reset()
        for item in random_stream(seed, length, readers):
            if isinstance(item, str):
                pair.call(item, f"random stream {seed}")
            else:
                pair.byte(item, f"random stream {seed}")
                compared += 1
    return compared
