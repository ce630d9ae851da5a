/* Vector 9 read and written in the interrupt table itself (with the interrupt stack, the Ctrl-C watch and conio's key source it implies), and the far addresses of the keyboard entries. */
#include "dosrt.h"
#include "platform.h"

extern "C" void vxplat_irq1_stub(void); /* irq1_stub.S */
extern "C" void vxplat_irq1_options_stub(void); /* irq1_options_stub.S */
extern "C" void vxplat_irq1_chain_stub(void);
extern "C" vxplat_far_addr vxplat_irq1_chain_target;

/* Vector n is at 0000:4n, offset then segment.  Not through DOS: its vector
   services enable interrupts inside, and the caller holds them off around
   the whole get, set and flag change.  Each access is one 32-bit move. */
static const uint16_t INTERRUPT_TABLE_SEGMENT = 0x0000;
static const uint16_t KEYBOARD_VECTOR_OFFSET = 9 * 4;

vxplat_far_addr vxplat_irq1_vector_get(void)
{
    uint32_t v = rt_far_read32(INTERRUPT_TABLE_SEGMENT, KEYBOARD_VECTOR_OFFSET);
    vxplat_far_addr a = {(uint16_t)v, (uint16_t)(v >> 16)};
    return a;
}

/* conio's getch and kbhit read the queue (conio_keys.cpp) while vector 9 points into the program.
   Kept only where both the handler and conio are linked: the runtime's reference to it is weak. */
extern "C" uint32_t vxplat_conio_key(void);
uint32_t (*const rt_key_source)(void) = vxplat_conio_key;

extern "C" uint8_t vxplat_irq1_stack_base[];   /* irq1_stub.S: the entries' shared stack */
extern "C" uint8_t vxplat_irq1_stack_top[];
extern "C" void vxplat_irq1_abandon(void);    /* irq1_abandon.S */

/* Tiny model: every stub is in the program's one segment. */
static vxplat_far_addr stub_address(void (*stub)(void))
{
    vxplat_far_addr a = {(uint16_t)(uintptr_t)stub, rt_segment()};
    return a;
}

static uint16_t chain_entry_offset; /* set by vxplat_irq1_chain_target_set */
extern "C" {
uint8_t vxplat_irq1_chained; /* vector 9 holds the chain entry (irq1_abandon.S reads it) */
}

void vxplat_irq1_vector_set(vxplat_far_addr handler)
{
    /* exit or a fault inside the key hook must leave the interrupt (the same stack each time). */
    rt_interrupt_stack((uint16_t)(uintptr_t)vxplat_irq1_stack_base,
                       (uint16_t)(uintptr_t)vxplat_irq1_stack_top, vxplat_irq1_abandon);
    /* Passing keys on, the BIOS buffers Ctrl-C where no DOS call may see it soon.
       Every entry is in the program's segment, so the offset tells them apart (a
       previous handler at that offset of another segment would turn it on too).
       The chain entry's offset is known only where it is linked. */
    vxplat_irq1_chained = chain_entry_offset && handler.offset == chain_entry_offset;
    rt_ctrl_c_watch = vxplat_irq1_chained;
    uint32_t v = (uint32_t)handler.segment << 16 | handler.offset;
    rt_far_write32(INTERRUPT_TABLE_SEGMENT, KEYBOARD_VECTOR_OFFSET, v);
}

vxplat_far_addr vxplat_irq1_stub_address(void)
{
    return stub_address(vxplat_irq1_stub);
}

vxplat_far_addr vxplat_irq1_options_stub_address(void)
{
    return stub_address(vxplat_irq1_options_stub);
}

/* Set before vector 9 points at the chain entry, so no interrupt sees it half written. */
vxplat_far_addr vxplat_irq1_chain_target_set(vxplat_far_addr previous)
{
    vxplat_irq1_chain_target = previous;
    chain_entry_offset = (uint16_t)(uintptr_t)vxplat_irq1_chain_stub;
    return stub_address(vxplat_irq1_chain_stub);
}
