/* Port access, the interrupt flag and a rare call of the simulated PC (sim_machine.cpp). */
#ifndef VEXEL_PLATFORM_IO_H
#define VEXEL_PLATFORM_IO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

uint8_t vxplat_port_in(uint16_t port);
void    vxplat_port_out(uint16_t port, uint8_t value);
void    vxplat_irq_disable(void);
void    vxplat_irq_enable(void);

/* fn(), from the keyboard interrupt's body on its rare paths; a plain call here. */
static inline void vxplat_call_keeping_registers(void (*fn)(void))
{
    fn();
}

#ifdef __cplusplus
}
#endif

#endif
