/* The critical-error hook (INT 0x24), in place from start-up to exit. */
#include <stdint.h>

#include "dosrt.h"
#include "internal.h"

static rt_far_addr saved_int24;
static uint8_t hooked;

void rt_crit_hook(void)
{
    rt_far_addr entry = {(uint16_t)(uintptr_t)rt_crit_hook_entry, rt_segment()};
    saved_int24 = rt_get_vector(0x24);
    rt_set_vector(0x24, entry);
    hooked = 1;
}

void rt_crit_unhook(void)
{
    if (!hooked)
        return;
    hooked = 0;
    rt_set_vector(0x24, saved_int24);
}
