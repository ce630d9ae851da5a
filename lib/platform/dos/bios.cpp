/* The BIOS keyboard service (INT 0x16) through the runtime's one wrapper, with a Ctrl-Break noted meanwhile delivered. */
#include "dosrt.h"
#include "platform.h"

uint16_t vxplat_bios_keyboard(uint8_t function)
{
    rt_signal_poll();
    uint16_t result = rt_bios_keyboard(function);
    rt_signal_poll(); /* a Ctrl-Break seen while the BIOS waited */
    return result;
}
