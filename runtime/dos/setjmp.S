/* setjmp and longjmp: the registers compiled code keeps across calls, the stack pointer and the return address. */

/* jmp_buf: ebx 0, esi 4, edi 8, ebp 12, esp after the return 16, return address 20.  Both are called
   with calll: the return address is 4 bytes at the stack top, the arguments above it.  DS, ES and SS
   are the program's one segment all along, so they need no saving. */

    .code16
    .section .text.setjmp, "ax", @progbits
    .globl setjmp
    .type setjmp, @function
setjmp:
    movl 4(%esp), %eax
    movl %ebx, 0(%eax)
    movl %esi, 4(%eax)
    movl %edi, 8(%eax)
    movl %ebp, 12(%eax)
    leal 4(%esp), %ecx
    movl %ecx, 16(%eax)
    movl (%esp), %ecx
    movl %ecx, 20(%eax)
    xorl %eax, %eax
    retl
    .size setjmp, . - setjmp

    .section .text.longjmp, "ax", @progbits
    .globl longjmp
    .type longjmp, @function
longjmp:
    movl 4(%esp), %edx
    movl 8(%esp), %eax
    testl %eax, %eax
    jnz 1f
    incl %eax                   /* setjmp never returns 0 from a jump */
1:  movl 0(%edx), %ebx
    movl 4(%edx), %esi
    movl 8(%edx), %edi
    movl 12(%edx), %ebp
    movl 16(%edx), %esp
    cld
    jmpl *20(%edx)
    .size longjmp, . - longjmp

    .section .note.GNU-stack, "", @progbits
