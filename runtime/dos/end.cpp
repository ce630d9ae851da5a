/* Ending the program from anywhere: what a request (fault_hooks.S) leaves for the end, the registered interrupt stack, and the end itself. */
#include <stdint.h>

#include "dosrt.h"
#include "internal.h"
#include "stream.h"

/* Set by the request of fault_hooks.S, which rt_end_request makes too: the end's message (its
   16-bit offset: the upper half stays 0), status and a fault's place. */
uint32_t rt_end_message;
uint8_t rt_end_status;
uint32_t rt_end_detail;

/* The registered interrupt stack and its abandon routine (read by fault_hooks.S). */
uint16_t rt_irq_stack_low, rt_irq_stack_size;
uint32_t rt_irq_abandon;

void rt_interrupt_stack(uint16_t low, uint16_t high, void (*abandon)(void))
{
    rt_irq_stack_low = low;
    rt_irq_stack_size = (uint16_t)(high - low);
    rt_irq_abandon = (uint32_t)(uintptr_t)abandon;
}

/* Service 0x34: ES:BX is InDOS; the critical-error flag is the byte before it (DOS 3.1 on). */
void rt_find_indos(void)
{
    rt_regs r;
    rt_regs_init(&r);
    r.ah = 0x34;
    rt_intcall(0x21, &r, &r);
    rt_indos.offset = r.bx;
    rt_indos.segment = r.es;
}

static void write_stderr(const char *text)
{
    uint16_t length = 0;
    while (text[length])
        length++;
    rt_dos_call(0x4000, 2, length, text);
}

/* No exit-time functions and no stdio flush: the program may have been stopped
   anywhere, inside stdio too.  The termination functions give vectors back. */
void rt_end_now(void)
{
    rt_exiting = 1;
    rt_end_pending = 0; /* the gateway and the timer leave it to this from now on */
    rt_terminated();    /* the termination functions, then the vectors given back */
    if (rt_end_message) {
        write_stderr((const char *)(uintptr_t)rt_end_message);
        if (rt_end_detail)
            write_stderr((const char *)(uintptr_t)rt_end_detail);
        write_stderr("\r\n");
        rt_dos_call(0x4201, 2, 0, 0); /* a seek: a redirected stderr's file gets the line now */
    }
    rt_dos_call((uint16_t)(0x4C00 | rt_end_status), 0, 0, 0);
    __builtin_unreachable(); /* DOS has ended the program */
}
