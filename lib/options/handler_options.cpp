/* Keyboard interrupt bodies with install options: keyboard command answers and lock lights, the key hook, passing bytes on. */
#include "decode_byte.h"
#include "options.h"

uint8_t vexel_chaining;

/* The bodies the options and chain entries run, chosen at installation. */
void (*vexel_irq1_options_body)(void) = vexel_irq1_hook_body;
void (*vexel_irq1_chain_body)(void) = vexel_irq1_chain_only_body;

/* One byte as the plain body takes it, and one option's own work on what the decoder did.
   lights: a keyboard answer is taken first, and a fresh press of a lock key starts an
   update.  hook: the key hook is told of every key; this body runs only while one is set.  chaining: the previous handler
   acknowledges and ends the interrupt.  Each a constant, so a body has only its own. */
__attribute__((always_inline)) static inline void options_byte(uint8_t lights, uint8_t hook,
                                                               uint8_t chaining)
{
    uint8_t raw = vxplat_port_in(VXPLAT_PORT_KBD_DATA);

    if (!chaining)
        vexel_kbd_acknowledge();

    if (!lights || !vexel_kbd_busy || !vxplat_on_handler_stack(vexel_kbd_take, raw)) {
        /* On the common path the decoder's fresh-press branch starts the update itself
           (vexel_decode_logged has seen to the escape on the rare one). */
        uint16_t did = lights ? vexel_decode_common(raw, VEXEL_FRESH_ESCAPE | VEXEL_FRESH_LOCK, vexel_leds_fresh)
                              : vexel_decode_common(raw, VEXEL_FRESH_ESCAPE, vexel_escape_press);
        if (did == VEXEL_DECODE_RARE) {
            did = vxplat_on_handler_stack(vexel_decode_logged, raw);
            if (lights && VEXEL_DID_EVENT(did) == VEXEL_HOOK_PRESSED
                && (vexel_fresh_marks[(uint8_t)did] & VEXEL_FRESH_LOCK))
                vxplat_on_handler_stack(vexel_leds_fresh, did);
        }
        if (hook && did != VEXEL_DID_NOTHING)
            vxplat_hook_on_handler_stack(vexel_hook_fn, did);
    }

    if (!chaining)
        vxplat_port_out(VXPLAT_PORT_PIC_CMD, VXPLAT_PIC_EOI);
}

/* Each runs with interrupts disabled on the interrupted stack, as the plain body does. */
void vexel_irq1_leds_body(void)
{
    options_byte(1, 0, 0);
}

void vexel_irq1_hook_body(void)
{
    options_byte(0, 1, 0);
}

void vexel_irq1_chain_only_body(void)
{
    options_byte(0, 0, 1);
}

/* Several options at once, or BIOS codes: all of it on the handler's stack. */
void vexel_irq1_all_options_body(void)
{
    vxplat_on_handler_stack_last(vexel_options_step, 0);
}

void vexel_irq1_chain_all_body(void)
{
    vxplat_on_handler_stack_last(vexel_options_step, 1);
}

/* With repeating off (typematic.cpp, which alone names them): every option, repeats left out. */
void vexel_irq1_no_repeats_body(void)
{
    vxplat_on_handler_stack_last(vexel_options_step_no_repeats, 0);
}

void vexel_irq1_chain_no_repeats_body(void)
{
    vxplat_on_handler_stack_last(vexel_options_step_no_repeats, 1);
}
