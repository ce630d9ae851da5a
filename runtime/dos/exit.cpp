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

/* An exit-time function that calls exit itself continues this same walk. */
void exit(int status)
{
    rt_exiting = 1;
    while (exit_count > 0) {
        void (*fn)(void) = exit_functions[--exit_count];
        fn();
    }
    rt_stdio_flush_all();
    rt_signal_unhook();
    rt_crit_unhook();
    rt_terminate_unhook(); /* last: nothing is left for the terminate path to give back */
    rt_regs r;
    rt_regs_init(&r);
    r.ah = 0x4C;
    r.al = (uint8_t)status;
    rt_intcall(0x21, &r, 0);
    for (;;) {
    }
}
