/* keyshow: a small DOS program built on vexel -- prints each key read and the keys held, until Esc. */
#include <stdio.h>

#include "vexel.h"

static void print_held_keys(void)
{
    printf("  held:");
    for (uint16_t k = 0; k < VEXEL_KEYS; k++)
        if (vexel_key_down[k])
            printf(" %02x", (unsigned)k);
    printf("\n");
}

int main(void)
{
    if (!vexel_install(VEXEL_OPT_BIOS_LOCKS)) {
        printf("could not install the keyboard handler\n");
        return 1;
    }
    /* Normally the handler removes itself at exit. With the exit-time table full the install
       still succeeds but registers no removal, and then the program's own ways out must. */
    int16_t remove_at_end = !(vexel_options & VEXEL_OPT_ATEXIT_DONE);
    printf("Press keys; Esc ends.\n");
    fflush(stdout);
    for (;;) {
        uint32_t code = vexel_getkey(); /* 0 while the queue is empty */
        if (code == 0)
            continue;
        uint8_t ch = VEXEL_CODE_CHAR(code);
        uint8_t scan = VEXEL_CODE_SCAN(code);
        uint8_t key = VEXEL_CODE_KEY(code);
        printf("key %02x  scan %02x  char %02x", (unsigned)key, (unsigned)scan, (unsigned)ch);
        if (ch >= 0x20 && ch < 0x7F)
            printf(" '%c'", ch);
        print_held_keys();
        fflush(stdout);
        if (key == VEXEL_KEY_ESC)
            break;
    }
    if (remove_at_end)
        vexel_remove();
    return 0;
}
