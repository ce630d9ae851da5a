/* Leaving a keyboard interrupt from inside its body (exit or a fault in the key hook): the interrupted code's state back, the interrupt ended, IRET. */

/* The runtime comes here, from its own stack, when the program must not go on
   inside the interrupt; the end it has noted follows at a safe moment.  Only
   the options and chain entries call out (the key hook); the plain entry's
   body calls nothing that exits or faults.  Their frame: the general
   registers, DS, ES, FS and GS, and for the chain entry the flags before
   them.  Neither the options body (it ends the interrupt last) nor, while
   chaining, the previous handler has sent the end-of-interrupt yet: it is
   sent here. */

    .code16
    .section .text.vxplat_irq1_abandon, "ax", @progbits
    .globl vxplat_irq1_abandon
    .type vxplat_irq1_abandon, @function
vxplat_irq1_abandon:
    cli
    movb $0x20, %al             /* end of interrupt */
    outb %al, $0x20
    lssl %cs:vxplat_irq1_options_saved, %esp
    popw %gs
    popw %fs
    popw %es
    popw %ds
    popal
    cmpb $0, %cs:vexel_chaining
    je 2f
    addw $2, %sp                /* the chain entry's saved flags: IRET restores them */
2:  iret
    .size vxplat_irq1_abandon, . - vxplat_irq1_abandon

    .section .note.GNU-stack, "", @progbits
