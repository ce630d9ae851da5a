#!/usr/bin/env python3
"""Writes the keyboard layout files NAME.KBL (and their C++ form) from xkb-data and the Compose table.

    kblgen.py OUTDIR [--cpp CPPDIR] [LAYOUT ...]
    kblgen.py --names

Without layouts, the standard list.  The format is described in docs/layouts.md.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xkb  # noqa: E402

FORMAT_VERSION = 1

# Each layout with the code page that holds all its letters; every file carries all five.
LAYOUTS = [
    ('us', 437), ('gb', 850), ('de', 850), ('fr', 850), ('it', 850), ('es', 850), ('pt', 850),
    ('br', 850), ('nl', 850), ('be', 850), ('ch(de)', 850), ('ch(fr)', 850), ('se', 850),
    ('fi', 850), ('no', 850), ('dk', 850), ('is', 850), ('cz', 852), ('sk', 852), ('pl', 852),
    ('hu', 852), ('tr', 857), ('ru', 866), ('latam', 850),
]
CODE_PAGES = (437, 850, 852, 857, 866)

# The keys a layout gives characters for: the main block.  Their key numbers are the evdev
# keycode less 8 (scan code set 1 without prefix); the rest keep the built-in characters.
KEY_NAMES = (['TLDE'] + ['AE%02d' % i for i in range(1, 13)] + ['AD%02d' % i for i in range(1, 13)]
             + ['AC%02d' % i for i in range(1, 12)] + ['BKSL', 'LSGT']
             + ['AB%02d' % i for i in range(1, 11)] + ['SPCE'])

# Slots of a key record: Shift bit 0, AltGr bit 1, Caps Lock bit 2.
SLOTS = 8


def file_stem(name):
    """8.3 file name of a layout: 'ch(fr)' -> 'CH_FR'."""
    stem = name.upper().replace('(', '_').replace(')', '').replace('-', '_')
    return stem[:8]


def c_name(name):
    return 'vexel_layout_' + name.lower().replace('(', '_').replace(')', '').replace('-', '_')


def cp_byte(ch, cp):
    """The code page's byte for a character, 0 when it has none (control codes count as none)."""
    if ch is None or len(ch) != 1:
        return 0
    try:
        b = ch.encode('cp%d' % cp)
    except UnicodeEncodeError:
        return 0
    if len(b) != 1 or b[0] < 0x20 or b[0] == 0x7F:
        return 0
    return b[0]


def _is_lower(ch):
    return ch is not None and len(ch) == 1 and ch.lower() == ch and ch.upper() != ch


def _is_upper(ch):
    return ch is not None and len(ch) == 1 and ch.upper() == ch and ch.lower() != ch


def automatic_type(syms, keysyms):
    """The type xkb gives a key that names none."""
    chars = [xkb.keysym_char(s, keysyms) for s in syms]
    width = len(syms)
    while width and syms[width - 1] is None:
        width -= 1
    if width <= 1:
        return 'ONE_LEVEL'
    if width == 2:
        return 'ALPHABETIC' if _is_lower(chars[0]) and _is_upper(chars[1]) else 'TWO_LEVEL'
    if _is_lower(chars[0]) and _is_upper(chars[1]):
        if width == 4 and _is_lower(chars[2]) and _is_upper(chars[3]):
            return 'FOUR_LEVEL_ALPHABETIC'
        return 'FOUR_LEVEL_SEMIALPHABETIC'
    return 'FOUR_LEVEL'


def key_keysym(key, ktype, shift, level3, lock, keysyms):
    """The keysym name a key gives in a state, after xkb's rules: the type chooses the level; a
    Caps Lock the type does not use upper-cases the result.  (name, is upper-cased)."""
    state = set()
    if shift:
        state.add('Shift')
    if level3:
        state.add('LevelThree')
    if lock:
        state.add('Lock')
    active = frozenset(state & ktype.mods)
    level = ktype.map.get(active, 1)
    consumed = ktype.mods - ktype.preserve.get(active, frozenset()) if active in ktype.map else ktype.mods
    sym = key.syms[level - 1] if level - 1 < len(key.syms) else None
    return sym, lock and 'Lock' not in consumed


def key_chars(key, types, keysyms, has_level3):
    """The eight slots of a key as (character or None, dead keysym or None)."""
    ktype = types[key.ktype or automatic_type(key.syms, keysyms)]
    out = []
    for slot in range(SLOTS):
        sym, upper = key_keysym(key, ktype, slot & 1, has_level3 and slot & 2, slot & 4, keysyms)
        if sym is not None and sym.startswith('dead_'):
            out.append((None, sym))
            continue
        ch = xkb.keysym_char(sym, keysyms)
        # xkb's case tables leave dotless i as it is (Unicode would give I).
        if upper and ch is not None and len(ch.upper()) == 1 and ch != '\u0131':
            ch = ch.upper()
        out.append((ch, None))
    return out


class Sources:
    """xkb-data and the Compose table, read once."""

    def __init__(self):
        self.types = xkb.read_types()
        self.keycodes = xkb.read_keycodes()
        self.keysyms = xkb.read_keysyms()
        self.compose = xkb.read_compose()

    def layout_keys(self, name):
        """{key number: eight (char, dead) slots} of a layout."""
        # As the evdev rules build a keymap: the layout over the PC's own symbols.
        keys = xkb.resolve_symbols('pc')
        for kname, key in xkb.resolve_symbols(name).items():
            xkb._merge(keys, kname, key, 'override')
        ralt = keys.get('RALT')
        has_level3 = ralt is not None and 'ISO_Level3_Shift' in ralt.syms
        out = {}
        for kname in KEY_NAMES:
            if kname in keys and any(keys[kname].syms):
                out[self.keycodes[kname] - 8] = key_chars(keys[kname], self.types, self.keysyms, has_level3)
        return out

    def accent(self, dead, cp):
        """What a dead key gives alone: its doubled composition, else its composition with Space."""
        for second in (dead, 'space'):
            b = cp_byte(self.compose.get((dead, second)), cp)
            if b:
                return b
        return 0

    def compositions(self, dead, cp):
        """[(base byte, result byte)] of a dead key in a code page, sorted by base."""
        pairs = {}
        for (d, base), result in self.compose.items():
            if d != dead or base == 'space':
                continue
            b = cp_byte(xkb.keysym_char(base, self.keysyms), cp)
            r = cp_byte(result, cp)
            if b and r and b not in pairs:
                pairs[b] = r
        return sorted(pairs.items())


def encode_section(keys, sources, cp):
    """One code page's tables: key records, then dead keys."""
    dead_order = []
    records = []
    for number in sorted(keys):
        slots = keys[number]
        values = []
        for ch, dead in slots:
            if dead is not None:
                if sources.accent(dead, cp) or sources.compositions(dead, cp):
                    if dead not in dead_order:
                        dead_order.append(dead)
                    values.append((dead_order.index(dead) + 1, True))
                else:
                    values.append((0, False))
            else:
                values.append((cp_byte(ch, cp), False))
        # Caps Lock on a slot whose character this code page lacks: as without Caps Lock.
        for slot in range(4, SLOTS):
            if values[slot][0] == 0:
                values[slot] = values[slot - 4]
        mask = sum(1 << i for i, (_, d) in enumerate(values) if d)
        records.append(bytes([number, mask] + [v for v, _ in values]))
    dead_bytes = b''
    for dead in dead_order:
        pairs = sources.compositions(dead, cp)
        if len(pairs) > 255:
            raise ValueError('too many compositions for ' + dead)
        dead_bytes += bytes([sources.accent(dead, cp), len(pairs)]) + b''.join(bytes(p) for p in pairs)
    body = bytes([len(records), len(dead_order)]) + b''.join(records) + dead_bytes
    return cp.to_bytes(2, 'little') + len(body).to_bytes(2, 'little') + body


def encode_layout(name, native_cp, sources):
    keys = sources.layout_keys(name)
    pages = [native_cp] + [cp for cp in CODE_PAGES if cp != native_cp]
    sections = b''.join(encode_section(keys, sources, cp) for cp in pages)
    label = name.encode('ascii')
    head_len = 4 + 2 + 1 + 1 + len(label)
    total = head_len + len(sections)
    return (b'KBL' + bytes([FORMAT_VERSION]) + total.to_bytes(2, 'little')
            + bytes([len(pages), len(label)]) + label + sections)


def cpp_source(name, data):
    lines = ['/* The %s keyboard layout, generated by tools/layouts/kblgen.py from xkb-data. */' % name,
             '#include <stdint.h>', '',
             'extern "C" const uint8_t %s[%d] = {' % (c_name(name), len(data))]
    for i in range(0, len(data), 16):
        lines.append('    ' + ', '.join('0x%02x' % b for b in data[i:i + 16]) + ',')
    lines.append('};')
    return '\n'.join(lines) + '\n'


def write_file(path, data):
    with open(path, 'wb') as f:
        f.write(data)


def main(argv):
    args = argv[1:]
    if args == ['--names']:  # for the build: one "name file-stem c-suffix" line per layout
        for name, _ in LAYOUTS:
            print(name, file_stem(name), c_name(name)[len('vexel_layout_'):])
        return
    cpp_dir = None
    if '--cpp' in args:
        i = args.index('--cpp')
        cpp_dir = args[i + 1]
        del args[i:i + 2]
    if not args or args[0].startswith('-'):
        print('usage: kblgen.py --names | OUTDIR [--cpp CPPDIR] [LAYOUT ...]', file=sys.stderr)
        sys.exit(2)
    out_dir, wanted = args[0], args[1:]
    unknown = [w for w in wanted if w not in {n for n, _ in LAYOUTS}]
    if unknown:
        print('kblgen: no such layout: ' + ' '.join(unknown), file=sys.stderr)
        sys.exit(2)
    chosen = [(n, cp) for n, cp in LAYOUTS if not wanted or n in wanted]
    stems = [file_stem(n) for n, _ in chosen]
    if len(set(stems)) != len(stems):
        sys.exit('kblgen: two layouts with the same file name')
    sources = Sources()
    os.makedirs(out_dir, exist_ok=True)
    if cpp_dir:
        os.makedirs(cpp_dir, exist_ok=True)
    for name, cp in chosen:
        data = encode_layout(name, cp, sources)
        write_file(os.path.join(out_dir, file_stem(name) + '.KBL'), data)
        if cpp_dir:
            write_file(os.path.join(cpp_dir, 'layout_' + c_name(name)[len('vexel_layout_'):] + '.cpp'),
                             cpp_source(name, data).encode('ascii'))


if __name__ == '__main__':
    main(sys.argv)
