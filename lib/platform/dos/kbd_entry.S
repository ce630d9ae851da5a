/* Keyboard interrupt entry: the machine state saved, the program's segments and a
   stack of its own loaded, then the library's vexel_keyboard_interrupt. */

/* The interrupted code may be DOS or the BIOS on its own stack with any data
   segment, and compiled code assumes SS = DS and a clean upper ESP: hence the
   private stack.  Interrupts stay off throughout (the CPU clears IF on entry). */

    .code16
    .section .text.vexel_kbd_entry, "ax", @progbits
    .globl vexel_kbd_entry
    .type vexel_kbd_entry, @function
vexel_kbd_entry:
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
    movl $handler_stack_top, %esp
    cld
    calll vexel_keyboard_interrupt
    lssl interrupted_esp, %esp
    popw %gs
    popw %fs
    popw %es
    popw %ds
    popal
    iret
    .size vexel_kbd_entry, . - vexel_kbd_entry

    /* Shared with the options and chain entries: only one of them is hooked. */
    .section .bss.vexel_kbd_stack, "aw", @nobits
    .balign 4
    .globl vexel_handler_stack_top
handler_stack:
    .skip 256
handler_stack_top:
vexel_handler_stack_top:
interrupted_esp:
    .long 0
interrupted_ss:
    .word 0

    .section .note.GNU-stack, "", @progbits
