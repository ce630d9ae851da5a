#!/usr/bin/env python3
"""Checks every NAME.KBL against an independent reading of xkb-data: libxkbcommon's own keymap
compiler and Compose engine (through ctypes), with Python's code page codecs.

    check_layouts.py LAYOUT_DIR

For each layout and each code page section: every key at every level (plain, Shift, AltGr,
Shift+AltGr, each with and without Caps Lock) as libxkbcommon gives it with those keys held,
mapped to the code page; every dead key's accent and every composition the Compose table gives
for a base character of the code page.  Then the generator is run again into a scratch folder
and must give the same bytes.
"""
import ctypes
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
KBLGEN = os.path.join(HERE, '..', '..', 'tools', 'layouts', 'kblgen.py')
sys.path.insert(0, os.path.dirname(KBLGEN))
from kblgen import LAYOUTS, file_stem  # noqa: E402  (the list and the 8.3 names only)

xkb = ctypes.CDLL('libxkbcommon.so.0')


class RuleNames(ctypes.Structure):
    _fields_ = [(n, ctypes.c_char_p) for n in ('rules', 'model', 'layout', 'variant', 'options')]


for name, res, args in [
        ('xkb_context_new', ctypes.c_void_p, [ctypes.c_int]),
        ('xkb_keymap_new_from_names', ctypes.c_void_p, [ctypes.c_void_p, ctypes.POINTER(RuleNames), ctypes.c_int]),
        ('xkb_state_new', ctypes.c_void_p, [ctypes.c_void_p]),
        ('xkb_state_unref', None, [ctypes.c_void_p]),
        ('xkb_state_update_key', ctypes.c_int, [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_int]),
        ('xkb_state_key_get_one_sym', ctypes.c_uint32, [ctypes.c_void_p, ctypes.c_uint32]),
        ('xkb_keysym_to_utf32', ctypes.c_uint32, [ctypes.c_uint32]),
        ('xkb_utf32_to_keysym', ctypes.c_uint32, [ctypes.c_uint32]),
        ('xkb_keysym_get_name', ctypes.c_int, [ctypes.c_uint32, ctypes.c_char_p, ctypes.c_size_t]),
        ('xkb_keysym_from_name', ctypes.c_uint32, [ctypes.c_char_p, ctypes.c_int]),
        ('xkb_compose_table_new_from_locale', ctypes.c_void_p, [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]),
        ('xkb_compose_state_new', ctypes.c_void_p, [ctypes.c_void_p, ctypes.c_int]),
        ('xkb_compose_state_reset', None, [ctypes.c_void_p]),
        ('xkb_compose_state_feed', ctypes.c_int, [ctypes.c_void_p, ctypes.c_uint32]),
        ('xkb_compose_state_get_status', ctypes.c_int, [ctypes.c_void_p]),
        ('xkb_compose_state_get_utf8', ctypes.c_int, [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t])]:
    f = getattr(xkb, name)
    f.restype, f.argtypes = res, args

DOWN, UP = 1, 0
COMPOSED = 2  # enum xkb_compose_status
LSHIFT, RALT, CAPS = 50, 108, 66  # evdev keycodes
ctx = xkb.xkb_context_new(0)
compose = xkb.xkb_compose_state_new(xkb.xkb_compose_table_new_from_locale(ctx, b'en_US.UTF-8', 0), 0)
failures = []


def fail(msg):
    failures.append(msg)
    if len(failures) < 40:
        print('FAIL', msg)


def sym_name(sym):
    buf = ctypes.create_string_buffer(64)
    xkb.xkb_keysym_get_name(sym, buf, 64)
    return buf.value.decode()


def cp_byte(ch, cp):
    try:
        b = ch.encode('cp%d' % cp)
    except (UnicodeEncodeError, AttributeError):
        return 0
    return b[0] if len(b) == 1 and b[0] >= 0x20 and b[0] != 0x7F else 0


def composed(dead_sym, second_sym):
    xkb.xkb_compose_state_reset(compose)
    xkb.xkb_compose_state_feed(compose, dead_sym)
    xkb.xkb_compose_state_feed(compose, second_sym)
    if xkb.xkb_compose_state_get_status(compose) != COMPOSED:
        return None
    buf = ctypes.create_string_buffer(64)
    xkb.xkb_compose_state_get_utf8(compose, buf, 64)
    text = buf.value.decode('utf-8')
    return text if len(text) == 1 else None


def keymap(name):
    layout, _, variant = name.partition('(')
    names = RuleNames(b'evdev', b'pc105', layout.encode(), variant.rstrip(')').encode(), b'')
    km = xkb.xkb_keymap_new_from_names(ctx, ctypes.byref(names), 0)
    if not km:
        sys.exit('libxkbcommon cannot compile ' + name)
    return km


def slot_sym(km, keycode, slot):
    """The keysym libxkbcommon gives for a key with Shift, AltGr (right Alt) and Caps Lock as the slot says."""
    st = xkb.xkb_state_new(km)
    if slot & 4:
        xkb.xkb_state_update_key(st, CAPS, DOWN)
        xkb.xkb_state_update_key(st, CAPS, UP)
    if slot & 1:
        xkb.xkb_state_update_key(st, LSHIFT, DOWN)
    if slot & 2:
        xkb.xkb_state_update_key(st, RALT, DOWN)
    sym = xkb.xkb_state_key_get_one_sym(st, keycode)
    xkb.xkb_state_unref(st)
    return sym


def check_section(name, km, cp, body):
    nkeys, ndead = body[0], body[1]
    records = [body[2 + 10 * i: 12 + 10 * i] for i in range(nkeys)]
    p = 2 + 10 * nkeys
    deads = []
    for _ in range(ndead):
        accent, count = body[p], body[p + 1]
        deads.append((accent, dict((body[p + 2 + 2 * i], body[p + 3 + 2 * i]) for i in range(count))))
        p += 2 + 2 * count
    if p != len(body):
        fail('%s cp%d: %d bytes after the dead keys' % (name, cp, len(body) - p))
    seen = {}
    for rec in records:
        key, mask, slots = rec[0], rec[1], rec[2:]
        got = []
        for slot in range(8):
            sym = slot_sym(km, key + 8, slot)
            nm = sym_name(sym)
            if nm.startswith('dead_'):
                got.append(('dead', sym))
            else:
                u = xkb.xkb_keysym_to_utf32(sym)
                got.append(('char', cp_byte(chr(u), cp) if u else 0))
        for slot in range(8):
            kind, value = got[slot]
            if slot >= 4 and ((kind == 'char' and value == 0) or
                              (kind == 'dead' and not usable(value, cp))):
                kind, value = got[slot - 4]  # Caps Lock with nothing in this code page: as without
            is_dead = bool(mask >> slot & 1)
            if kind == 'dead' and usable(value, cp):
                if not is_dead:
                    fail('%s cp%d key %02x slot %d: %s not dead' % (name, cp, key, slot, sym_name(value)))
                    continue
                seen.setdefault(slots[slot], value)
                if seen[slots[slot]] != value:
                    fail('%s cp%d key %02x slot %d: dead record shared by two dead keys' % (name, cp, key, slot))
            else:
                want = value if kind == 'char' else 0
                if is_dead or slots[slot] != want:
                    fail('%s cp%d key %02x slot %d: %02x, xkbcommon %02x' % (name, cp, key, slot, slots[slot], want))
    for index, dead_sym in seen.items():
        accent, pairs = deads[index - 1]
        want_accent = cp_byte(composed(dead_sym, dead_sym), cp) or cp_byte(composed(dead_sym, 0x20), cp)
        if accent != want_accent:
            fail('%s cp%d %s: accent %02x, Compose %02x' % (name, cp, sym_name(dead_sym), accent, want_accent))
        want_pairs = expected_pairs(dead_sym, cp)
        if pairs != want_pairs:
            fail('%s cp%d %s: compositions differ: %s' % (name, cp, sym_name(dead_sym),
                 sorted(set(pairs.items()) ^ set(want_pairs.items()))[:6]))


_pairs_cache = {}


def expected_pairs(dead_sym, cp):
    """Every base character of the code page that the Compose table combines with the dead key."""
    key = (dead_sym, cp)
    if key not in _pairs_cache:
        pairs = {}
        for b in range(0x21, 0x100):
            if b == 0x7F:
                continue
            try:
                ch = bytes([b]).decode('cp%d' % cp)
            except UnicodeDecodeError:
                continue
            base = xkb.xkb_utf32_to_keysym(ord(ch))
            r = composed(dead_sym, base) if base else None
            if r and cp_byte(r, cp):
                pairs[b] = cp_byte(r, cp)
        _pairs_cache[key] = pairs
    return _pairs_cache[key]


def usable(dead_sym, cp):
    return bool(cp_byte(composed(dead_sym, dead_sym) or '', cp) or cp_byte(composed(dead_sym, 0x20) or '', cp)
                or expected_pairs(dead_sym, cp))


def check_file(path, name):
    data = open(path, 'rb').read()
    if data[:4] != b'KBL\x01' or int.from_bytes(data[4:6], 'little') != len(data):
        fail('%s: bad head' % path)
        return
    count, label_len = data[6], data[7]
    if data[8:8 + label_len].decode() != name:
        fail('%s: names %r' % (path, data[8:8 + label_len]))
    km = keymap(name)
    p = 8 + label_len
    pages = []
    for _ in range(count):
        cp = int.from_bytes(data[p:p + 2], 'little')
        size = int.from_bytes(data[p + 2:p + 4], 'little')
        check_section(name, km, cp, data[p + 4:p + 4 + size])
        pages.append(cp)
        p += 4 + size
    if sorted(pages) != [437, 850, 852, 857, 866] or p != len(data):
        fail('%s: sections %s' % (path, pages))


def main():
    layout_dir = sys.argv[1]
    for name, _ in LAYOUTS:
        check_file(os.path.join(layout_dir, file_stem(name) + '.KBL'), name)
    with tempfile.TemporaryDirectory() as again:
        subprocess.run([sys.executable, KBLGEN, again], check=True)
        for name, _ in LAYOUTS:
            f = file_stem(name) + '.KBL'
            if open(os.path.join(again, f), 'rb').read() != open(os.path.join(layout_dir, f), 'rb').read():
                fail('%s: a second run of the generator gave other bytes' % f)
    if failures:
        sys.exit('%d differences' % len(failures))
    print('%d layouts checked in 5 code pages against libxkbcommon and Compose; generator reproducible'
          % len(LAYOUTS))


main()
