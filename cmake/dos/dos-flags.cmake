# The one list of flags for DOS code and its link, per compiler (VEXEL_DOS_<compiler>_...): the
# toolchain file builds with them, and the flags files for Makefile and command-line users are
# written from them.  The compiler's own headers (stdint.h, stdarg.h ...) come after the runtime's:
# for gcc by -isystem, added where its folder is known, for clang by -nostdlibinc.
#
# gnu: -fno-tree-loop-distribute-patterns, or gcc turns memset's and memcpy's own loops into calls
# of themselves.
set(VEXEL_DOS_gnu_FLAGS
    -m16 -march=i386 -Os -ffreestanding -fno-pic -fno-pie -fno-asynchronous-unwind-tables
    -fno-stack-protector -fcf-protection=none -fno-tree-loop-distribute-patterns
    -ffunction-sections -fdata-sections -fomit-frame-pointer -nostdinc)
# llvm: -fno-builtin does what -ffreestanding does there, and clang++ would give main a C++ name
# with -ffreestanding.
set(VEXEL_DOS_llvm_FLAGS
    --target=i386-unknown-none-elf -m16 -march=i386 -Os -fno-builtin -fno-pic -fno-pie
    -fno-asynchronous-unwind-tables -fno-stack-protector -fcf-protection=none
    -ffunction-sections -fdata-sections -fomit-frame-pointer -nostdlibinc)
# C++ alone, with either compiler.
set(VEXEL_DOS_CXX_FLAGS -fno-exceptions -fno-rtti -fno-threadsafe-statics)
# The link, before the linker script, the start-up code and the objects: an ELF file, unused
# sections dropped.
set(VEXEL_DOS_gnu_LINK_FLAGS -m elf_i386 -nostdlib --gc-sections --no-warn-rwx-segments)
set(VEXEL_DOS_llvm_LINK_FLAGS -m elf_i386 -nostdlib --gc-sections)
# The tools, by the names Debian and LLVM's own packages give them.
set(VEXEL_DOS_gnu_TOOLS gcc g++ ld objcopy ar size)
set(VEXEL_DOS_llvm_TOOLS clang clang++ ld.lld llvm-objcopy llvm-ar llvm-size)
