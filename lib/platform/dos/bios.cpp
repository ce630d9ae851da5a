/* The BIOS keyboard service (INT 0x16): the runtime's one wrapper, which also delivers a Ctrl-Break noted meanwhile. */
#include "dosrt.h"
#include "platform.h"

uint16_t vxplat_bios_keyboard(uint8_t function)
{
    return rt_bios_keyboard(function);
}
