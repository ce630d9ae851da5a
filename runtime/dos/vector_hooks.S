/* The runtime's hooks: divide error, invalid instruction, timer, Ctrl-Break, Ctrl-C and critical-error vectors and the PSP's terminate address; taken at start-up, given back on every way out. */

/* Each table entry is a far address, ours until hooked and the previous one
   after, and where it goes: a vector (0000:4n) or the PSP's terminate address
   (PSP:000A, where DOS goes whenever it ends the program).  Hooking and giving
   back are the same exchange, done with interrupts off, so that no interrupt
   finds a vector half written; the hook fills in the program's segment first.
   Only the first hook and the first give-back after it do anything. */

    .set PSP_TERMINATE_ADDRESS, 0x0A

    .code16
    .section .text.rt_vector_hooks, "ax", @progbits
    .globl rt_vectors_hook, rt_vectors_unhook
rt_vectors_hook:                /* from compiled code: DS is the program's segment */
    movb $0, %al
    jmp 1f
rt_vectors_unhook:
    movb $1, %al
1:  cmpb %al, hooked
    jne 3f
    xorb $1, hooked
    pushw %es
    pushw %bx
    pushw %di
    pushfw
    cli
    movw $table, %bx
    movw $HOOKS, %cx
2:  testb %al, %al
    jnz 4f
    movw %cs, 2(%bx)            /* hooking: ours are in the program's segment, */
    movw %cs, psp_segment       /* and so is the PSP */
4:  lesw 4(%bx), %di
    movl (%bx), %edx
    xchgl %es:(%di), %edx
    movl %edx, (%bx)
    addw $8, %bx
    loop 2b
    popfw
    popw %di
    popw %bx
    popw %es
3:  retl

    .section .data.rt_vector_hooks, "aw", @progbits
    .globl rt_timer_previous
    .set HOOKS, 7
    .balign 4
table:
    .word rt_divide_entry, 0, 0x00 * 4, 0
    .word rt_invalid_entry, 0, 0x06 * 4, 0
rt_timer_previous:              /* where the timer hook goes first */
    .word rt_timer_hook_entry, 0, 0x08 * 4, 0
    .word rt_break_hook_entry, 0, 0x1B * 4, 0
    .word rt_break_hook_entry, 0, 0x23 * 4, 0
    .word rt_crit_hook_entry, 0, 0x24 * 4, 0
    .word rt_terminate_entry, 0, PSP_TERMINATE_ADDRESS
psp_segment:
    .word 0
hooked:
    .byte 0

    .section .note.GNU-stack, "", @progbits
