/* Keyboard interrupt body with install options: keyboard command answers and lock lights, the key hook, passing bytes on. */
#include "engine.h"

uint8_t vexel_chaining;

/* The decoder with the key hook; VEXEL_OPT_BIOS_CODES puts its own step here, which also queues
   Alt's release.  Called through this pointer, so that no option costs the others anything. */
void (*vexel_options_decode)(uint8_t raw) = vexel_decode_reporting;

/* Runs with interrupts disabled, entered through the options or chain entry. */
void vexel_irq1_options_body(void)
{
    uint8_t raw = vxplat_port_in(VXPLAT_PORT_KBD_DATA);
    uint8_t chaining = vexel_chaining;

    /* While chaining, the previous handler acknowledges and ends the interrupt. */
    if (!chaining)
        vexel_kbd_acknowledge();

    /* The command machine runs only while a command or an answer is under way. */
    if (!vexel_kbd_busy || !vexel_kbd_take(raw)) {
        uint16_t before = vexel_shift_flags;
        vexel_options_decode(raw);
        /* The timer sends the update once the keyboard is quiet. */
        if (vexel_leds_enabled && ((vexel_shift_flags ^ before) & VEXEL_LOCKS))
            vexel_leds_due = 1;
    }

    if (!chaining)
        vxplat_port_out(VXPLAT_PORT_PIC_CMD, VXPLAT_PIC_EOI);
}
