/* Port access, the interrupt flag and the call onto the handler's stack on the PC, inline for the keyboard interrupt. */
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

/* fn(arg) and hook(a, b) on the keyboard entries' own stack (irq1_stub.S), from a keyboard
   interrupt body running on the interrupted program's stack, where compiled code may not go:
   fn and hook are compiled code as any, which keeps EBX, ESI, EDI and EBP. */
static inline uint16_t vxplat_on_handler_stack(uint16_t (*fn)(uint16_t), uint16_t arg)
{
    uint32_t result;
    uint32_t a = arg;
    __asm__ volatile("calll vxplat_handler_stack_call"
                     : "=a"(result), "+d"(a)
                     : "0"(fn)
                     : "ecx", "memory", "cc");
    return (uint16_t)result;
}

static inline void vxplat_hook_on_handler_stack(void (*hook)(uint8_t, uint8_t), uint8_t a, uint8_t b)
{
    uint32_t first = a, second = b;
    __asm__ volatile("calll vxplat_handler_stack_call"
                     : "+a"(hook), "+d"(first), "+c"(second)
                     :
                     : "memory", "cc");
}

#endif
