"""What the link says about a built program: symbols, functions, and which object owns which data."""
import os
import re
import subprocess


class CheckFailed(Exception):
    """A check of the counter failed; the message says which and why."""


SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
LIBRARY = "libvexel.a"


def _nm(args, elf):
    try:
        return subprocess.run(["nm"] + args + [elf], check=True, capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as err:
        raise CheckFailed(f"cannot read the symbols of {elf}: {err}")


class Program:
    """A .COM and the ELF it was made from (the .COM is the ELF flattened at 0x100)."""

    def __init__(self, com, elf):
        self.com, self.elf = com, elf
        # The link map beside the ELF: NAME.COM.elf and NAME.COM.map.
        self.map = (elf[:-len(".elf")] if elf.endswith(".elf") else elf) + ".map"
        for path in (com, elf, self.map):
            if not os.path.exists(path):
                raise CheckFailed(f"{path} is missing: build the DOS programs first")
        self.image = open(com, "rb").read()
        self.sym, self.size = {}, {}
        for line in _nm(["-S"], elf).splitlines():
            parts = line.split()
            if len(parts) == 4:
                self.sym[parts[3]] = int(parts[0], 16)
                self.size[parts[3]] = int(parts[1], 16)
            elif len(parts) == 3:
                self.sym.setdefault(parts[2], int(parts[0], 16))
        self.spans = []  # (start, end, name) of every function
        for line in _nm(["-S", "--defined-only"], elf).splitlines():
            parts = line.split()
            if len(parts) == 4 and parts[2] in "tT":
                start = int(parts[0], 16)
                self.spans.append((start, start + int(parts[1], 16), parts[3]))
        self.spans.sort()
        self.sections = self._data_sections(self.map)
        self.bss_end = self.need("__bss_end")

    def need(self, name, why="the counter needs it"):
        """The address of a symbol, or a clear failure naming it."""
        if name not in self.sym:
            raise CheckFailed(f"{os.path.basename(self.elf)} has no symbol {name} ({why})")
        return self.sym[name]

    def function_at(self, offset):
        for start, end, name in self.spans:
            if start <= offset < end:
                return f"{name}+{offset - start:#x}"
        return f"{offset:#06x}"

    def name_at(self, offset):
        """The data symbol that holds an offset, as name[index]."""
        best = None
        for name, start in self.sym.items():
            size = self.size.get(name, 0)
            if start <= offset < start + max(size, 1) and (best is None or start > self.sym[best]):
                best = name
        if best is None:
            return f"{offset:#06x}"
        return best if offset == self.sym[best] else f"{best}[{offset - self.sym[best]}]"

    @staticmethod
    def _data_sections(map_path):
        """(start, size, member) of every data and bss input section the link placed."""
        sections, pending = [], None
        text = open(map_path).read()
        if text.lstrip().startswith("VMA"):
            return Program._lld_data_sections(text)
        text = text[text.find("Linker script and memory map"):]
        entry = re.compile(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S+)$")
        for line in text.splitlines():
            named = re.match(r"^ (\.(?:data|bss)\S*)(.*)$", line)
            if named:
                pending, line = named.group(1), named.group(2)
                if not line.strip():
                    continue
                line = " " + line
            found = entry.match(line)
            if found and pending:
                start, size = int(found.group(1), 16), int(found.group(2), 16)
                if size:
                    sections.append((start, size, found.group(3)))
                pending = None
        return sections

    @staticmethod
    def _lld_data_sections(text):
        """The same from ld.lld's map: VMA, LMA, size, alignment, then the input section as
        object:(section)."""
        sections = []
        entry = re.compile(r"^\s*([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)\s+\d+\s+(\S.*):\((\.(?:data|bss)\S*)\)$")
        for line in text.splitlines():
            found = entry.match(line)
            if found:
                start, size = int(found.group(1), 16), int(found.group(2), 16)
                if size:
                    sections.append((start, size, found.group(3)))
        return sections

    def library_data(self, leave_out=()):
        """[start, end) ranges of the library's data, without the members named in leave_out."""
        ranges = []
        for start, size, member in self.sections:
            found = re.search(re.escape(LIBRARY) + r"\((.+)\)$", member)
            if found and member_source(found.group(1)) not in leave_out:
                ranges.append((start, start + size, found.group(1)))
        return ranges

    def own_data(self):
        """Data ranges of the program's own objects (the hook's counters among them)."""
        return [(start, start + size, member) for start, size, member in self.sections
                if not member.endswith(")")]


def member_source(member):
    """The source file an archive member was compiled from: handler.cpp.obj or handler.cpp.o gives
    handler.cpp."""
    for suffix in (".obj", ".o"):
        if member.endswith(suffix):
            return member[:-len(suffix)]
    return member


def platform_members():
    """Sources of the DOS platform layer's archive members: the entries' stack and save areas among
    them."""
    folder = os.path.join(SOURCE, "lib", "platform", "dos")
    return {name for name in os.listdir(folder) if name.endswith((".cpp", ".S"))}


def header_value(name, header="vexel.h"):
    """A number a public header or a source in lib/ #defines (VEXEL_SHIFT bits, VEXEL_HOOK_STACK, key
    numbers, a source's own constant such as QUIET_READS), so that a figure or a check here never
    restates it."""
    text = open(os.path.join(SOURCE, "lib", header)).read()
    found = re.search(rf"^#define {name}\s+(0x[0-9A-Fa-f]+|\d+)\b", text, re.M)
    if not found:
        raise CheckFailed(f"lib/{header} defines no number {name}")
    return int(found.group(1), 0)


def typing_stream():
    """The host benchmark's recorded typing stream, so that both count the same bytes."""
    header = open(os.path.join(SOURCE, "bench", "host", "typing_stream.h")).read()
    body = header[header.index("typing_stream[] = {"):]
    body = body[:body.index("};")]
    return [int(x, 16) for x in re.findall(r"0x[0-9a-fA-F]{2}", body)]
