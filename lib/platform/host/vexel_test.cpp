/* Host tests only: the library back to its start-up state between tests in one process. */
#include "vexel_test.h"

#include "engine.h"
#include "options.h"
#include "sim.h"

void vexel_test_restart(void)
{
    vexel_remove();
    sim_reset();
    vexel_reset();
    vexel_raw_log_pos = 0;
    vexel_unexpected_count = 0;
    vexel_dump_prefix_count = 0;
    vexel_pending_scan = 0;
    vexel_bios_pending_scan = 0;
    vexel_exit_registered = 0;
    vexel_options = 0;
    vexel_saved_vector9.segment = 0;
    vexel_saved_vector9.offset = 0;
    vexel_options_entry_hooked = 0;
    vexel_hook_fn = 0;
    vexel_chaining = 0;
    vexel_leds_enabled = 0;
    vexel_kbd_reset();
    vexel_leds_shown = 0xFF;
    vexel_leds_restoring = 0;
    vexel_leds_due = 0;
    vexel_options_part = 0;
    vexel_bios_codes = 0;
    vexel_irq1_options_body = vexel_irq1_hook_body;
    vexel_irq1_chain_body = vexel_irq1_chain_only_body;
    vexel_set_codepage(0);
    vexel_set_layout("us");
}
