/* Lock lights: the keyboard's lights set from the shift-state word, driven by the keyboard interrupt. */
#include "options.h"

#define KBD_SET_LEDS 0xED
#define KBD_ACK      0xFA
#define KBD_RESEND   0xFE

/* Status reads before a byte for the keyboard is given up: tens of
   microseconds on an ISA bus, where each read takes about one. */
#define KBC_WAIT_READS 64
/* At removal: status reads to wait for the keyboard's answers, per try. */
#define RESTORE_WAIT_READS 16384
#define RESTORE_TRIES 3

enum { LEDS_IDLE, LEDS_COMMAND_SENT, LEDS_VALUE_SENT };

uint8_t vexel_leds_enabled;
volatile uint8_t vexel_leds_step;
volatile uint8_t vexel_leds_shown = 0xFF;
volatile uint8_t vexel_leds_restoring;
static volatile uint8_t restore_lights;
static volatile uint8_t value_sent;
static volatile uint8_t resent; /* this step has been sent a second time */

uint8_t vexel_leds_wanted(void)
{
    if (vexel_leds_restoring)
        return restore_lights;
    uint16_t flags = vexel_shift_flags;
    return (uint8_t)((flags & VEXEL_SCROLLLOCK ? 1 : 0) | (flags & VEXEL_NUMLOCK ? 2 : 0)
                     | (flags & VEXEL_CAPSLOCK ? 4 : 0));
}

/* A short, bounded wait for the controller to take the last byte; never for an answer. */
static uint8_t send(uint8_t byte)
{
    for (uint8_t n = 0; n < KBC_WAIT_READS; ++n) {
        if (!(vxplat_port_in(VXPLAT_PORT_KBD_STATUS) & VXPLAT_KBC_INPUT_FULL)) {
            vxplat_port_out(VXPLAT_PORT_KBD_DATA, byte);
            return 1;
        }
    }
    return 0;
}

/* A controller that stays busy drops the update; the next toggle tries again. */
static void send_step(uint8_t step, uint8_t byte)
{
    vexel_leds_step = send(byte) ? step : (uint8_t)LEDS_IDLE;
}

void vexel_leds_begin(void)
{
    resent = 0;
    send_step(LEDS_COMMAND_SENT, KBD_SET_LEDS);
}

uint16_t vexel_leds_answer(uint16_t raw)
{
    uint8_t step = vexel_leds_step;
    if (step == LEDS_IDLE)
        return 0;
    if (raw == KBD_ACK) {
        vexel_log_raw(raw);
        if (step == LEDS_COMMAND_SENT) {
            /* Taken now, so that a lock toggled meanwhile is shown at once. */
            value_sent = vexel_leds_wanted();
            resent = 0;
            send_step(LEDS_VALUE_SENT, value_sent);
        } else {
            vexel_leds_step = LEDS_IDLE;
            vexel_leds_shown = value_sent;
            if (value_sent != vexel_leds_wanted())
                vexel_leds_begin();
        }
        return 1;
    }
    if (raw == KBD_RESEND && !resent) {
        vexel_log_raw(raw);
        resent = 1;
        send_step(step, step == LEDS_COMMAND_SENT ? (uint8_t)KBD_SET_LEDS : value_sent);
        return 1;
    }
    /* A key byte, a second resend or anything else: give the update up and
       decode the byte as usual.  No retry, or a keyboard that takes no
       commands would be sent one on every byte. */
    vexel_leds_step = LEDS_IDLE;
    return 0;
}

/* An update under way picks up the change when it ends; while the removal sets its own
   lights a lock changes nothing. */
uint16_t vexel_leds_toggled(uint16_t did)
{
    (void)did;
    if (vexel_leds_step == LEDS_IDLE && !vexel_leds_restoring)
        vexel_leds_begin();
    return 0;
}

/* Runs while the handler is still hooked, with interrupts on, so that the
   keyboard's answers reach it and none is left over for the BIOS. */
void vexel_leds_restore(uint8_t lights)
{
    vxplat_irq_disable();
    restore_lights = lights;
    vexel_leds_restoring = 1;
    vxplat_irq_enable();
    for (uint8_t tries = 0; tries < RESTORE_TRIES; ++tries) {
        vxplat_irq_disable();
        /* An update under way turns to these lights by itself when it ends. */
        if (vexel_leds_step == LEDS_IDLE)
            vexel_leds_begin();
        vxplat_irq_enable();
        for (uint16_t n = 0; n < RESTORE_WAIT_READS && vexel_leds_step != LEDS_IDLE; ++n)
            vxplat_port_in(VXPLAT_PORT_KBD_STATUS);
        if (vexel_leds_step == LEDS_IDLE && vexel_leds_shown == lights)
            break;
        /* No answer in time: give that update up and start afresh. */
        vxplat_irq_disable();
        vexel_leds_step = LEDS_IDLE;
        vxplat_irq_enable();
    }
    /* A keyboard that never answered leaves nothing owed to the next installation. */
    vxplat_irq_disable();
    vexel_leds_restoring = 0;
    vexel_leds_step = LEDS_IDLE;
    vxplat_irq_enable();
}
