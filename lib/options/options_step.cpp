/* The keyboard interrupt's byte with every option at once, as compiled code on the handler's stack. */
#include "decode_byte.h"
#include "options.h"

/* As the options' bodies take a byte (handler_options.cpp), all the options in force
   together; with BIOS codes the release of a held Alt key is queued too, as an entry of
   that Alt key, where it ends an Alt+keypad number.  no_repeats (vexel_set_typematic(0, 0)):
   a held key's repeat is decoded as ever (raw log, prefix, unexpected codes), then its queue
   entry taken back, and nobody told of it.  chaining: the previous handler
   acknowledges and ends the interrupt. */
__attribute__((always_inline)) static inline uint16_t options_step(uint16_t chaining,
                                                                   uint8_t no_repeats)
{
    uint8_t raw = vxplat_port_in(VXPLAT_PORT_KBD_DATA);
    if (!chaining)
        vexel_kbd_acknowledge();
    uint8_t lights = !chaining && vexel_leds_enabled;
    if (!vexel_kbd_busy || !vexel_kbd_take(raw)) {
        uint8_t read = no_repeats ? vexel_queue_read_pos : 0;
        uint8_t write = no_repeats ? vexel_queue_write_pos : 0;
        uint16_t did = vexel_decode_step(raw);
        if (no_repeats && VEXEL_DID_EVENT(did) == VEXEL_HOOK_REPEATED) {
            vexel_queue_read_pos = read;
            vexel_queue_write_pos = write;
            did = VEXEL_DID_NOTHING;
        }
        if (lights && VEXEL_DID_EVENT(did) == VEXEL_HOOK_PRESSED
            && (vexel_fresh_marks[(uint8_t)did] & VEXEL_FRESH_LOCK))
            vexel_leds_due = 1; /* the timer sends the update once the keyboard is quiet */
        if (vexel_bios_codes && (did == (VEXEL_DID_RELEASE | VEXEL_KEY_LALT)
                                 || did == (VEXEL_DID_RELEASE | VEXEL_KEY_RALT)))
            vexel_enqueue((uint8_t)did, (uint8_t)vexel_shift_flags);
        vexel_key_hook hook = vexel_hook_fn;
        if (hook && did != VEXEL_DID_NOTHING)
            hook((uint8_t)did, VEXEL_DID_EVENT(did));
    }
    if (!chaining)
        vxplat_port_out(VXPLAT_PORT_PIC_CMD, VXPLAT_PIC_EOI);
    return 0;
}

uint16_t vexel_options_step(uint16_t chaining)
{
    return options_step(chaining, 0);
}

/* Reached only from the bodies that vexel_set_typematic(0, 0) sets. */
uint16_t vexel_options_step_no_repeats(uint16_t chaining)
{
    return options_step(chaining, 1);
}
