/* Keyboard interrupt bodies with install options: lock-light answers, the key hook, passing bytes on, Alt's release for BIOS codes. */
#include "decode_byte.h"
#include "options.h"

uint8_t vexel_chaining;

/* The body the options entry runs, chosen at installation. */
void (*vexel_irq1_options_body)(void) = vexel_irq1_all_options_body;

/* One byte, as the plain body takes it, and each option's own work on what the decoder did:
   with lights a keyboard answer is taken first, and a fresh press of a lock key starts an
   update; with BIOS codes the release of a held Alt key is queued too, as an entry of that
   Alt key, where it ends an Alt+keypad number; the hook is told of every key.  Only the
   options asked for at compile time are looked at: lights_only, chaining. */
__attribute__((always_inline)) static inline void options_byte(uint8_t lights_only, uint8_t chaining)
{
    uint8_t raw = vxplat_port_in(VXPLAT_PORT_KBD_DATA);

    /* While chaining, the previous handler acknowledges and ends the interrupt. */
    if (!chaining)
        vexel_kbd_acknowledge();

    uint8_t lights = lights_only || (!chaining && vexel_leds_enabled);
    if (!lights || !vexel_leds_step || !vxplat_on_handler_stack(vexel_leds_answer, raw)) {
        uint16_t did = vexel_decode_common(raw);
        if (did == VEXEL_DECODE_RARE)
            did = vxplat_on_handler_stack(vexel_decode_logged, raw);
        if (lights && (did >> 8) == (VEXEL_DID_PRESS >> 8)
            && (vexel_press_action[(uint8_t)did] & (VEXEL_CAPSLOCK | VEXEL_NUMLOCK | VEXEL_SCROLLLOCK)))
            vxplat_on_handler_stack(vexel_leds_toggled, did);
        if (!lights_only) {
            if (vexel_bios_codes && (did == (VEXEL_DID_RELEASE | VEXEL_KEY_LALT)
                                     || did == (VEXEL_DID_RELEASE | VEXEL_KEY_RALT)))
                vexel_enqueue((uint8_t)did, (uint8_t)vexel_shift_flags);
            if (vexel_hook_fn && did)
                vxplat_on_handler_stack(vexel_tell_hook, did);
        }
    }

    if (!chaining)
        vxplat_port_out(VXPLAT_PORT_PIC_CMD, VXPLAT_PIC_EOI);
}

/* Each runs with interrupts disabled on the interrupted stack, as the plain body does. */
void vexel_irq1_leds_body(void)
{
    options_byte(1, 0);
}

void vexel_irq1_all_options_body(void)
{
    options_byte(0, 0);
}

void vexel_irq1_chain_body(void)
{
    options_byte(0, 1);
}
