/* Keyboard interrupt stub (IRQ 1): the machine state saved and the program's data segment
   loaded, the library's handler body run on the interrupted stack; and the call onto the
   handler's own stack for what the body leaves to compiled code of any kind. */

/* The interrupted code may be DOS or the BIOS on its own stack with any data segment, a
   dirty upper ESP and the direction flag set.  The body (vexel_irq1_body, and the options'
   bodies) runs on that stack: it is compiled so that it addresses nothing through SS, ESP or
   EBP, uses no string instruction and pushes nothing (tests/unit/irq1_body_check.sh checks
   its machine code for all of it); its calls and returns use SP alone.  Whatever else it
   runs (the decoder's rare bytes, the key hook, the lights) goes through
   vxplat_handler_stack_call onto the handler's own stack, with SS = DS, ESP clean and DF
   clear.  Saved is what the body may change: every general register and DS; ES is loaded
   only for the calls onto the handler's stack.  IRET restores the flags.  Interrupts stay
   off throughout (the CPU clears IF on entry). */

#include "irq1_entry.inc"

    .code16
    .section .text.vxplat_irq1_stub, "ax", @progbits
    .globl vxplat_irq1_stub
    .type vxplat_irq1_stub, @function
vxplat_irq1_stub:
    irq1_enter
    calll vexel_irq1_body
    irq1_leave
    iret
    .size vxplat_irq1_stub, . - vxplat_irq1_stub

/* EAX(EDX, ECX) on the handler's stack, the result in AX: from a body, on the interrupted
   stack, with DS the program's.  ES is kept on the interrupted stack and loaded (compiled
   code takes ES for the program's segment); FS and GS are not touched: compiled code leaves
   them alone, and the runtime's far accesses put back the FS they borrow.  The interrupted
   SS:ESP is saved in vxplat_irq1_saved, where it points at ES, the return into the body and
   the body's return into its stub, whose frame follows (the bodies push nothing):
   irq1_abandon.S leaves the interrupt from there.
   vxplat_handler_stack_call keeps ECX and EDX too, for a call in the middle of a body;
   vxplat_handler_stack_call_last, for a body's last call, does not. */
    .macro handler_stack_call keep
    .if BODIES_ON_HANDLER_STACK
    movl %eax, handler_fn
    .if \keep
    movl %ecx, kept_ecx
    movl %edx, kept_edx
    .endif
    pushl %ecx
    pushl %edx
    calll *handler_fn
    addl $8, %esp
    .if \keep
    movl kept_ecx, %ecx
    movl kept_edx, %edx
    .endif
    retl
    .else
    pushw %es
    movl %eax, handler_fn
    .if \keep
    movl %ecx, kept_ecx
    movl %edx, kept_edx
    .endif
    movw %ds, %ax
    movw %ax, %es
    stack_switch vxplat_irq1_saved, vxplat_irq1_stack_top
    pushl %ecx
    pushl %edx
    calll *handler_fn
    stack_back vxplat_irq1_saved
    .if \keep
    movl kept_ecx, %ecx
    movl kept_edx, %edx
    .endif
    popw %es
    retl
    .endif
    .endm

    .section .text.vxplat_handler_stack_call, "ax", @progbits
    .globl vxplat_handler_stack_call
    .type vxplat_handler_stack_call, @function
vxplat_handler_stack_call:
    handler_stack_call 1
    .size vxplat_handler_stack_call, . - vxplat_handler_stack_call

    .section .text.vxplat_handler_stack_call_last, "ax", @progbits
    .globl vxplat_handler_stack_call_last
    .type vxplat_handler_stack_call_last, @function
vxplat_handler_stack_call_last:
    handler_stack_call 0
    .size vxplat_handler_stack_call_last, . - vxplat_handler_stack_call_last

    .section .bss.vxplat_irq1_stack, "aw", @nobits
    .balign 4
    .globl vxplat_irq1_stack_base, vxplat_irq1_stack_top, vxplat_irq1_saved
vxplat_irq1_stack_base:
handler_stack:
    .skip 256
handler_stack_top:
vxplat_irq1_stack_top:
vxplat_irq1_saved:
    .long 0
    .word 0
handler_fn:                             /* what vxplat_handler_stack_call calls */
    .long 0
kept_ecx:
    .long 0
kept_edx:
    .long 0

    .section .note.GNU-stack, "", @progbits
