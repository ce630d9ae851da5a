/* keynum: prints the number of each key pressed, with its character and the Shift or Ctrl held. */
#include <stdio.h>

#include "keyname.h"
#include "vexel.h"

#ifndef KEYNUM_NAME
#error "KEYNUM_NAME comes from the build (target_compile_definitions)"
#endif

int main(void)
{
    if (!vexel_install(VEXEL_OPT_BIOS_LOCKS)) /* the handler gives vector 9 back at exit */
        return 1;
    printf(KEYNUM_NAME ": Esc ends\n");
    fflush(stdout);
    for (;;) {
        uint32_t code = vexel_getkey(); /* 0 at once while no key is queued */
        if (code == 0)
            continue;
        uint8_t key = VEXEL_CODE_KEY(code);
        uint8_t ch = VEXEL_CODE_CHAR(code);
        uint8_t shift = VEXEL_CODE_SHIFT(code); /* the shift state when the key went down */
        printf("key %02x", (unsigned)key);
        if (ch > 0x20 && ch < 0x7F)
            printf(" '%c'", ch);
        if (keyname_arrow(key))
            printf(" %s", keyname_arrow(key));
        if (shift & (VEXEL_LSHIFT | VEXEL_RSHIFT))
            printf(" +shift");
        if (shift & (VEXEL_LCTRL | VEXEL_RCTRL))
            printf(" +ctrl");
        printf("\n");
        fflush(stdout);
        if (key == VEXEL_KEY_ESC)
            break;
    }
    printf(KEYNUM_NAME ": keys held at the end: %d\n", (int)vexel_keys_pressed);
    return 0;
}
