// Vector 9 through DOS services 0x35 and 0x25, and the far addresses of the keyboard entries.
#include "dosrt.h"
#include "platform.h"

extern "C" void vexel_kbd_entry(void); // kbd_entry.S
extern "C" void vexel_kbd_options_entry(void); // kbd_options_entry.S
extern "C" void vexel_kbd_chain_entry(void);
extern "C" vexel_far_addr vexel_chain_target;

static const uint8_t KEYBOARD_VECTOR = 9;

vexel_far_addr vexel_vector9_get(void)
{
    rt_vector v = rt_get_vector(KEYBOARD_VECTOR);
    vexel_far_addr a = {v.offset, v.segment};
    return a;
}

void vexel_vector9_set(vexel_far_addr handler)
{
    rt_vector v = {handler.offset, handler.segment};
    rt_set_vector(KEYBOARD_VECTOR, v);
}

vexel_far_addr vexel_keyboard_entry(void)
{
    vexel_far_addr a = {(uint16_t)(uintptr_t)vexel_kbd_entry, rt_segment()};
    return a;
}

vexel_far_addr vexel_keyboard_options_entry(void)
{
    vexel_far_addr a = {(uint16_t)(uintptr_t)vexel_kbd_options_entry, rt_segment()};
    return a;
}

// Set before vector 9 points at the chain entry, so no interrupt sees it half written.
vexel_far_addr vexel_keyboard_chain_entry(vexel_far_addr previous)
{
    vexel_chain_target = previous;
    vexel_far_addr a = {(uint16_t)(uintptr_t)vexel_kbd_chain_entry, rt_segment()};
    return a;
}
