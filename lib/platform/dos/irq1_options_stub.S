/* Keyboard interrupt stubs for the install options: the options body the install chose, then
   either a return from the interrupt or a jump on to the previous handler. */

/* Both save and load what the plain stub does and run their body on the interrupted stack
   the same way.  The chain entry also puts back the flags (the direction flag above all)
   before its far jump, so the previous handler finds every register, the flags and the stack
   exactly as the interrupt left them, and may enable interrupts and be interrupted again:
   nothing of this entry stays live once it has jumped. */

#include "irq1_entry.inc"

    .code16
    .section .text.vxplat_irq1_options_stub, "ax", @progbits
    .globl vxplat_irq1_options_stub
    .type vxplat_irq1_options_stub, @function
vxplat_irq1_options_stub:
    irq1_enter
    calll *vexel_irq1_options_body
    irq1_leave
    iret
    .size vxplat_irq1_options_stub, . - vxplat_irq1_options_stub

    .section .text.vxplat_irq1_chain_stub, "ax", @progbits
    .globl vxplat_irq1_chain_stub
    .type vxplat_irq1_chain_stub, @function
vxplat_irq1_chain_stub:
    pushfw
    irq1_enter
    calll *vexel_irq1_chain_body
    irq1_leave
    popfw
    ljmpw *%cs:vxplat_irq1_chain_target
    .size vxplat_irq1_chain_stub, . - vxplat_irq1_chain_stub

    .section .bss.vxplat_irq1_chain_target, "aw", @nobits
    .balign 4
    .globl vxplat_irq1_chain_target
vxplat_irq1_chain_target:             /* offset, then segment: a far pointer for ljmp */
    .word 0, 0

    .section .note.GNU-stack, "", @progbits
