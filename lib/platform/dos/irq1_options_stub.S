/* Keyboard interrupt stubs for the install options: the options body, then
   either a return from the interrupt or a jump on to the previous handler. */

/* Both save what the plain stub does and ES, FS and GS too, load ES as well
   as DS (the key hook is compiled code the library does not check), and share
   its stack.  The chain entry also puts back the flags (the direction flag
   above all) before its far jump, so the previous handler finds every
   register, the flags and the stack exactly as the interrupt left them, and
   may enable interrupts and be interrupted again: nothing of this entry stays
   live once it has jumped. */

    .code16
    .section .text.vxplat_irq1_options_stub, "ax", @progbits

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
    movl $vxplat_irq1_stack_top, %esp
    cld
    calll vexel_irq1_options_body
    lssl interrupted_esp, %esp
    popw %gs
    popw %fs
    popw %es
    popw %ds
    popal
    .endm

    .globl vxplat_irq1_options_stub
    .type vxplat_irq1_options_stub, @function
vxplat_irq1_options_stub:
    run_options_body
    iret
    .size vxplat_irq1_options_stub, . - vxplat_irq1_options_stub

    .globl vxplat_irq1_chain_stub
    .type vxplat_irq1_chain_stub, @function
vxplat_irq1_chain_stub:
    pushfw
    run_options_body
    popfw
    ljmpw *%cs:vxplat_irq1_chain_target
    .size vxplat_irq1_chain_stub, . - vxplat_irq1_chain_stub

    .section .bss.vxplat_irq1_options, "aw", @nobits
    .balign 4
    .globl vxplat_irq1_options_saved
vxplat_irq1_options_saved:
interrupted_esp:
    .long 0
interrupted_ss:
    .word 0
    .globl vxplat_irq1_chain_target
vxplat_irq1_chain_target:             /* offset, then segment: a far pointer for ljmp */
    .word 0, 0

    .section .note.GNU-stack, "", @progbits
