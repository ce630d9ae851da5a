/* The interrupt gateway: every software interrupt the DOS build issues goes through rt_intcall. */

/* void rt_intcall(uint8_t int_no, const rt_regs *in, rt_regs *out), called
   with calll from compiled code: arguments at 4, 8 and 12 from the stack top.
   The register block is 44 bytes: pusha order (32), gs fs es ds (8), eflags (4).

   What the code above may rely on, whatever the interrupt's routine did: the
   interrupt runs with every register, segment register and the flags taken
   from *in (unless an end is pending: rt_end_request); on return ESP's upper half is clear, the direction flag is clear,
   and every register, DS, ES, FS, GS and the flags are the caller's again. */

    .code16
    .section .text.rt_intcall, "ax", @progbits
    .globl rt_intcall
    .type rt_intcall, @function
rt_intcall:
    /* A pending end is carried out here, where the program's own code calls:
       a program that waits in a loop of DOS calls is in DOS at every tick. */
    cmpb $0, rt_end_pending
    jne rt_end_now
    movb 4(%esp), %al
    cmpb %al, .Lint_no          /* DS is the program's segment, CS */
    je 1f
    movb %al, .Lint_no          /* patch the operand of the int below */
    jmp 1f                      /* and flush the prefetch queue past it */
1:  pushfl                      /* the caller's registers, restored on return */
    pushw %ds
    pushw %es
    pushw %fs
    pushw %gs
    pushal
    /* stack: pushal 0..31, gs 32, fs 34, es 36, ds 38, eflags 40, return 44, args 48 */
    movl 52(%esp), %esi         /* in */
    subw $44, %sp               /* the whole input block, flags included, to pop */
    movw %sp, %di
    movw $11, %cx
    cld
    rep movsl
    popal
    popw %gs
    popw %fs
    popw %es
    popw %ds
    popfl                       /* the caller's input flags: carry preset, interrupt flag */
    .byte 0xcd                  /* int */
.Lint_no:
    .byte 0
    /* A BIOS routine or a resident program may come back with bits 16-31 of
       ESP set; everything below addresses the stack through ESP.  movzwl and
       the pushes leave the flags that the interrupt returned untouched. */
    movzwl %sp, %esp
    pushfl                      /* the results, in the layout of the block */
    pushw %ds
    pushw %es
    pushw %fs
    pushw %gs
    pushal
    movw %cs, %ax               /* tiny model: the program's segment is CS */
    movw %ax, %ds
    movw %ax, %es
    cld
    /* stack: results 0..43, the caller's registers 44..87, return 88, args 92 */
    movl 100(%esp), %edi        /* out */
    testw %di, %di
    jz 2f
    movw %sp, %si
    movw $11, %cx
    rep movsl
2:  addw $44, %sp
    popal
    popw %gs
    popw %fs
    popw %es
    popw %ds
    popfl
    retl
    .size rt_intcall, . - rt_intcall

    .section .note.GNU-stack, "", @progbits
