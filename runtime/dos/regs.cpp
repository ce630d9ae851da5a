/* Register blocks for the interrupt gateway start from a known state. */
#include "dosrt.h"

void rt_regs_init(rt_regs *r)
{
    uint16_t seg = rt_segment();
    *r = rt_regs();
    r->ds = r->es = r->fs = r->gs = seg;
    /* Carry set: a service that does nothing (not there, not this function)
       reads as failure.  Interrupts on, as in the program's own flow. */
    r->eflags = RT_FLAG_CF | RT_FLAG_IF;
}
