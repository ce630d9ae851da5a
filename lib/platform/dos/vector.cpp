/* Vector 9 read and written in the interrupt table itself, and the far addresses of the keyboard entries. */
#include "dosrt.h"
#include "platform.h"
#include "vexel.h"

extern "C" void vxplat_irq1_stub(void); /* irq1_stub.S */
extern "C" void vxplat_irq1_options_stub(void); /* irq1_options_stub.S */
extern "C" void vxplat_irq1_chain_stub(void);
extern "C" rt_far_addr vxplat_irq1_chain_target;

/* Vector n is at 0000:4n, offset then segment.  Not through DOS: its vector
   services enable interrupts inside, and the caller holds them off around
   the whole get, set and flag change.  Each access is one 32-bit move. */
static const uint16_t INTERRUPT_TABLE_SEGMENT = 0x0000;
static const uint16_t KEYBOARD_VECTOR_OFFSET = 9 * 4;

rt_far_addr vxplat_vector9_get(void)
{
    uint32_t v = rt_far_read32(INTERRUPT_TABLE_SEGMENT, KEYBOARD_VECTOR_OFFSET);
    rt_far_addr a = {(uint16_t)v, (uint16_t)(v >> 16)};
    return a;
}

/* conio's getch and kbhit read the queue (conio_keys.cpp) while vector 9 points into the program.
   Kept only where both the handler and conio are linked: the runtime's reference to it is weak. */
extern "C" uint32_t vxplat_conio_key(void);
uint32_t (*const rt_key_source)(void) = vxplat_conio_key;

static uint8_t removal_at_termination;

void vxplat_vector9_set(rt_far_addr handler)
{
    /* An end that bypasses the exit-time functions (a critical error's
       abort, say) must not leave vector 9 pointing into freed memory. */
    if (!removal_at_termination && rt_at_termination(vexel_remove) == 0)
        removal_at_termination = 1;
    uint32_t v = (uint32_t)handler.segment << 16 | handler.offset;
    rt_far_write32(INTERRUPT_TABLE_SEGMENT, KEYBOARD_VECTOR_OFFSET, v);
}

/* Tiny model: every stub is in the program's one segment. */
static rt_far_addr stub_address(void (*stub)(void))
{
    rt_far_addr a = {(uint16_t)(uintptr_t)stub, rt_segment()};
    return a;
}

rt_far_addr vxplat_irq1_stub_address(void)
{
    return stub_address(vxplat_irq1_stub);
}

rt_far_addr vxplat_irq1_options_stub_address(void)
{
    return stub_address(vxplat_irq1_options_stub);
}

/* Set before vector 9 points at the chain entry, so no interrupt sees it half written. */
rt_far_addr vxplat_irq1_chain_stub_address(rt_far_addr previous)
{
    vxplat_irq1_chain_target = previous;
    return stub_address(vxplat_irq1_chain_stub);
}
