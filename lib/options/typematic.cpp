/* Typematic rate: the keyboard's repeat delay and rate through the command machine, and repeats left out while they are off. */
#include "options.h"

#define KBD_TYPEMATIC 0xF3
#define RATE_BIOS_DEFAULT 0x2B /* 500 ms, then 10.9 a second: what the BIOS sets at start-up */
#define RATE_SLOWEST      0x7F /* 1000 ms, then 2 a second */
#define RATES 32
#define DELAY_STEP_MS 250      /* delays 250, 500, 750 and 1000 ms */

static uint8_t rate_ok;
static void rate_done(vexel_kbd_command *cmd, uint8_t ok)
{
    (void)cmd;
    rate_ok = ok;
}
static vexel_kbd_command rate_command = { { KBD_TYPEMATIC, 0 }, 2, 0, { 0, 0 }, 0, rate_done };
static uint8_t rate_sent;                      /* vexel_remove sends the default back */

/* Rate r repeats every (8 + (r & 7)) * 2^((r >> 3) & 3) * 4.17 ms: 33.4 ms (30 a
   second) for 0 to 500 ms (2 a second) for 0x1F, growing with r.  Bits 5-6 are
   the delay, 250 ms a step from 250 ms. */
uint8_t vexel_typematic_byte(uint16_t delay_ms, uint16_t repeat_ms)
{
    uint32_t steps = ((uint32_t)delay_ms + DELAY_STEP_MS / 2) / DELAY_STEP_MS;
    uint8_t delay = (uint8_t)(steps < 1 ? 0 : steps > 4 ? 3 : steps - 1);
    uint32_t wanted = (uint32_t)repeat_ms * 100;  /* in hundredths of a millisecond */
    uint8_t best = 0;
    uint32_t best_off = 0xFFFFFFFFu;
    for (uint8_t r = 0; r < RATES; ++r) {
        uint32_t period = (uint32_t)((8 + (r & 7)) << ((r >> 3) & 3)) * 417;
        uint32_t off = period > wanted ? period - wanted : wanted - period;
        if (off < best_off) {
            best_off = off;
            best = r;
        }
    }
    return (uint8_t)(delay << 5 | best);
}

/* Interrupts off, the options entry in vector 9 with a body that takes the keyboard's
   answers.  Repeats off: the bodies with every option that leave them out; on again: the
   same with them. */
static void repeats_on(uint8_t on)
{
    if (!on) {
        vexel_irq1_options_body = vexel_irq1_no_repeats_body;
        vexel_irq1_chain_body = vexel_irq1_chain_no_repeats_body;
        return;
    }
    if (vexel_irq1_options_body == vexel_irq1_no_repeats_body)
        vexel_irq1_options_body = vexel_irq1_all_options_body;
    if (vexel_irq1_chain_body == vexel_irq1_chain_no_repeats_body)
        vexel_irq1_chain_body = vexel_irq1_chain_all_body;
}

static int16_t send_rate(uint8_t rate)
{
    rate_command.bytes[1] = rate;
    rate_ok = 0;
    vxplat_irq_disable();
    uint8_t queued = vexel_kbd_send(&rate_command);
    vxplat_irq_enable();
    return queued && vexel_kbd_wait(&rate_command) && rate_ok;
}

int16_t vexel_set_typematic(uint16_t delay_ms, uint16_t repeat_ms)
{
    if (!vexel_installed)
        return 0;
    uint8_t off = !delay_ms && !repeat_ms;
    vxplat_irq_disable();
    /* The command machine runs in the options entry only. */
    uint8_t entry = vexel_options_entry_take();
    if (entry) {
        repeats_on(!off);
        rate_sent = 1;
    }
    vxplat_irq_enable();
    if (!entry)
        return 0;
    return send_rate(off ? RATE_SLOWEST : vexel_typematic_byte(delay_ms, repeat_ms));
}

/* The keyboard cannot be asked its rate: it gets the BIOS's start-up rate back. */
void vexel_typematic_restore(void)
{
    vxplat_irq_disable();
    repeats_on(1);
    vxplat_irq_enable();
    if (rate_sent) {
        rate_sent = 0;
        send_rate(RATE_BIOS_DEFAULT);
    }
}
