// Register blocks for the interrupt gateway start from a known state.
#include "dosrt.h"

void rt_regs_init(rt_regs *r)
{
    uint16_t seg = rt_segment();
    *r = rt_regs();
    r->ds = r->es = r->fs = r->gs = seg;
}
