/* Port access and the interrupt flag on the PC, inline so that the keyboard interrupt calls nothing. */
#ifndef VEXEL_PLATFORM_IO_H
#define VEXEL_PLATFORM_IO_H

#include <stdint.h>

static inline uint8_t vxplat_port_in(uint16_t port)
{
    uint8_t value;
    __asm__ volatile("inb %w1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

static inline void vxplat_port_out(uint16_t port, uint8_t value)
{
    __asm__ volatile("outb %0, %w1" : : "a"(value), "Nd"(port));
}

/* "memory": no access to shared state may move across either. */
static inline void vxplat_irq_disable(void)
{
    __asm__ volatile("cli" : : : "memory");
}

static inline void vxplat_irq_enable(void)
{
    __asm__ volatile("sti" : : : "memory");
}

#endif
