/* Start-up of a tiny-model .COM: entered at 0x100 with CS = DS = ES = SS. */

/* Room the stack needs above the BSS, or it would run into the program. */
    .set RT_STACK_MIN, 2048
/* PSP:0002 holds the segment just past the program's memory block. */
    .set PSP_BLOCK_END, 0x0002

    .code16
    .section .text.start, "ax", @progbits
    .globl _start
_start:
    /* 8086 instructions only until the processor is known to be a 386: FLAGS
       bits 12-15 are always set on an 8086 or 8088 and always clear on a 286
       in real mode; a 386 can clear them all and set some (bit 15 stays 0).
       The two words pushed here go no deeper than an interrupt's frame. */
    pushf                       /* the flags as DOS left them, given back below */
    pushf
    popw %ax
    andb $0x0F, %ah             /* try to clear bits 12-15 */
    pushw %ax
    popf
    pushf
    popw %ax
    cmpb $0xF0, %ah
    jae old_cpu                 /* still set: an 8086 or 8088 */
    orb $0xF0, %ah              /* try to set them */
    pushw %ax
    popf
    pushf
    popw %ax
    popf                        /* DOS's flags again */
    testb $0xF0, %ah
    jz old_cpu                  /* still clear: a 286 */
    cld
    movzwl %sp, %esp            /* compiled code needs a clean upper half */
    /* DOS may start a .COM with SP = FFFE even when its block is smaller
       than 64 KiB: then the stack starts at the block's top instead.
       Nothing but the check's two stack words is written before this, not
       even the BSS. */
    movw PSP_BLOCK_END, %ax
    movw %cs, %dx
    subw %dx, %ax               /* the block's size in paragraphs */
    jb no_memory                /* a block that ends below the program */
    cmpw $0x1000, %ax
    jae 1f                      /* 64 KiB or more: the whole segment */
    shlw $4, %ax                /* bytes */
    cmpw %ax, %sp
    jbe 1f
    movzwl %ax, %esp
1:  cmpl $__bss_end + RT_STACK_MIN, %esp
    jb no_memory
    movw $__bss_start, %di      /* DOS leaves the memory past the file as it was */
    movw $__bss_end, %cx
    subw %di, %cx
    xorw %ax, %ax
    rep stosb
    movl %esp, rt_memory_top    /* the heap stops short of the stack */
    calll rt_start
2:  jmp 2b                      /* rt_start ends the program itself */

/* Too little memory for the data and the stack: say so on standard error and
   end with status 1, touching nothing past the file; DOS calls need only the
   few bytes of their return frame on this stack. */
no_memory:
    movw $no_memory_message_end - no_memory_message, %cx
    movw $no_memory_message, %dx
/* Writes CX bytes at DX to standard error and ends with status 1; 8086
   instructions only, for the processor check as well. */
fail:
    movw $0x4000, %ax
    movw $2, %bx
    int $0x21
    /* A seek by 0 hands a redirected file the bytes at once: DOSBox-X's DOS
       now and then crashed ending a program whose last write was still held. */
    movw $0x4201, %ax
    xorw %cx, %cx
    xorw %dx, %dx
    int $0x21
    movw $0x4C01, %ax
    int $0x21
    jmp fail

/* An 8086, 8088 or 286: the code past the check would hang it. */
old_cpu:
    movw $old_cpu_message_end - old_cpu_message, %cx
    movw $old_cpu_message, %dx
    jmp fail

no_memory_message:
    .ascii "Not enough memory\r\n"
no_memory_message_end:
old_cpu_message:
    .ascii "This program needs a 386 or later processor.\r\n"
old_cpu_message_end:

    .section .note.GNU-stack, "", @progbits
