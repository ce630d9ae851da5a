/* What the runtime's own files share: vector hooks, start-up and exit steps. */
#ifndef RT_INTERNAL_H
#define RT_INTERNAL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

extern volatile uint8_t rt_sigint_pending; /* set by the INT 0x23 and 0x1B hooks */
extern uint8_t rt_exiting;                 /* exit has begun: no more signal delivery */
/* The highest address the program may use, set by the start-up; the stack grows down from it and
   the heap stops RT_STACK_RESERVE below it. */
extern uint32_t rt_memory_top;
#define RT_STACK_RESERVE 4096u

/* Hooks in place from start-up to every way out. */
void rt_signal_hook(void);   /* INT 0x23 (DOS Ctrl-C) and INT 0x1B (BIOS Ctrl-Break) */
void rt_signal_unhook(void);
void rt_crit_hook(void);     /* INT 0x24: critical errors fail the DOS call */
void rt_crit_unhook(void);
void rt_terminate_hook(void);   /* the PSP's terminate address: through the runtime */
void rt_terminate_unhook(void); /* the parent's again, right before the normal end */

/* The handlers themselves (assembly), reached only through their vectors. */
void rt_break_hook_entry(void);
void rt_crit_hook_entry(void);
void rt_terminate_entry(void);

void rt_ticks_start(void);   /* remember the tick count at start-up */
int  rt_stdio_flush_all(void);

#ifdef __cplusplus
}
#endif

#endif
