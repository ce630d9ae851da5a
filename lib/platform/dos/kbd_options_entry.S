/* Keyboard interrupt entries for the install options: the options body, then
   either a return from the interrupt or a jump on to the previous handler. */

/* Both save and load what the plain entry does and share its stack.  The chain
   entry also puts back the flags (the direction flag above all) before its far
   jump, so the previous handler finds every register, the flags and the stack
   exactly as the interrupt left them, and may enable interrupts and be
   interrupted again: nothing of this entry stays live once it has jumped. */

    .code16
    .section .text.vexel_kbd_options_entry, "ax", @progbits

    .macro run_options_body
    pushal
    pushw %ds
    pushw %es
    pushw %fs
    pushw %gs
    movw %cs, %ax               /* tiny model: the code segment is the program's */
    movw %ax, %ds
    movw %ax, %es
    movl %esp, interrupted_esp
    movw %ss, interrupted_ss
    movw %ax, %ss
    movl $vexel_handler_stack_top, %esp
    cld
    calll vexel_keyboard_interrupt_options
    lssl interrupted_esp, %esp
    popw %gs
    popw %fs
    popw %es
    popw %ds
    popal
    .endm

    .globl vexel_kbd_options_entry
    .type vexel_kbd_options_entry, @function
vexel_kbd_options_entry:
    run_options_body
    iret
    .size vexel_kbd_options_entry, . - vexel_kbd_options_entry

    .globl vexel_kbd_chain_entry
    .type vexel_kbd_chain_entry, @function
vexel_kbd_chain_entry:
    pushfw
    run_options_body
    popfw
    ljmpw *%cs:vexel_chain_target
    .size vexel_kbd_chain_entry, . - vexel_kbd_chain_entry

    .section .bss.vexel_kbd_options, "aw", @nobits
    .balign 4
interrupted_esp:
    .long 0
interrupted_ss:
    .word 0
    .globl vexel_chain_target
vexel_chain_target:             /* offset, then segment: a far pointer for ljmp */
    .word 0, 0

    .section .note.GNU-stack, "", @progbits
