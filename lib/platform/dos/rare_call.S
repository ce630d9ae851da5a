/* The keyboard interrupt body's rare calls: fn (in EAX) with every register saved around it. */

/* The plain entry leaves the interrupted program's ES, FS and GS in place and
   loads no ES; compiled code may use ES for string instructions and the
   runtime's far accesses borrow FS.  So all three are saved, ES is loaded with
   the program's segment, and everything comes back before the return. */

    .code16
    .section .text.vxplat_rare_call, "ax", @progbits
    .globl vxplat_rare_call
    .type vxplat_rare_call, @function
vxplat_rare_call:
    pushal
    pushw %es
    pushw %fs
    pushw %gs
    movw %ds, %dx
    movw %dx, %es
    calll *%eax
    popw %gs
    popw %fs
    popw %es
    popal
    retl
    .size vxplat_rare_call, . - vxplat_rare_call

    .section .note.GNU-stack, "", @progbits
