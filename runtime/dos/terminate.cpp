/* Every other way DOS can end the program leads through the runtime, which gives the hooked vectors back. */
#include <stdint.h>

#include "dosrt.h"
#include "internal.h"

/* DOS jumps to the far address at PSP:000A whenever it ends a program: a
   critical error answered with Abort, its own Ctrl-C end, any termination
   call.  Until exit puts the parent's address back, it leads here first. */
static const uint16_t PSP_TERMINATE_ADDRESS = 0x0A;

extern "C" {
rt_far_addr rt_terminate_previous; /* where rt_terminate_entry goes on to */
void rt_terminated(void);
}

static void (*termination_functions[RT_TERMINATION_MAX])(void);
static uint8_t termination_count;
static uint8_t hooked;

int rt_at_termination(void (*fn)(void))
{
    if (termination_count >= RT_TERMINATION_MAX)
        return -1;
    termination_functions[termination_count++] = fn;
    return 0;
}

void rt_terminate_hook(void)
{
    uint16_t psp = rt_segment();
    uint32_t previous = rt_far_read32(psp, PSP_TERMINATE_ADDRESS);
    rt_terminate_previous.offset = (uint16_t)previous;
    rt_terminate_previous.segment = (uint16_t)(previous >> 16);
    uint16_t entry = (uint16_t)(uintptr_t)rt_terminate_entry;
    rt_far_write32(psp, PSP_TERMINATE_ADDRESS, (uint32_t)psp << 16 | entry);
    hooked = 1;
}

void rt_terminate_unhook(void)
{
    if (!hooked)
        return;
    hooked = 0;
    uint32_t previous = (uint32_t)rt_terminate_previous.segment << 16 | rt_terminate_previous.offset;
    rt_far_write32(rt_segment(), PSP_TERMINATE_ADDRESS, previous);
}

/* Reached from rt_terminate_entry on the runtime's own stack.  DOS has closed
   the program's files, put INT 0x22 to 0x24 back from the PSP and freed the
   memory, which nothing has taken yet: code and data are still in place. */
void rt_terminated(void)
{
    rt_exiting = 1;
    rt_run_termination_functions();
    rt_unhook_all();
}

/* Each function leaves the table before it runs, so none runs twice. */
void rt_run_termination_functions(void)
{
    while (termination_count > 0)
        termination_functions[--termination_count]();
}
