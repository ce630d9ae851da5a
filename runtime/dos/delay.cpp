/* dos.h's delay: the BIOS's wait (INT 15h service 86h, in microseconds), else whole timer ticks. */
#include <dos.h>

#include "console.h"
#include "dosrt.h"

static const unsigned MS_PER_TICK_X100 = 5493; /* 65536 / 1193182 s = 54.93 ms */

/* The wait comes in pieces of a second or less, so that Ctrl-C is delivered between them. */
void delay(unsigned milliseconds)
{
    while (milliseconds > 0) {
        unsigned piece = milliseconds > 1000 ? 1000 : milliseconds;
        uint32_t us = (uint32_t)piece * 1000;
        rt_regs r;
        rt_regs_init(&r);
        r.ah = 0x86;
        r.cx = (uint16_t)(us >> 16);
        r.dx = (uint16_t)us;
        rt_intcall(0x15, &r, &r);
        if (r.eflags & RT_FLAG_CF) {
            /* No such service: count ticks, rounded up. */
            uint32_t ticks = ((uint32_t)piece * 100 + MS_PER_TICK_X100 - 1) / MS_PER_TICK_X100;
            uint32_t start = console_ticks();
            while (console_ticks() - start < ticks) {
            }
        }
        rt_signal_poll();
        milliseconds -= piece;
    }
}
