/* A keyboard command from the program: the entry and body that carry it on. */
#include "options.h"

/* The command machine runs in the options bodies only; the removal then goes through the
   options' part too (the rate given back). */
uint8_t vexel_options_entry_take(void)
{
    vexel_options_part = &vexel_options_installed;
    if (!vexel_options_entry_in_place) {
        if (!vxplat_far_addr_same(vxplat_irq1_vector_get(), vxplat_irq1_stub_address()))
            return 0;
        vexel_irq1_options_body = vexel_irq1_all_options_body;
        vxplat_irq1_vector_set(vxplat_irq1_options_stub_address());
        vexel_options_entry_in_place = 1;
    }
    vexel_options_take_answers();
    return 1;
}
