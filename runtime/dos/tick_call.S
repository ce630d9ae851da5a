/* The timer hook's call of a registered tick function, linked only by a program that sets one (rt_timer_tick_set). */

/* The registered tick function runs on the registered interrupt stack: free,
   since the keyboard interrupt runs with interrupts off, unless a key hook
   turned them on, and then the interrupted stack is that one. */

#include "entry.inc"

    .code16
    .section .text.rt_timer_tick_set, "ax", @progbits
    .globl rt_timer_tick_set
    .type rt_timer_tick_set, @function
/* void rt_timer_tick_set(void (*fn)(void)): the function first, so that the
   hook, sent here from then on, finds it or 0. */
rt_timer_tick_set:
    movl 4(%esp), %eax
    movl %eax, rt_timer_tick_function
    movw $tick_call, rt_timer_tick_path
    retl
    .size rt_timer_tick_set, . - rt_timer_tick_set

/* From the timer hook, after the previous handler; back to rt_timer_ticked. */
tick_call:
    cmpl $0, %cs:rt_timer_tick_function
    je rt_timer_ticked
    entry_save all=1
    movw rt_irq_stack_size, %cx
    jcxz 2f                     /* no interrupt stack registered */
    movw %ss, %bx
    cmpw %ax, %bx
    jne 1f
    movw %sp, %bx
    subw rt_irq_stack_low, %bx
    cmpw %cx, %bx
    jb 2f                       /* on that stack already */
1:  stack_save tick_saved
    movzwl rt_irq_stack_low, %esp
    addw %cx, %sp
    cld
    calll *rt_timer_tick_function
    stack_back tick_saved
2:  entry_restore all=1
    jmp rt_timer_ticked

    .section .data.rt_timer_tick_set, "aw", @progbits
rt_timer_tick_function:         /* a near 32-bit pointer, 0 for none */
    .long 0
tick_saved:                     /* the interrupted SS:ESP */
    .long 0
    .word 0

    .section .note.GNU-stack, "", @progbits
