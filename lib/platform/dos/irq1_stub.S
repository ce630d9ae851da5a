/* Keyboard interrupt stub (IRQ 1): the machine state saved, the program's segments and a
   stack of its own loaded, then the library's handler body, vexel_irq1_body. */

/* The interrupted code may be DOS or the BIOS on its own stack with any data
   segment and the direction flag set, and compiled code assumes SS = DS, a clean
   upper ESP and DF clear: hence the private stack and cld.  Saved is what the body
   may change: every general register (its file is compiled with EBX, ESI and EDI
   free to clobber, so that it saves none itself) and DS.  ES is neither saved nor
   loaded: the body uses no string instruction and no ES (bench/dos's instruction
   counter checks its code for both); FS and GS compiled code never touches; IRET
   restores the flags.  Interrupts stay off throughout (the CPU clears IF on entry).
   Everything is restored before the IRET, so the exit could as well be a jump to
   another handler. */

    .code16
    .section .text.vxplat_irq1_stub, "ax", @progbits
    .globl vxplat_irq1_stub
    .type vxplat_irq1_stub, @function
vxplat_irq1_stub:
    pushal
    pushw %ds
    movw %cs, %ax               /* tiny model: the code segment is the program's */
    movw %ax, %ds
    movl %esp, interrupted_esp
    movw %ss, interrupted_ss
    movw %ax, %ss
    movl $handler_stack_top, %esp
    cld
    calll vexel_irq1_body
    lssl interrupted_esp, %esp
    popw %ds
    popal
    iret
    .size vxplat_irq1_stub, . - vxplat_irq1_stub

    /* Shared with the options and chain entries: only one of them is hooked. */
    .section .bss.vxplat_irq1_stack, "aw", @nobits
    .balign 4
    .globl vxplat_irq1_stack_top, vxplat_irq1_stack_base
vxplat_irq1_stack_base:
handler_stack:
    .skip 256
handler_stack_top:
vxplat_irq1_stack_top:
interrupted_esp:
    .long 0
interrupted_ss:
    .word 0

    .section .note.GNU-stack, "", @progbits
