/* Processor faults (divide error, INT 0; invalid instruction, INT 6) end the program; faults and exit inside a registered interrupt leave it first; rt_end_request. */

/* The faulting instruction cannot go on (a divide error would repeat for
   ever), so nothing of the interrupted state is kept but the faulting CS:IP,
   written out in hex after the message.  On a registered interrupt stack (a
   key hook's fault) the interrupt's own abandon routine leaves the interrupt
   and the end follows at the next safe moment; anywhere else the program
   ends now, on the runtime's own stack. */

    .set FAULT_STATUS, 255

    .code16
    .section .text.rt_fault_hooks, "ax", @progbits
    .globl rt_divide_entry, rt_invalid_entry, rt_exit_in_interrupt, rt_end_on_own_stack
    .globl rt_end_request
rt_divide_entry:
    movw $divide_message, %dx
    jmp 1f
rt_invalid_entry:
    movw $invalid_message, %dx
1:  cli
    movw %sp, %bp
    movw %cs, %ax
    movw %ax, %ds
    movw $rt_fault_where, %di
    movw 2(%bp), %ax            /* CS */
    call hex4
    incw %di                    /* the colon */
    movw (%bp), %ax             /* IP */
    call hex4
    movb $FAULT_STATUS, %al
    call request
    jnz 2f
    movw $rt_fault_where, rt_end_detail
2:  call in_interrupt
    jae rt_end_on_own_stack
    jmpw *rt_irq_abandon
/* The pending end, carried out on the runtime's own stack (the timer hook's too). */
rt_end_on_own_stack:
    movw %cs, %ax
    movw %ax, %es
    movw %ax, %ss               /* no interrupt between this and the next */
    movl $rt_end_stack_top, %esp
    cld
    sti
    calll rt_end_now            /* never returns */

/* void rt_exit_in_interrupt(uint8_t status), from exit: on a registered interrupt
   stack, the end is asked for with status and no message, and the interrupt
   left; anywhere else it returns. */
rt_exit_in_interrupt:
    call in_interrupt
    jae .Lreturn                /* rt_end_request's */
    movb 4(%esp), %al
    xorw %dx, %dx
    call request
    jmpw *rt_irq_abandon

/* int rt_end_request(const char *message, uint8_t status), from compiled code:
   the same request as a fault's, 1 when it was taken. */
rt_end_request:
    movw 4(%esp), %dx
    movb 8(%esp), %al
    call request
    setz %al                    /* and widened: AL 0 or 1 to EAX */
    cbtw
    cwtl
.Lreturn:
    retl

/* The first end asked for is the one carried out (none once the program is
   ending): message DX, status AL; ZF set when this one was taken. */
request:
    movb rt_end_pending, %ah
    orb rt_exiting, %ah
    jnz 4f
    movw %dx, rt_end_message
    movb %al, rt_end_status
    movb $1, rt_end_pending
4:  ret

/* CF set when the stack (SS:SP) is the registered interrupt stack. */
in_interrupt:
    movw %ss, %ax
    movw %cs, %dx
    cmpw %ax, %dx
    jne 5f
    cmpw $0, rt_irq_abandon
    je 5f
    movw %sp, %ax
    subw rt_irq_stack_low, %ax
    cmpw rt_irq_stack_size, %ax
    ret
5:  clc
    ret

/* AX in four upper-case hex digits at DI on (BL, CX changed): a nibble plus 0x90,
   decimal-adjusted, plus 0x40 and the carry, adjusted again, is its digit ('0' to
   '9', 'A' to 'F'). */
hex4:
    movw $4, %cx
7:  rolw $4, %ax
    movb %al, %bl
    andb $0x0F, %al
    addb $0x90, %al
    daa
    adcb $0x40, %al
    daa
    movb %al, (%di)
    movb %bl, %al
    incw %di
    loop 7b
    ret

    .section .rodata.rt_fault_hooks, "a", @progbits
divide_message:
    .asciz "vexel: divide error at "
invalid_message:
    .asciz "vexel: invalid instruction at "

    .section .data.rt_fault_hooks, "aw", @progbits
rt_fault_where:
    .asciz "SSSS:OOOO"

    .section .note.GNU-stack, "", @progbits
