/* Keyboard interrupt body: fetch, acknowledge and decode one byte, then end the interrupt. */
#include "decode_byte.h"

/* Runs with interrupts disabled, entered through this platform's plain vector 9 entry, on
   the interrupted program's stack: the rare bytes' rules run on the handler's own. */
void vexel_irq1_body(void)
{
    uint8_t raw = vxplat_port_in(VXPLAT_PORT_KBD_DATA);

    vexel_kbd_acknowledge();

    if (vexel_decode_common(raw, VEXEL_FRESH_ESCAPE, vexel_escape_press) == VEXEL_DECODE_RARE)
        vxplat_on_handler_stack(vexel_decode_logged, raw);

    /* On every path, or the controller would hold back the next byte for good. */
    vxplat_port_out(VXPLAT_PORT_PIC_CMD, VXPLAT_PIC_EOI);
}
