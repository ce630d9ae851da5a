/* Start-up of a tiny-model .COM: entered at 0x100 with CS = DS = ES = SS. */

    .code16
    .section .text.start, "ax", @progbits
    .globl _start
_start:
    cld
    movzwl %sp, %esp            /* compiled code needs a clean upper half */
    movw $__bss_start, %di      /* DOS leaves the memory past the file as it was */
    movw $__bss_end, %cx
    subw %di, %cx
    xorw %ax, %ax
    rep stosb
    pushl %esp                  /* rt_start(stack top at entry) */
    calll rt_start
1:  jmp 1b                      /* rt_start ends the program itself */

    .section .note.GNU-stack, "", @progbits
