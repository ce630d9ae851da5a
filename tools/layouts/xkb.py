"""Reading xkb-data: symbols sections with their includes, key types, keycodes, keysym names, Compose."""
import os
import re

XKB_ROOT = '/usr/share/X11/xkb'
KEYSYMDEF = '/usr/include/X11/keysymdef.h'
COMPOSE = '/usr/share/X11/locale/en_US.UTF-8/Compose'


def strip_comments(text):
    text = re.sub(r'/\*.*?\*/', ' ', text, flags=re.S)
    return re.sub(r'(//|#)[^\n]*', ' ', text)


def _sections(path, kind):
    """Sections of an xkb file: [(name, is_default, body text)]."""
    with open(path, encoding='utf-8') as f:
        text = strip_comments(f.read())
    found = []
    pattern = re.compile(r'((?:\w+\s+)*)xkb_' + kind + r'\s+"([^"]+)"\s*\{')
    pos = 0
    while True:
        m = pattern.search(text, pos)
        if not m:
            break
        depth, i = 1, m.end()
        while depth:
            if text[i] == '{':
                depth += 1
            elif text[i] == '}':
                depth -= 1
            i += 1
        found.append((m.group(2), 'default' in m.group(1).split(), text[m.end():i - 1]))
        pos = i
    return found


def _section(directory, section_name, kind):
    m = re.fullmatch(r'([\w.-]+)(?:\(([\w.-]+)\))?', section_name)
    fname, name = m.group(1), m.group(2)
    sections = _sections(os.path.join(XKB_ROOT, directory, fname), kind)
    if name is None:
        defaults = [s for s in sections if s[1]]
        return (defaults or sections)[0][2]
    for sname, _, body in sections:
        if sname == name:
            return body
    raise KeyError('%s(%s) not found' % (fname, name))


def _statements(body):
    """Top-level statements of a section body, split at ';' outside braces and brackets."""
    # An include ends where its quoted name does; no ';' is needed after it.
    body = re.sub(r'\b(?:include|augment|override|replace)\s+"[^"]*"', lambda m: m.group(0) + ';', body)
    out, depth, start = [], 0, 0
    for i, c in enumerate(body):
        if c in '{[':
            depth += 1
        elif c in '}]':
            depth -= 1
        elif c == ';' and depth == 0:
            out.append(body[start:i].strip())
            start = i + 1
    tail = body[start:].strip()
    if tail:
        out.append(tail)
    return [s for s in out if s]


def _include_parts(included):
    """'a(b)+c|d:2' -> [(merge mode, 'a(b)')...]; parts aimed at another group are left out."""
    parts, mode = [], '+'
    for token in re.findall(r"[+|]|[^+|]+", included):
        if token in '+|':
            mode = token
            continue
        if ':' in token:
            token, group = token.split(':')
            if group != '1':
                continue
        parts.append(('augment' if mode == '|' else 'override', token))
    return parts


class Key:
    def __init__(self, syms, ktype):
        self.syms = syms    # level list, None for NoSymbol
        self.ktype = ktype  # explicit type name or None


def _merge(into, name, new, mode):
    old = into.get(name)
    if old is None or mode == 'replace':
        into[name] = Key(list(new.syms), new.ktype)
        return
    width = max(len(old.syms), len(new.syms))
    syms = []
    for i in range(width):
        o = old.syms[i] if i < len(old.syms) else None
        n = new.syms[i] if i < len(new.syms) else None
        if mode == 'augment':
            syms.append(o if o is not None else n)
        else:
            syms.append(n if n is not None else o)
    ktype = old.ktype if mode == 'augment' and old.ktype else (new.ktype or old.ktype)
    into[name] = Key(syms, ktype)


def _parse_key(text, default_type):
    """Group 1 of a key body: its symbols and its type."""
    ktype = None
    m = re.search(r'\btype(?:\[\s*Group1\s*\])?\s*=\s*"([^"]+)"', text, re.I)
    if m:
        ktype = m.group(1)
    m = re.search(r'symbols\[\s*Group1\s*\]\s*=\s*\[([^\]]*)\]', text, re.I)
    if not m:
        rest = re.sub(r'\btype(?:\[[^\]]*\])?\s*=\s*"[^"]*"', ' ', text, flags=re.I)
        rest = re.sub(r'\w+\[[^\]]*\]\s*=\s*\[[^\]]*\]', ' ', rest)  # actions[...] = [...]
        m = re.search(r'\[([^\]]*)\]', rest)
    syms = []
    if m:
        for s in m.group(1).split(','):
            s = s.strip()
            syms.append(None if s.lower() in ('', 'nosymbol') else s)
    return Key(syms, ktype or default_type)


def resolve_symbols(section_name, depth=0):
    """Keys of a symbols section (e.g. 'de', 'ch(fr)') after its includes: {'AE01': Key}."""
    if depth > 20:
        raise RuntimeError('include loop at ' + section_name)
    keys = {}
    default_type = None
    for st in _statements(_section('symbols', section_name, 'symbols')):
        m = re.match(r'(include|augment|override|replace)\s+"([^"]+)"$', st)
        if m:
            mode = {'include': 'override'}.get(m.group(1), m.group(1))
            for part_mode, part in _include_parts(m.group(2)):
                sub = resolve_symbols(part, depth + 1)
                for name, key in sub.items():
                    _merge(keys, name, key, mode if part_mode == 'override' else 'augment')
            continue
        m = re.match(r'(?:(augment|override|replace)\s+)?key\s+<(\w+)>\s*\{(.*)\}$', st, re.S)
        if m:
            _merge(keys, m.group(2), _parse_key(m.group(3), default_type), m.group(1) or 'override')
            continue
        m = re.match(r'key\.type(?:\[\s*Group1\s*\])?\s*=\s*"([^"]+)"$', st)
        if m:
            default_type = m.group(1)
    return keys


class KeyType:
    def __init__(self, mods):
        self.mods = mods        # frozenset of modifier names
        self.map = {}           # frozenset of mods -> level (1-based)
        self.preserve = {}      # frozenset of mods -> frozenset kept


def _modset(text):
    text = text.strip()
    if text in ('None', ''):
        return frozenset()
    return frozenset(p.strip() for p in text.split('+'))


def read_types(section_name='complete', types=None, depth=0):
    types = {} if types is None else types
    for st in _statements(_section('types', section_name, 'types')):
        m = re.match(r'include\s+"([^"]+)"$', st)
        if m:
            for _, part in _include_parts(m.group(1)):
                read_types(part, types, depth + 1)
            continue
        m = re.match(r'(?:\w+\s+)?type\s+"([^"]+)"\s*\{(.*)\}$', st, re.S)
        if not m:
            continue
        body = m.group(2)
        mm = re.search(r'modifiers\s*=\s*([^;]+);', body)
        kt = KeyType(_modset(mm.group(1)) if mm else frozenset())
        for a, b in re.findall(r'map\[([^\]]*)\]\s*=\s*Level(\d+)', body):
            kt.map[_modset(a)] = int(b)
        for a, b in re.findall(r'preserve\[([^\]]*)\]\s*=\s*([^;]+);', body):
            kt.preserve[_modset(a)] = _modset(b)
        types[m.group(1)] = kt
    return types


def read_keycodes():
    """xkb key name -> evdev keycode, aliases included."""
    codes, aliases = {}, {}
    for st in _statements(_section('keycodes', 'evdev', 'keycodes')):
        m = re.match(r'<(\w+)>\s*=\s*(\d+)$', st)
        if m:
            codes[m.group(1)] = int(m.group(2))
        m = re.match(r'alias\s+<(\w+)>\s*=\s*<(\w+)>$', st)
        if m:
            aliases[m.group(1)] = m.group(2)
    for a, b in aliases.items():
        if b in codes:
            codes.setdefault(a, codes[b])
    return codes


def _line_matches(path, pattern):
    """The match of a compiled pattern at the start of each line of a file, where it matches."""
    with open(path, encoding='utf-8') as f:
        for line in f:
            m = pattern.match(line)
            if m:
                yield m


def _keysym_value_code_point(value):
    """The code point a keysym value stands for: printable Latin-1 as it is, 0x1000000 + U for U+U;
    None for any other."""
    if 0x20 <= value <= 0x7E or 0xA0 <= value <= 0xFF:
        return value
    if 0x1000000 <= value <= 0x110FFFF:
        return value - 0x1000000
    return None


def read_keysyms():
    """keysym name -> Unicode code point (names without one are left out)."""
    table = {}
    pat = re.compile(r'#define XK_(\w+)\s+0x([0-9a-fA-F]+)\s*(?:/\*[^*]*?U\+([0-9A-Fa-f]{4,6}))?')
    for m in _line_matches(KEYSYMDEF, pat):
        name, value, uni = m.group(1), int(m.group(2), 16), m.group(3)
        cp = int(uni, 16) if uni else _keysym_value_code_point(value)
        if cp is not None:
            table[name] = cp
    return table


def keysym_char(name, keysyms):
    """The character a keysym name types, or None."""
    if name is None:
        return None
    m = re.fullmatch(r'U([0-9A-Fa-f]{4,6})', name)
    if m:
        return chr(int(m.group(1), 16))
    m = re.fullmatch(r'0x([0-9A-Fa-f]+)', name)
    cp = _keysym_value_code_point(int(m.group(1), 16)) if m else keysyms.get(name)
    return chr(cp) if cp is not None else None


def read_compose():
    """(dead keysym, base keysym) -> result string, for two-event sequences that start dead."""
    table = {}
    pat = re.compile(r'^<(dead_\w+)>\s*<(\w+)>\s*:\s*"((?:[^"\\]|\\.)*)"')
    for m in _line_matches(COMPOSE, pat):
        result = re.sub(r'\\(.)', r'\1', m.group(3))
        table.setdefault((m.group(1), m.group(2)), result)
    return table
