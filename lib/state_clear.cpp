/* The library's whole state back to its start-up values, for a fresh start within one process. */
#include "engine.h"
#include "options/options.h"

/* The handler must be removed first.  The built tables stay: they are the same in any run. */
void vexel_state_clear(void)
{
    vexel_reset();
    vexel_raw_log_pos = 0;
    vexel_unexpected_count = 0;
    vexel_dump_prefix_count = 0;
    vexel_pending_scan = 0;
    vexel_bios_pending_scan = 0;
    vexel_exit_registered = 0;
    vexel_termination_registered = 0;
    vexel_options = 0;
    vexel_saved_irq1_vector.segment = 0;
    vexel_saved_irq1_vector.offset = 0;
    vexel_options_entry_in_place = 0;
    vexel_hook_fn = 0;
    vexel_chaining = 0;
    vexel_kbd_reset();
    vexel_leds_forget();
    vexel_options_part = 0;
    vexel_bios_codes = 0;
    vexel_irq1_options_body = vexel_irq1_hook_body;
    vexel_irq1_chain_body = vexel_irq1_chain_only_body;
    vexel_set_codepage(0);
    vexel_set_layout("us");
}
