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

/* fn(arg) and hook(args & 0xFF, args >> 8) on the keyboard entries' own stack (irq1_stub.S),
   from a keyboard interrupt body running on the interrupted program's stack, where compiled
   code may not go: fn and hook are compiled code as any.  vxplat_on_handler_stack keeps every register but
   EAX, for a call in the middle of a body; the others, for a body's last call, EAX, ECX and
   EDX neither. */
static inline uint16_t vxplat_on_handler_stack(uint16_t (*fn)(uint16_t), uint16_t arg)
{
    uint32_t result;
    __asm__ volatile("calll vxplat_handler_stack_call"
                     : "=a"(result)
                     : "0"(fn), "d"((uint32_t)arg)
                     : "memory", "cc");
    return (uint16_t)result;
}

static inline uint16_t vxplat_on_handler_stack_last(uint16_t (*fn)(uint16_t), uint16_t arg)
{
    uint32_t result, a = arg;
    __asm__ volatile("calll vxplat_handler_stack_call_last"
                     : "=a"(result), "+d"(a)
                     : "0"(fn)
                     : "ecx", "memory", "cc");
    return (uint16_t)result;
}

static inline void vxplat_hook_on_handler_stack(void (*hook)(uint8_t, uint8_t), uint16_t args)
{
    uint32_t a = args;
    __asm__ volatile("movzbl %%dh, %%ecx\n\tmovzbl %%dl, %%edx\n\tcalll vxplat_handler_stack_call_last"
                     : "+a"(hook), "+d"(a)
                     :
                     : "ecx", "memory", "cc");
}

#endif
