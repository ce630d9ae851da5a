/* The timer hook (INT 0x08): after the previous handler, a pending end or interrupt signal is carried out where that is safe. */

/* Safe means: the interrupted code is the program's own (CS and SS its
   segment, so not DOS, the BIOS or another program), DOS is not busy (its
   InDOS and critical-error flags, found at start-up, are both 0), no other
   hardware interrupt is in service (the interrupt controller's in-service
   register, read once the previous handler has ended this one), and the
   program is not already on its way out.  The previous handler runs first,
   so the BIOS clock counts and the interrupt is ended as always.

   A pending end abandons the interrupted code for good: the runtime's own
   stack, interrupts on, rt_end_now.  While an end waits for a safe moment,
   an Enter is put into the BIOS's key buffer whenever that is empty, so that
   a BIOS key wait or a DOS console read returns into the program and the
   next tick finds it (or the program's next call through the gateway).  A
   pending signal (or, while asked to, a Ctrl-C in the BIOS's buffer, taken
   out of it with the keys typed before it, as DOS's own Ctrl-C check drops
   the keys typed ahead) is delivered by rt_signal_poll on
   the interrupted stack, interrupts on, every register saved; then the
   interrupted code goes on. */

    .set BIOS_DATA, 0x40
    .set KBD_HEAD, 0x1A
    .set KBD_TAIL, 0x1C
    .set KBD_START, 0x80
    .set KBD_END, 0x82
    .set KEY_ENTER, 0x1C0D

#include "entry.inc"

    .code16
    .section .text.rt_timer_hook, "ax", @progbits
    .globl rt_timer_hook_entry, rt_timer_ticked
rt_timer_hook_entry:
    pushfw
    lcallw *%cs:rt_timer_previous
    jmpw *%cs:rt_timer_tick_path    /* here, or first a registered tick function */
rt_timer_ticked:
    cmpw $0, %cs:rt_end_pending     /* and rt_ctrl_c_watch, the byte after it */
    jne 1f
    cmpb $0, %cs:rt_sigint_pending
    jne 1f
    iret
1:  entry_save all=1 keep_es=1
    movw %sp, %bp               /* 40(%bp) IP, 42(%bp) CS */
    cmpb $0, rt_exiting
    jne .Lleave
    cmpw %ax, 42(%bp)
    jne .Lunsafe
    movw %ss, %bx
    cmpw %ax, %bx
    jne .Lunsafe
    lesw rt_indos, %bx
    cmpw $0, %es:-1(%bx)        /* the critical-error flag, then InDOS */
    jne .Lunsafe
    movb $0x0B, %al             /* read the in-service register */
    outb %al, $0x20
    inb $0x20, %al
    movb %al, %ah
    movb $0x0A, %al             /* and back to the request register */
    outb %al, $0x20
    testb %ah, %ah
    jnz .Lunsafe
    pushw $BIOS_DATA
    popw %es
    cmpb $0, rt_end_pending
    jne rt_end_on_own_stack     /* never returns */
    cmpb $0, rt_ctrl_c_watch
    je 3f
    movw %es:KBD_HEAD, %bx      /* a Ctrl-C in the BIOS's buffer becomes the signal, */
4:  cmpw %es:KBD_TAIL, %bx
    je 3f
    movb %es:(%bx), %al
    call next_slot
    cmpb $0x03, %al
    jne 4b
    movw %bx, %es:KBD_HEAD      /* taken out with the keys before it, as DOS does */
    movb $1, rt_sigint_pending
3:  cmpb $0, rt_sigint_pending
    je .Lleave
    pushw %ds
    popw %es
    movl %esp, %ebx             /* the interrupted upper half, kept by the call */
    movzwl %sp, %esp            /* not clean right after a BIOS call came back */
    cld
    sti
    calll rt_signal_poll
    cli
    movl %ebx, %esp
.Lleave:
    entry_restore all=1
    iret

.Lunsafe:
    cmpb $0, rt_end_pending
    je .Lleave
    pushw $BIOS_DATA
    popw %es
    movw %es:KBD_TAIL, %bx
    cmpw %es:KBD_HEAD, %bx
    jne .Lleave                 /* keys wait already */
    movw $KEY_ENTER, %es:(%bx)
    call next_slot
    movw %bx, %es:KBD_TAIL
    jmp .Lleave

/* BX from one slot of the BIOS's key buffer (ES its data segment) to the next. */
next_slot:
    addw $2, %bx
    cmpw %es:KBD_END, %bx
    jb 1f
    movw %es:KBD_START, %bx
1:  ret

    .section .data.rt_timer_hook, "aw", @progbits
    .globl rt_end_pending, rt_ctrl_c_watch, rt_indos, rt_timer_tick_path
rt_end_pending:
    .byte 0                     /* an end waits for a safe moment */
rt_ctrl_c_watch:
    .byte 0                     /* a Ctrl-C in the BIOS's buffer raises the signal */
rt_timer_tick_path:             /* where the hook goes after the previous handler */
    .word rt_timer_ticked
rt_indos:                       /* far address of InDOS: offset, segment */
    .word 0, 0
    .section .note.GNU-stack, "", @progbits
