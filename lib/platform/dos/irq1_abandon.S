/* Leaving a keyboard interrupt from inside its body (exit or a fault in the key hook): the interrupted code's state back, the interrupt ended, IRET. */

/* The runtime comes here, from its own stack, when the program must not go on
   inside the interrupt; the end it has noted follows at a safe moment.  What
   exits or faults runs on the handler's stack, reached through
   vxplat_handler_stack_call straight from a body (irq1_stub.S), whose saved
   SS:ESP points at the interrupted stack as it left it: ES, its return into
   the body and the body's return into its entry; then the entry's frame,
   DS and the general registers, and for the chain entry the flags before them.
   Neither a body (it ends the interrupt last) nor, while chaining, the previous
   handler has sent the end-of-interrupt yet: it is sent here.  (Built with clang, the
   entries run the bodies on the handler's stack, and the saved SS:ESP is the entry's own,
   pointing at GS, FS, ES and the rest of its frame.) */

#include "irq1_entry.inc"

    .code16
    .section .text.vxplat_irq1_abandon, "ax", @progbits
    .globl vxplat_irq1_abandon
    .type vxplat_irq1_abandon, @function
vxplat_irq1_abandon:
    cli
    movb $0x20, %al             /* end of interrupt */
    outb %al, $0x20
    lssl %cs:vxplat_irq1_saved, %esp
    .if BODIES_ON_HANDLER_STACK
    popw %gs
    popw %fs
    popw %es
    .else
    popw %es
    addw $8, %sp                /* the two returns */
    .endif
    popw %ds
    popal
    cmpb $0, %cs:vxplat_irq1_chained
    je 2f
    addw $2, %sp                /* the chain entry's saved flags: IRET restores them */
2:  iret
    .size vxplat_irq1_abandon, . - vxplat_irq1_abandon

    .section .note.GNU-stack, "", @progbits
