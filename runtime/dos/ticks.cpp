/* Clock ticks from the BIOS counter at 0040:006C, counted from program start. */
#include <stdint.h>

#include "console.h"
#include "dosrt.h"
#include "internal.h"

static const uint16_t BIOS_DATA = 0x0040;
static const uint16_t BIOS_TICKS = 0x006C;
static const uint32_t TICKS_PER_DAY = 0x1800B0; /* the BIOS starts again from 0 at midnight */

static uint32_t start_ticks;

void rt_ticks_start(void)
{
    start_ticks = rt_far_read32(BIOS_DATA, BIOS_TICKS);
}

uint32_t console_ticks(void)
{
    rt_signal_poll();
    uint32_t now = rt_far_read32(BIOS_DATA, BIOS_TICKS);
    if (now < start_ticks)
        now += TICKS_PER_DAY;
    return now - start_ticks;
}
