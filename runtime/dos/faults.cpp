/* Divide error and invalid instruction: each ends the program with a message naming where it happened. */
#include <stdint.h>

#include "dosrt.h"
#include "internal.h"

static const uint8_t FAULT_STATUS = 255;

/* From fault_hooks.S, on the runtime's own stack, rt_fault_where written.  A
   fault inside an interrupt entry that registered its stack leaves through
   that entry, and the end comes at the next safe moment; anywhere else the
   program ends here. */
extern "C" void rt_fault(uint32_t kind, uint32_t ss, uint32_t sp)
{
    if (rt_end_request(kind == 0 ? "vexel: divide error at " : "vexel: invalid instruction at ",
                       FAULT_STATUS))
        rt_end_detail = rt_fault_where;
    if (rt_in_interrupt((uint16_t)ss, sp))
        rt_abandon_interrupt();
    rt_end_now();
}
