/* Keyboard interrupt body: fetch, acknowledge and decode one byte, then end the interrupt. */
#include "decode_byte.h"

/* Runs with interrupts disabled, entered through this platform's vector 9 entry. */
void vexel_keyboard_interrupt(void)
{
    uint8_t raw = vexel_port_in(VEXEL_PORT_KBD_DATA);

    /* The PC/XT wants the acknowledge pulse on bit 7; AT controllers ignore it. */
    uint8_t control = vexel_port_in(VEXEL_PORT_SYSCTL);
    vexel_port_out(VEXEL_PORT_SYSCTL, (uint8_t)(control | 0x80));
    vexel_port_out(VEXEL_PORT_SYSCTL, control);

    vexel_decode_byte(raw);

    /* On every path, or the controller would hold back the next byte for good. */
    vexel_port_out(VEXEL_PORT_PIC_CMD, VEXEL_PIC_EOI);
}
