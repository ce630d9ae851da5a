/* Where DOS goes when it has ended the program by any way but exit: the hooks given back, then the parent's address. */

/* DOS arrives on the parent's stack with the parent's registers and flags,
   which the parent's own terminate address must get unchanged: everything is
   saved there, rt_terminated runs on a stack of the program's own (compiled
   code wants SS = DS and a clean upper ESP), and the parent's state comes
   back before the jump on. */

    .set PSP_TERMINATE_ADDRESS, 0x0A /* the PSP is at offset 0 of the program's segment */

    .code16
    .section .text.rt_terminate_entry, "ax", @progbits
    .globl rt_terminate_entry
    .type rt_terminate_entry, @function
rt_terminate_entry:
    pushfl
    pushal
    pushw %ds
    pushw %es
    pushw %fs
    pushw %gs
    movw %cs, %ax               /* tiny model: the code segment is the program's */
    movw %ax, %ds
    movw %ax, %es
    movl %esp, parent_esp
    movw %ss, parent_ss
    movw %ax, %ss               /* no interrupt between this and the next */
    movl $terminate_stack_top, %esp
    cld
    calll rt_terminated
    lssl parent_esp, %esp
    popw %gs
    popw %fs
    popw %es
    popw %ds
    popal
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
parent_esp:
    .long 0
parent_ss:
    .word 0

    .section .note.GNU-stack, "", @progbits
