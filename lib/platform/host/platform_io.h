/* Port access and the interrupt flag of the simulated PC (sim_machine.cpp). */
#ifndef VEXEL_PLATFORM_IO_H
#define VEXEL_PLATFORM_IO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

uint8_t vexel_port_in(uint16_t port);
void    vexel_port_out(uint16_t port, uint8_t value);
void    vexel_irq_disable(void);
void    vexel_irq_enable(void);

#ifdef __cplusplus
}
#endif

#endif
