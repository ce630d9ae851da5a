// Single-byte port access and the interrupt flag on the PC.
#include "platform.h"

uint8_t vexel_port_in(uint16_t port)
{
    uint8_t value;
    __asm__ volatile("inb %w1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

void vexel_port_out(uint16_t port, uint8_t value)
{
    __asm__ volatile("outb %0, %w1" : : "a"(value), "Nd"(port));
}

void vexel_irq_disable(void)
{
    __asm__ volatile("cli" : : : "memory");
}

void vexel_irq_enable(void)
{
    __asm__ volatile("sti" : : : "memory");
}
