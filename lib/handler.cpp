/* Keyboard interrupt body: fetch, acknowledge and decode one byte, then end the interrupt. */
#include "decode_byte.h"

/* Runs with interrupts disabled, entered through this platform's vector 9 entry. */
void vexel_irq1_body(void)
{
    uint8_t raw = vxplat_port_in(VXPLAT_PORT_KBD_DATA);

    vexel_kbd_acknowledge();

    vexel_decode_byte(raw);

    /* On every path, or the controller would hold back the next byte for good. */
    vxplat_port_out(VXPLAT_PORT_PIC_CMD, VXPLAT_PIC_EOI);
}
