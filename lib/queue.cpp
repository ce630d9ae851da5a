/* Key queue: presses from the interrupt to the program, and the reset of all key state. */
#include "engine.h"
#include "platform/console.h"

volatile uint16_t vexel_installed;
volatile uint16_t vexel_queue[VEXEL_QUEUE_SLOTS];
volatile uint8_t  vexel_queue_read_pos;
volatile uint8_t  vexel_queue_write_pos;

int16_t vexel_kbhit(void)
{
    if (!vexel_installed)
        return console_kbhit();
    vexel_irq_disable();
    int16_t waiting = vexel_queue_read_pos != vexel_queue_write_pos;
    vexel_irq_enable();
    return waiting;
}

uint16_t vexel_dequeue(void)
{
    if (!vexel_installed)
        return 0;
    vexel_irq_disable();
    uint16_t entry = vexel_queue_take();
    vexel_irq_enable();
    return entry;
}

/* The logs stay: they are the dumps' business. */
void vexel_reset(void)
{
    vexel_irq_disable();
    for (uint8_t k = 0; k < VEXEL_KEYS; ++k)
        vexel_key_down[k] = 0;
    vexel_shift_flags = 0;
    vexel_keys_pressed = 0;
    vexel_prefix_count = 0;
    vexel_queue_read_pos = 0;
    vexel_queue_write_pos = 0;
    vexel_irq_enable();
}
