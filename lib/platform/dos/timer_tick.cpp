/* The library's work on each timer tick, run by the runtime's timer hook on the keyboard interrupt's stack. */
#include "dosrt.h"
#include "platform.h"

/* The keyboard entries register their stack with vector 9's first setting, before any install
   can ask for a tick; the hook runs nothing while no interrupt stack is registered. */
void vxplat_timer_tick_set(void (*fn)(void))
{
    rt_timer_tick_set(fn);
}
