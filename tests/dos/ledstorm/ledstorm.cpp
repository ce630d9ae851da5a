/* LEDSTORM.COM: keys read with the lock lights on, each printed, then what the keyboard was told.

   One line a key, "key KK caps C" (the Caps Lock bit of the key's own shift state), until Esc;
   then the count, the Caps Lock bit at the end, the light byte the keyboard acknowledged last
   (bit 2 Caps, 1 Num, 0 Scroll; ff none) and the unexpected codes. */
#include <stdio.h>

#include "engine.h"
#include "options/options.h"
#include "vexel.h"

int main(void)
{
    if (!vexel_install(VEXEL_OPT_LEDS)) {
        printf("could not install the keyboard handler\n");
        return 1;
    }
    unsigned keys = 0;
    for (;;) {
        uint32_t code = vexel_getkey(); /* 0 while the queue is empty */
        if (code == 0)
            continue;
        uint16_t entry = (uint16_t)(code >> 16);
        uint8_t key = VEXEL_CODE_KEY(code);
        if (key == VEXEL_KEY_ESC)
            break;
        ++keys;
        printf("key %02x caps %u\n", (unsigned)key, (unsigned)((entry >> 8) & VEXEL_CAPSLOCK ? 1 : 0));
        fflush(stdout);
    }
    /* The last update may still be due (the timer sends it once the keyboard has been quiet
       for a tick) or on its way: the lights are read once it has ended, or its deadlines have
       passed (some 12 ticks at most). */
    uint16_t start = vxplat_ticks();
    while ((vexel_leds_due || vexel_kbd_busy) && (uint16_t)(vxplat_ticks() - start) < 12) {
        vxplat_irq_disable();
        vexel_kbd_poll(0);
        vxplat_irq_enable();
    }
    printf("keys: %u\n", keys);
    printf("caps: %u\n", (unsigned)(vexel_shift_flags & VEXEL_CAPSLOCK ? 1 : 0));
    printf("lights: %02x\n", (unsigned)vexel_leds_shown);
    printf("unexpected: ");
    if (vexel_has_unexpected())
        vexel_dump_unexpected();
    else
        printf("none");
    printf("\n");
    fflush(stdout);
    return 0;
}
