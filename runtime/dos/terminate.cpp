/* Every other way DOS can end the program leads through the runtime, which gives the hooked vectors back. */
#include <stdint.h>

#include "dosrt.h"
#include "internal.h"

/* DOS jumps to the far address at PSP:000A whenever it ends a program: a
   critical error answered with Abort, its own Ctrl-C end, any termination
   call.  Until the runtime's hooks are given back it leads to
   rt_terminate_entry first (vector_hooks.S). */

static void (*termination_functions[RT_TERMINATION_MAX])(void);
static uint8_t termination_count;

int rt_at_termination(void (*fn)(void))
{
    if (termination_count >= RT_TERMINATION_MAX)
        return -1;
    termination_functions[termination_count++] = fn;
    return 0;
}

/* Reached from rt_terminate_entry on the runtime's own stack.  DOS has closed
   the program's files, put INT 0x22 to 0x24 back from the PSP and freed the
   memory, which nothing has taken yet: code and data are still in place. */
void rt_terminated(void)
{
    rt_exiting = 1;
    /* Each function leaves the table before it runs, so none runs twice. */
    while (termination_count > 0)
        termination_functions[--termination_count]();
    rt_vectors_unhook();
}
