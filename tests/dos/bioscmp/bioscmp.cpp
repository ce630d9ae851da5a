/* bioscmp: each key's value from vexel with VEXEL_OPT_BIOS_CODES beside the BIOS's own INT 16h
   function 10h value for the same key, with the bytes passed on to the BIOS; Esc alone ends. */
#include <stdio.h>

#include "vexel.h"

#define BIOS_READ 0x10
#define BIOS_TEST 0x11

/* Every value waiting in the BIOS's buffer, or "none". */
static void print_bios_values(void)
{
    const char *separator = "";
    printf(" bios ");
    if (!vexel_bioskey(BIOS_TEST))
        printf("none");
    while (vexel_bioskey(BIOS_TEST)) {
        printf("%s%04x", separator, (unsigned)vexel_bioskey(BIOS_READ));
        separator = ",";
    }
    printf("\n");
    fflush(stdout);
}

int main(void)
{
    if (!vexel_install(VEXEL_OPT_CHAIN | VEXEL_OPT_BIOS_CODES | VEXEL_OPT_BIOS_LOCKS))
        return 1;
    printf("vexel and the BIOS; Esc ends.\n");
    fflush(stdout);
    for (;;) {
        /* The previous handler fills its buffer in the interrupt that queued vexel's entry: a
           BIOS key seen waiting before vexel_getkey has vexel's answer in the queue already. */
        uint16_t bios_waiting = vexel_bioskey(BIOS_TEST);
        uint32_t code = vexel_getkey();
        if (code) {
            printf("vexel %04x", (unsigned)(code & 0xFFFF));
            print_bios_values();
            if ((code & 0xFFFF) == 0x011B && !(VEXEL_CODE_SHIFT(code) & 0x3F))
                break;
        } else if (bios_waiting) {
            printf("vexel none");
            print_bios_values();
        }
    }
    vexel_remove();
    return 0;
}
