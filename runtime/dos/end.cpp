/* Ending the program from anywhere: a request, carried out at once or at the next safe moment, and the end itself. */
#include <stdint.h>

#include "dosrt.h"
#include "internal.h"
#include "stream.h"

static const char *end_message;
static uint8_t end_status;

/* An interrupt entry's own stack and the routine that abandons its interrupt. */
static uint16_t irq_stack_low, irq_stack_high;
static void (*irq_abandon)(void);

int rt_end_request(const char *message, uint8_t status)
{
    if (rt_end_pending || rt_exiting)
        return 0; /* the first request is the one carried out */
    end_message = message;
    end_status = status;
    rt_end_pending = 1;
    return 1;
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

void rt_watch_ctrl_c(uint8_t on)
{
    rt_ctrl_c_watch = on;
}

void rt_interrupt_stack(uint16_t low, uint16_t high, void (*abandon)(void))
{
    irq_stack_low = low;
    irq_stack_high = high;
    irq_abandon = abandon;
}

int rt_in_interrupt(uint16_t ss, uint32_t sp)
{
    return irq_abandon && ss == rt_segment()
        && (uint16_t)((uint16_t)sp - irq_stack_low) < (uint16_t)(irq_stack_high - irq_stack_low);
}

void rt_abandon_interrupt(void)
{
    irq_abandon();
    __builtin_unreachable();
}

const char *rt_end_detail;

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
    rt_run_termination_functions();
    rt_unhook_all();
    if (end_message) {
        write_stderr(end_message);
        if (rt_end_detail)
            write_stderr(rt_end_detail);
        write_stderr("\r\n");
        rt_dos_call(0x4201, 2, 0, 0); /* a seek: a redirected stderr's file gets the line now */
    }
    rt_dos_call((uint16_t)(0x4C00 | end_status), 0, 0, 0);
    for (;;) {
    }
}
