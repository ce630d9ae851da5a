/* The processor's fault vectors: divide error (INT 0) and invalid instruction (INT 6) end the program through rt_fault. */

/* The faulting instruction cannot go on (a divide error would repeat for
   ever), so nothing of the interrupted state is kept: the faulting CS:IP is
   written out in hex for the message, and the fault's kind and the stack it
   came on go to rt_fault on the runtime's own stack. */

    .code16
    .section .text.rt_fault_hooks, "ax", @progbits
    .globl rt_divide_entry, rt_invalid_entry
rt_divide_entry:
    pushw $0
    jmp 1f
rt_invalid_entry:
    pushw $1
1:  cli
    movw %sp, %bp
    movw %cs, %ax
    movw %ax, %ds
    movw %ax, %es
    movw $rt_fault_where, %di
    movw 4(%bp), %ax            /* CS */
    call hex4
    incw %di                    /* the colon */
    movw 2(%bp), %ax            /* IP */
    call hex4
    movzwl (%bp), %eax          /* kind */
    xorl %esi, %esi
    movw %ss, %si
    movzwl %sp, %edi
    movw %cs, %bx
    movw %bx, %ss               /* no interrupt between this and the next */
    movl $rt_end_stack_top, %esp
    cld
    pushl %edi
    pushl %esi
    pushl %eax
    calll rt_fault              /* never returns */

/* AX in four upper-case hex digits at DI on. */
hex4:
    movw $4, %cx
2:  rolw $4, %ax
    movb %al, %dl
    andb $0x0F, %dl
    addb $'0', %dl
    cmpb $'9', %dl
    jbe 3f
    addb $'A' - '9' - 1, %dl
3:  movb %dl, (%di)
    incw %di
    loop 2b
    ret

    .section .data.rt_fault_hooks, "aw", @progbits
    .globl rt_fault_where
rt_fault_where:
    .ascii "SSSS:OOOO\0"

    .section .note.GNU-stack, "", @progbits
