# The one list of flags for DOS code and its link, per compiler (VEXEL_DOS_<compiler>_...): the
# toolchain file builds with them, and the flags files for Makefile and command-line users are
# written from them.  The compiler's own headers (stdint.h, stdarg.h ...) come after the runtime's:
# for gcc by -isystem, added where its folder is known, for clang by -nostdlibinc.
#
# gnu: -fno-tree-loop-distribute-patterns, or gcc turns memset's and memcpy's own loops into calls
# of themselves.  -mpreferred-stack-boundary=2 (llvm: -mstack-alignment=4): the stack kept
# 4-aligned, not 16: no 386 instruction wants more (DOS starts a .COM at SP = FFFE all the same),
# and 16 costs a stack adjustment around most calls; a function that does need more realigns its
# own frame.  -malign-data=abi: data aligned as its type needs; gcc otherwise puts arrays of 32
# bytes or more on 32-byte boundaries, for vector loads a 386 does not have, and pads the file.
set(VEXEL_DOS_gnu_FLAGS
    -m16 -march=i386 -Os -ffreestanding -fno-pic -fno-pie -fno-asynchronous-unwind-tables
    -fno-stack-protector -fcf-protection=none -fno-tree-loop-distribute-patterns
    -ffunction-sections -fdata-sections -fomit-frame-pointer -nostdinc
    -mpreferred-stack-boundary=2 -malign-data=abi)
# llvm: -fno-builtin does what -ffreestanding does there, and clang++ would give main a C++ name
# with -ffreestanding.
set(VEXEL_DOS_llvm_FLAGS
    --target=i386-unknown-none-elf -m16 -march=i386 -Os -fno-builtin -fno-pic -fno-pie
    -fno-asynchronous-unwind-tables -fno-stack-protector -fcf-protection=none
    -ffunction-sections -fdata-sections -fomit-frame-pointer -nostdlibinc -mstack-alignment=4)
# C++ alone, with either compiler.  -faligned-new=4: the heap's blocks are aligned to 4, so a new of
# anything aligned beyond that takes the aligned operator new (at every language level).
set(VEXEL_DOS_CXX_FLAGS -fno-exceptions -fno-rtti -fno-threadsafe-statics -faligned-new=4)
# The link, before the linker script, the start-up code and the objects: an ELF file, unused
# sections dropped.  gnu: --unique=.init_array --orphan-handling=error: a static constructor stops
# the link naming its object (com.ld says how); every other section the script does not place stops
# it too.
set(VEXEL_DOS_gnu_LINK_FLAGS -m elf_i386 -nostdlib --gc-sections --no-warn-rwx-segments
    --unique=.init_array --orphan-handling=error)
# llvm: ld.lld has no --unique=SECTION, and ld.lld 14 takes its own symbol tables for orphans: a
# static constructor stops the link at com.ld's assertion, which names no object.
set(VEXEL_DOS_llvm_LINK_FLAGS -m elf_i386 -nostdlib --gc-sections)
# The tools, by the names Debian and LLVM's own packages give them.
set(VEXEL_DOS_gnu_TOOLS gcc g++ ld objcopy ar size)
set(VEXEL_DOS_llvm_TOOLS clang clang++ ld.lld llvm-objcopy llvm-ar llvm-size)
