/* EDGES.COM's timer hook (INT 8): counts the timer interrupts, and those taken while the program marks a
   stretch that must stay free of interrupts, then goes on to the previous handler. */

    .code16
    .section .text.edges_timer_entry, "ax", @progbits
    .globl edges_timer_entry
    .type edges_timer_entry, @function
edges_timer_entry:
    incw %cs:edges_ticks
    cmpb $0, %cs:edges_in_stretch
    je 1f
    incw %cs:edges_ticks_in_stretch
1:  ljmp *%cs:edges_previous_timer
    .size edges_timer_entry, . - edges_timer_entry

    .section .note.GNU-stack, "", @progbits
