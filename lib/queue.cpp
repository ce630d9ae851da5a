/* Key queue: presses from the interrupt to the program, and the reset of all key state. */
#include "engine.h"

volatile uint16_t vexel_installed;
volatile uint16_t vexel_queue[VEXEL_QUEUE_SLOTS];
volatile uint8_t  vexel_queue_read_pos;
volatile uint8_t  vexel_queue_write_pos;

int16_t vexel_kbhit(void)
{
    if (!vexel_readers_plain) {
        if (vexel_installed) /* a layout in force */
            return vexel_layout_hook->kbhit();
        return vxplat_console_kbhit();
    }
    vxplat_irq_disable();
    int16_t waiting = vexel_queue_read_pos != vexel_queue_write_pos;
    vxplat_irq_enable();
    return waiting;
}

uint16_t vexel_dequeue(void)
{
    if (!vexel_installed)
        return 0;
    vxplat_irq_disable();
    uint16_t entry = vexel_queue_take();
    vxplat_irq_enable();
    return entry;
}

/* The logs stay: they are the dumps' business. */
void vexel_reset(void)
{
    vxplat_irq_disable();
    for (uint8_t k = 0; k < VEXEL_KEYS; ++k)
        vexel_key_down[k] = 0;
    vexel_shift_flags = 0;
    vexel_keys_pressed = 0;
    vexel_prefix_count = 0;
    vexel_queue_read_pos = 0;
    vexel_queue_write_pos = 0;
    vxplat_irq_enable();
    if (vexel_layout_hook)
        vexel_layout_hook->forget();
}
