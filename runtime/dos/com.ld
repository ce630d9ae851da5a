/* Linker script for tiny-model .COM programs: one segment, loaded at offset 0x100.  The link writes
   an ELF file (ld.lld knows no binary output), from which objcopy -O binary makes the .COM. */
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
    . = 0x100;
    .text : {
        KEEP(*(.text.start))
        *(.text .text.*)
    }
    .rodata : {
        *(.rodata .rodata.*)
    }
    .data : {
        *(.data .data.*)
    }
    __file_end = .;
    .bss (NOLOAD) : ALIGN(4) {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        . = ALIGN(4);
        __bss_end = .;
    }
    /* Nothing runs before main: the runtime has no constructor support.  KEEP, or
       --gc-sections would drop the constructor lists before the check sees them.  GNU ld's link
       flags add --unique=.init_array --orphan-handling=error: each object's .init_array (where
       g++ and clang put a static constructor) is then a section of its own that this script
       does not place, and ld refuses it naming the object:
       "unplaced orphan section `.init_array' from `keys.o'".  The assertion still catches the
       older lists, a link without those flags, and every ld.lld link (which has no such flag). */
    .init_array : {
        KEEP(*(.preinit_array .preinit_array.* .init_array .init_array.* .ctors .ctors.* .init))
    }
    ASSERT(SIZEOF(.init_array) == 0, "static constructors are not supported on DOS")
    ASSERT(__bss_end <= 0xF000, "program too large for one 64 KiB segment with its stack")
    /* Besides the usual notes: the sections ld makes itself for a dynamic link, empty in
       this one, which --orphan-handling=error would otherwise refuse. */
    /DISCARD/ : {
        *(.eh_frame*) *(.comment) *(.rel.*) *(.got) *(.got.plt) *(.iplt) *(.igot.plt) *(.note*) *(.gnu*) *(.fini_array*) *(.dtors*)
    }
}
