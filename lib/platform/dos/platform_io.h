/* Port access, the interrupt flag and a rare call on the PC, inline so that the keyboard interrupt calls nothing. */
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

/* fn(), from the keyboard interrupt's body on its rare paths, with every register
   (segment registers too) saved around it by rare_call.S: to the compiler no call
   at all but EAX's save, so the body keeps its registers and its frame as if it
   made none, and the ordinary path pays nothing for it. */
static inline void vxplat_call_keeping_registers(void (*fn)(void))
{
    __asm__ volatile("pushl %%eax\n\tmovl %0, %%eax\n\tcalll vxplat_rare_call\n\tpopl %%eax"
                     : : "i"(fn) : "memory", "cc");
}

#endif
