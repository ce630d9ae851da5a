/* Keyboard interrupt body with install options: lock-light answers, the key hook, passing bytes on. */
#include "engine.h"

uint8_t vexel_chaining;

/* VEXEL_OPT_BIOS_CODES is told of every release of an Alt key (0xB8, after E0 or not). */
#define RELEASE_OF_ALT 0xB8

/* Runs with interrupts disabled, entered through the options or chain entry. */
void vexel_irq1_options_body(void)
{
    uint8_t raw = vxplat_port_in(VXPLAT_PORT_KBD_DATA);
    uint8_t chaining = vexel_chaining;

    /* While chaining, the previous handler acknowledges and ends the interrupt. */
    if (!chaining)
        vexel_kbd_acknowledge();

    if (!vexel_leds_answer(raw)) {
        uint8_t leds = vexel_leds_enabled;
        uint8_t lights = leds ? vexel_leds_wanted() : 0;
        uint8_t alt_held = (uint8_t)(vexel_shift_flags & (VEXEL_LALT | VEXEL_RALT));
        vexel_decode_reporting(raw);
        if (leds)
            vexel_leds_follow(lights);
        if (raw == RELEASE_OF_ALT && vexel_bios_codes)
            vexel_bios_codes->alt_released(alt_held);
    }

    if (!chaining)
        vxplat_port_out(VXPLAT_PORT_PIC_CMD, VXPLAT_PIC_EOI);
}
