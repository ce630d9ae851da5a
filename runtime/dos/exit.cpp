/* Exit-time functions and program exit: run them last-registered first, flush, unhook, end through DOS. */
#include <stdint.h>
#include <stdlib.h>

#include "dosrt.h"
#include "internal.h"

uint8_t rt_exiting;

static void (*exit_functions[RT_ATEXIT_MAX])(void);
static uint8_t exit_count;

int atexit(void (*fn)(void))
{
    if (exit_count >= RT_ATEXIT_MAX)
        return -1;
    exit_functions[exit_count++] = fn;
    return 0;
}

/* Every hook of the runtime given back, the PSP's terminate address last. */
void rt_unhook_all(void)
{
    rt_vectors_unhook();
    rt_terminate_unhook(); /* nothing is left for the terminate path to give back */
}

/* An exit-time function that calls exit itself continues this same walk.  From
   inside a keyboard interrupt (a key hook), exit leaves through the interrupt's
   entry and the end comes at the next safe moment, with this status. */
void exit(int status)
{
    if (!rt_exiting) {
        uint16_t ss;
        uint32_t sp;
        __asm__ volatile("movw %%ss, %0\n\tmovl %%esp, %1" : "=r"(ss), "=r"(sp));
        if (rt_in_interrupt(ss, sp)) {
            rt_end_request(0, (uint8_t)status);
            rt_abandon_interrupt();
        }
        /* An end already asked for (the escape, say) wins over this exit. */
        if (rt_end_pending)
            rt_end_now();
    }
    rt_exiting = 1;
    while (exit_count > 0) {
        void (*fn)(void) = exit_functions[--exit_count];
        fn();
    }
    rt_stdio_flush_all();
    /* Last: a handler left installed (no exit-time removal) still gives its vectors back. */
    rt_run_termination_functions();
    rt_unhook_all();
    rt_regs r;
    rt_regs_init(&r);
    r.ah = 0x4C;
    r.al = (uint8_t)status;
    rt_intcall(0x21, &r, 0);
    for (;;) {
    }
}
