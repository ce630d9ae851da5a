/* Exit-time functions and program exit: run them last-registered first, flush, unhook, end through DOS. */
#include <stdint.h>
#include <stdlib.h>

#include "dosrt.h"
#include "internal.h"
#include "stream.h"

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

/* An exit-time function that calls exit itself continues this same walk.  From
   inside a keyboard interrupt (a key hook), exit leaves through the interrupt's
   entry and the end comes at the next safe moment, with this status. */
void exit(int status)
{
    if (!rt_exiting) {
        rt_exit_in_interrupt((uint8_t)status);
        rt_exiting = 1; /* from here on no end can be asked for */
        /* One already asked for (the escape, say) wins over this exit. */
        if (rt_end_pending)
            rt_end_now();
    }
    while (exit_count > 0) {
        void (*fn)(void) = exit_functions[--exit_count];
        fn();
    }
    rt_stdio_flush_all();
    /* Last, the end every way out shares: a handler left installed (no exit-time removal) still
       gives its vectors back, and so does the runtime, the PSP's terminate address too; no message. */
    rt_end_status = (uint8_t)status;
    rt_end_now();
}
