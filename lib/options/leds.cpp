/* Lock lights: the keyboard's lights set from the shift-state word, through the keyboard command machine. */
#include "options.h"

#define KBD_SET_LEDS 0xED

/* At removal: status reads to wait for the update to end, for its first try
   and its resend, some 25 ms each on an ISA bus; the ticks may not move. */
#define RESTORE_WAIT_READS 24576 /* a multiple of 256 */

uint8_t vexel_leds_enabled;
volatile uint8_t vexel_leds_shown = 0xFF;
static volatile uint8_t restoring; /* vexel_leds_restore is under way */
volatile uint8_t vexel_leds_due;
static volatile uint8_t restore_lights;
static uint16_t raw_log_seen; /* the raw log's position at the last tick */

static void lights_done(vexel_kbd_command *cmd, uint8_t ok);
static vexel_kbd_command lights = { { KBD_SET_LEDS, 0 }, 2, 0, { 0, 0 }, 0, lights_done };

uint8_t vexel_leds_wanted(void)
{
    if (restoring)
        return restore_lights;
    uint16_t flags = vexel_shift_flags;
    return (uint8_t)((flags & VEXEL_SCROLLLOCK ? 1 : 0) | (flags & VEXEL_NUMLOCK ? 2 : 0)
                     | (flags & VEXEL_CAPSLOCK ? 4 : 0));
}

/* Coalesced: an update whose light byte is not out yet sends the newest
   lights; one whose light byte is out is followed by another when it ends. */
void vexel_leds_follow(void)
{
    /* Not queued (VEXEL_KBD_NOT_QUEUED, 0xFF), or the light byte not out yet. */
    if ((uint8_t)(vexel_kbd_sent(&lights) + 1) < 3)
        lights.bytes[1] = vexel_leds_wanted();
    vexel_kbd_send(&lights);
}

/* The decoder's fresh-press call with the lights on (handler_options.cpp): a lock
   toggled, or an escape key pressed. */
uint16_t vexel_leds_fresh(uint16_t did)
{
    uint8_t marks = vexel_fresh_marks[(uint8_t)did];
    /* The timer sends the update once the keyboard is quiet. */
    if (marks & VEXEL_FRESH_LOCK)
        vexel_leds_due = 1;
    if (marks & VEXEL_FRESH_ESCAPE)
        vexel_escape_press(did);
    return 0;
}

/* A toggle given up stays so (a keyboard that takes no commands is not sent
   one on every byte); a lock toggled meanwhile gets its own update, at once
   at removal, else from the timer like any other. */
static void lights_done(vexel_kbd_command *cmd, uint8_t ok)
{
    if (ok)
        vexel_leds_shown = cmd->bytes[1];
    if (vexel_leds_wanted() != cmd->bytes[1]) {
        if (restoring)
            vexel_leds_follow();
        else
            vexel_leds_due = 1;
    }
}

/* An update goes out only once a whole tick has passed with no byte from the
   keyboard (every byte moves the raw log): a keyboard that throws away what it
   holds when written to (DOSBox's and DOSBox-X's) loses no key to it, and the
   update that ends a burst of typing follows its last key.  Deadlines pass
   here too, so a lost answer is resent without waiting for a key. */
void vexel_leds_tick(void)
{
    uint16_t pos = vexel_raw_log_pos;
    if (vexel_kbd_busy)
        vexel_kbd_poll(0);
    if (vexel_leds_due && pos == raw_log_seen) {
        vexel_leds_due = 0;
        /* A lock toggled back meanwhile needs nothing; one under way is followed when it ends. */
        if (vexel_leds_wanted() != vexel_leds_shown)
            vexel_leds_follow();
    }
    raw_log_seen = pos;
}

/* Runs while the handler is still hooked, with interrupts on, so that the
   keyboard's answers reach it and none is left over for the BIOS.  The wait
   ends with the machine's own deadlines, or by the count of status reads
   where the timer does not tick. */
void vexel_leds_restore(uint8_t lights_now)
{
    vxplat_irq_disable();
    vxplat_timer_tick_set(0);
    vexel_leds_due = 0;
    restore_lights = lights_now;
    restoring = 1;
    vexel_leds_follow();
    vxplat_irq_enable();
    /* Halfway, the wait under way ends as at its deadline: the resend goes out. */
    for (uint16_t n = 1; vexel_kbd_busy && n < 2 * RESTORE_WAIT_READS; ++n) {
        vxplat_port_in(VXPLAT_PORT_KBD_STATUS);
        if (!(n & 0xFF)) {
            vxplat_irq_disable();
            vexel_kbd_poll(n == RESTORE_WAIT_READS);
            vxplat_irq_enable();
        }
    }
    /* A keyboard that never answered leaves nothing owed to the next installation. */
    vxplat_irq_disable();
    vexel_kbd_reset();
    restoring = 0;
    vxplat_irq_enable();
}

void vexel_leds_forget(void)
{
    vexel_leds_enabled = 0;
    vexel_leds_shown = 0xFF;
    restoring = 0;
    vexel_leds_due = 0;
}
