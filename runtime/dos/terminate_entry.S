/* Where DOS goes when it has ended the program by any way but exit: the hooks given back, then the parent's address. */

/* DOS arrives on the parent's stack with the parent's registers and flags,
   which the parent's own terminate address must get unchanged: everything is
   saved there, rt_terminated runs on a stack of the program's own, and the
   parent's state comes back before the jump on. */

#include "entry.inc"

    .set PSP_TERMINATE_ADDRESS, 0x0A /* the PSP is at offset 0 of the program's segment */

    .code16
    .section .text.rt_terminate_entry, "ax", @progbits
    .globl rt_terminate_entry
    .type rt_terminate_entry, @function
rt_terminate_entry:
    pushfl
    entry_save all=1
    stack_switch parent_saved, terminate_stack_top
    calll rt_terminated
    stack_back parent_saved
    entry_restore all=1
    popfl
    ljmp *%cs:PSP_TERMINATE_ADDRESS  /* the parent's again: rt_terminated gave it back */
    .size rt_terminate_entry, . - rt_terminate_entry

    .section .bss.rt_terminate_stack, "aw", @nobits
    .balign 4
    .globl rt_end_stack_top     /* the runtime's ends share it: only one ever runs */
terminate_stack:
    .skip 768
terminate_stack_top:
rt_end_stack_top:
parent_saved:
    .long 0
    .word 0

    .section .note.GNU-stack, "", @progbits
