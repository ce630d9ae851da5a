/* The runtime's vectors: divide error, invalid instruction, timer, Ctrl-Break, Ctrl-C, critical error; hooked at start-up, given back on every way out. */

/* Each table entry is a far address and its vector: ours until hooked, the
   previous handler's after.  Hooking and giving back are the same exchange
   with the interrupt table (vector n at 0000:4n), done with interrupts off,
   so no interrupt ever finds a vector half written; the first exchange fills
   in the segment.  Only the first hook and the first give-back do anything. */

    .code16
    .section .text.rt_vector_hooks, "ax", @progbits
    .globl rt_vectors_hook, rt_vectors_unhook
rt_vectors_hook:
    cmpb $0, %cs:hooked
    jne 2f
    movw $HOOKS, %cx
    movw $table + 2, %ax
1:  xchgw %ax, %bx
    movw %cs, (%bx)
    xchgw %ax, %bx
    addw $6, %ax
    loop 1b
    jmp exchange
rt_vectors_unhook:
    cmpb $1, %cs:hooked
    jne 2f
exchange:
    xorb $1, %cs:hooked
    pushw %es
    pushw %bx
    pushw %di
    pushfw
    cli
    xorw %ax, %ax
    movw %ax, %es
    movw $table, %bx
    movw $HOOKS, %cx
1:  movzbw 4(%bx), %di
    shlw $2, %di
    movl (%bx), %eax
    xchgl %es:(%di), %eax
    movl %eax, (%bx)
    addw $6, %bx
    loop 1b
    popfw
    popw %di
    popw %bx
    popw %es
2:  retl

    .section .data.rt_vector_hooks, "aw", @progbits
    .globl rt_timer_previous
    .set HOOKS, 6
table:
    .word rt_divide_entry, 0
    .byte 0x00, 0
    .word rt_invalid_entry, 0
    .byte 0x06, 0
rt_timer_previous:              /* where the timer hook goes first */
    .word rt_timer_hook_entry, 0
    .byte 0x08, 0
    .word rt_break_hook_entry, 0
    .byte 0x1B, 0
    .word rt_break_hook_entry, 0
    .byte 0x23, 0
    .word rt_crit_hook_entry, 0
    .byte 0x24, 0
hooked:
    .byte 0

    .section .note.GNU-stack, "", @progbits
