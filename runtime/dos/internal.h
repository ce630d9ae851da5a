/* What the runtime's own files share: vector hooks, start-up and exit steps. */
#ifndef RT_INTERNAL_H
#define RT_INTERNAL_H

#include <stdint.h>

#include "far_addr.h"

#ifdef __cplusplus
extern "C" {
#endif

extern volatile uint8_t rt_sigint_pending; /* set by the INT 0x23 and 0x1B hooks, and the timer's Ctrl-C watch */
extern uint8_t rt_exiting;                 /* the program is ending, by any way out: no signal delivered, no end request taken */
/* The highest address the program may use, set by the start-up; the stack grows down from it and
   the heap stops RT_STACK_RESERVE below it. */
extern uint32_t rt_memory_top;
#define RT_STACK_RESERVE 4096u

/* Hooks in place from start-up to every way out. */
void rt_vectors_hook(void);  /* INT 0x00 and 0x06 (processor faults), 0x08 (timer tick), 0x1B and
                                0x23 (Ctrl-Break, Ctrl-C), 0x24 (critical errors fail the DOS call),
                                and the PSP's terminate address (through the runtime) */
void rt_vectors_unhook(void);

/* The handlers themselves (assembly), reached only through their vectors. */
void rt_break_hook_entry(void);
void rt_crit_hook_entry(void);
void rt_timer_hook_entry(void);
void rt_divide_entry(void);
void rt_invalid_entry(void);
void rt_terminate_entry(void);

/* Ending from anywhere (end.cpp, timer_hook.S, fault_hooks.S).  rt_end_pending: an end
   asked for with rt_end_request waits; rt_indos: DOS's InDOS flag, the critical-error flag
   the byte before it. */
extern volatile uint8_t rt_end_pending;
extern rt_far_addr rt_indos;
extern uint32_t rt_end_message; /* the pending end's message, 0 for none */
extern uint8_t rt_end_status;
extern uint32_t rt_end_detail;  /* written after the message when set: a fault's CS:IP */
void rt_find_indos(void);
void rt_end_now(void) __attribute__((noreturn)); /* the pending end, at once */
void rt_terminated(void); /* rt_exiting set, the termination functions run, every vector given back */
void rt_exit_in_interrupt(uint8_t status); /* on the registered interrupt stack: end and leave it */

void rt_ticks_start(void);   /* remember the tick count at start-up */
int  rt_stdio_flush_all(void);

#ifdef __cplusplus
}
#endif

#endif
