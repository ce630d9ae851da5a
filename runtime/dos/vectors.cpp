/* Interrupt vectors through DOS: service 0x35 reads one, service 0x25 sets one. */
#include "dosrt.h"

rt_far_addr rt_get_vector(uint8_t vector)
{
    rt_regs r;
    rt_regs_init(&r);
    r.ah = 0x35;
    r.al = vector;
    rt_intcall(0x21, &r, &r);
    rt_far_addr v = {r.bx, r.es};
    return v;
}

void rt_set_vector(uint8_t vector, rt_far_addr handler)
{
    rt_regs r;
    rt_regs_init(&r);
    r.ah = 0x25;
    r.al = vector;
    r.ds = handler.segment;
    r.dx = handler.offset;
    rt_intcall(0x21, &r, 0);
}
