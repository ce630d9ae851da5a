/* keyinfo: what a bug report about a keyboard needs -- the keyboard's identification and whether it
   takes a typematic rate, the BIOS's shift state and enhanced functions, the DOS version, the
   processor; then each key with vexel's BIOS key value beside the BIOS's own, until Esc. */
#include <cpuid.h>
#include <dos.h>
#include <stdio.h>

#include "vexel.h"

#define EFLAGS_AC 0x00040000u /* can be changed on a 486 and later */

/* 386, 486, or the family the processor gives through CPUID. */
static unsigned processor_class(void)
{
    uint32_t flags = __builtin_ia32_readeflags_u32();
    __builtin_ia32_writeeflags_u32(flags ^ EFLAGS_AC);
    uint32_t changed = __builtin_ia32_readeflags_u32() ^ flags;
    __builtin_ia32_writeeflags_u32(flags);
    if (!(changed & EFLAGS_AC))
        return 386;
    unsigned eax, ebx, ecx, edx;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) /* no CPUID: the ID flag stays put */
        return 486;
    unsigned family = (eax >> 8) & 0x0F;
    if (family == 0x0F)
        family += (eax >> 20) & 0xFF;
    return family <= 4 ? 486 : family * 100 + 86;
}

static uint16_t bios_keyboard(uint8_t function, uint16_t cx, uint16_t *flags)
{
    union REGS r = {};
    r.h.ah = function;
    r.x.cx = cx;
    int86(0x16, &r, &r);
    if (flags)
        *flags = r.x.flags;
    return r.x.ax;
}

#define ZF 0x0040

/* An enhanced BIOS stores a key given with function 05h and reads it back with 10h; keys
   already waiting are read on the way (there are none when started from the prompt). */
static int bios_has_enhanced_functions(void)
{
    if (bios_keyboard(0x05, 0xFFFF, 0) & 0xFF) /* AL 1: buffer full, 05h is there */
        return 1;
    for (int i = 0; i < 16; i++) {
        uint16_t flags;
        bios_keyboard(0x11, 0, &flags);
        if (flags & ZF)
            return 0;
        if (bios_keyboard(0x10, 0, 0) == 0xFFFF)
            return 1;
    }
    return 0;
}

/* Every value waiting in the BIOS's buffer, or "none". */
static void print_bios_values(void)
{
    uint16_t flags;
    const char *separator = "";
    printf("  bios ");
    bios_keyboard(0x11, 0, &flags);
    if (flags & ZF)
        printf("none");
    for (;;) {
        bios_keyboard(0x11, 0, &flags);
        if (flags & ZF)
            break;
        printf("%s%04x", separator, (unsigned)bios_keyboard(0x10, 0, 0));
        separator = ",";
    }
    printf("\n");
    fflush(stdout);
}

int main(void)
{
    union REGS r = {};
    r.h.ah = 0x30;
    intdos(&r, &r);
    printf("dos version: %u.%02u\n", (unsigned)r.h.al, (unsigned)r.h.ah);
    printf("processor: %u\n", processor_class());
    int enhanced = bios_has_enhanced_functions();
    printf("bios enhanced functions: %s\n", enhanced ? "yes" : "no");
    printf("bios shift state: %02x", (unsigned)(bios_keyboard(0x02, 0, 0) & 0xFF));
    if (enhanced)
        printf(", extended %04x", (unsigned)bios_keyboard(0x12, 0, 0));
    printf("\n");
    fflush(stdout);

    /* Keys go on to the BIOS too, so that its own value can be shown beside vexel's. */
    if (!vexel_install(VEXEL_OPT_CHAIN | VEXEL_OPT_BIOS_CODES | VEXEL_OPT_BIOS_LOCKS)) {
        printf("could not install the keyboard handler\n");
        return 1;
    }
    int16_t remove_at_end = !(vexel_options & VEXEL_OPT_ATEXIT_DONE);
    uint16_t id = vexel_keyboard_id();
    /* An AT keyboard answers 0xFA alone, an XT keyboard nothing: 0 for both. */
    printf("keyboard id: %04x (%s)\n", (unsigned)id,
           id == 0xAB83 ? "enhanced" : id ? "other" : "none sent");
    /* The BIOS's own start-up rate, which vexel_remove sets again anyway. */
    printf("typematic 500 ms 92 ms: %s\n", vexel_set_typematic(500, 92) ? "taken" : "not taken");
    printf("Keys: vexel's BIOS key value, then the BIOS's own; Esc ends.\n");
    fflush(stdout);
    for (;;) {
        /* The BIOS fills its buffer in the interrupt that queued vexel's entry. */
        uint16_t flags;
        bios_keyboard(0x11, 0, &flags);
        uint32_t code = vexel_getkey();
        if (code) {
            printf("key %02x  vexel %04x", (unsigned)VEXEL_CODE_KEY(code), (unsigned)(code & 0xFFFF));
            print_bios_values();
            if (VEXEL_CODE_KEY(code) == VEXEL_KEY_ESC)
                break;
        } else if (!(flags & ZF)) {
            printf("key --  vexel none");
            print_bios_values();
        }
    }
    if (remove_at_end)
        vexel_remove();
    return 0;
}
