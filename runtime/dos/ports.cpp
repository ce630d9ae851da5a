/* dos.h's port access (inp, outp and the word and Borland-named forms) and the interrupt flag. */
#include <dos.h>

int inp(unsigned port)
{
    uint8_t value;
    __asm__ volatile("inb %w1, %0" : "=a"(value) : "d"((uint16_t)port));
    return value;
}

int outp(unsigned port, int value)
{
    __asm__ volatile("outb %b0, %w1" : : "a"(value), "d"((uint16_t)port));
    return value;
}

unsigned inpw(unsigned port)
{
    uint16_t value;
    __asm__ volatile("inw %w1, %0" : "=a"(value) : "d"((uint16_t)port));
    return value;
}

unsigned outpw(unsigned port, unsigned value)
{
    __asm__ volatile("outw %w0, %w1" : : "a"(value), "d"((uint16_t)port));
    return value;
}

unsigned char inportb(unsigned port)
{
    return (unsigned char)inp(port);
}

void outportb(unsigned port, unsigned char value)
{
    outp(port, value);
}

unsigned inport(unsigned port)
{
    return inpw(port);
}

void outport(unsigned port, unsigned value)
{
    outpw(port, value);
}

/* "memory": no access to the program's variables moves across either. */
void disable(void)
{
    __asm__ volatile("cli" : : : "memory");
}

void enable(void)
{
    __asm__ volatile("sti" : : : "memory");
}

void _disable(void)
{
    disable();
}

void _enable(void)
{
    enable();
}
