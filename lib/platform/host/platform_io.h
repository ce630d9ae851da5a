/* Port access and the interrupt flag of the simulated PC (sim_machine.cpp), and the call onto the handler's stack. */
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

#ifdef __cplusplus
}
#endif

/* fn(arg) and hook(args & 0xFF, args >> 8) on the keyboard entries' own stack: the simulated PC has one stack. */
static inline uint16_t vxplat_on_handler_stack(uint16_t (*fn)(uint16_t), uint16_t arg)
{
    return fn(arg);
}

static inline uint16_t vxplat_on_handler_stack_last(uint16_t (*fn)(uint16_t), uint16_t arg)
{
    return fn(arg);
}

static inline void vxplat_hook_on_handler_stack(void (*hook)(uint8_t, uint8_t), uint16_t args)
{
    hook((uint8_t)args, (uint8_t)(args >> 8));
}

#endif
