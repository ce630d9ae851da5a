/* The timer's tick count from the BIOS data area, safe inside the keyboard interrupt. */
#include "dosrt.h"
#include "platform.h"

static const uint16_t BIOS_DATA = 0x0040;
static const uint16_t BIOS_TICKS = 0x006C; /* incremented by the BIOS's timer interrupt */

uint16_t vxplat_ticks(void)
{
    return rt_far_read16(BIOS_DATA, BIOS_TICKS);
}
