/* The runtime's interrupt hooks: Ctrl-C and Ctrl-Break only record; critical errors fail the call where DOS lets them. */

    .code16
    .section .text.rt_hooks, "ax", @progbits

/* INT 0x23 (DOS, on Ctrl-C) and INT 0x1B (BIOS, on Ctrl-Break).  The signal
   is delivered later from the program's own flow; IRET tells DOS to carry on. */
    .globl rt_break_hook_entry
rt_break_hook_entry:
    movb $1, %cs:rt_sigint_pending
    iret

/* INT 0x24: answer "fail" (AL = 3) where DOS allows it (AH bit 3), so that
   the DOS call returns an error instead of DOS ending the program behind its
   exit-time functions.  Where it does not, "abort" (AL = 2): DOS would take a
   fail as that anyway; retry could repeat for ever and ignore would pass a
   failed read or write off as done.  An abort ends the program through the
   PSP's terminate address, which the runtime has pointed at its own entry,
   so the hooked vectors are still given back. */
    .globl rt_crit_hook_entry
rt_crit_hook_entry:
    movb $3, %al
    testb $0x08, %ah
    jnz 1f
    movb $2, %al
1:  iret

    .section .note.GNU-stack, "", @progbits
