/* The BIOS keyboard service (INT 0x16): 16-bit result, and a waiting key never reads as 0. */
#include "dosrt.h"
#include "platform.h"

uint16_t vxplat_bios_keyboard(uint8_t function)
{
    rt_signal_poll();
    rt_regs r;
    rt_regs_init(&r);
    r.ah = function;
    rt_intcall(0x16, &r, &r);
    rt_signal_poll(); /* a Ctrl-Break seen while the BIOS waited */
    if (!(function & 1))
        return r.ax;
    if (r.eflags & RT_FLAG_ZF)
        return 0;
    return r.ax == 0 ? 0xFFFF : r.ax;
}
