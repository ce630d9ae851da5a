/* DOS and PC services for DOS programs under the usual names: ports, interrupts, vectors, delay, the speaker. */
#ifndef _DOS_H
#define _DOS_H

#include <stdint.h>

#include "far_addr.h"

#ifdef __cplusplus
extern "C" {
#endif

/* I/O ports. */
int      inp(unsigned port);                  /* a byte */
int      outp(unsigned port, int value);      /* writes the low byte, gives value */
unsigned inpw(unsigned port);                 /* a 16-bit word */
unsigned outpw(unsigned port, unsigned value);
unsigned char inportb(unsigned port);
void          outportb(unsigned port, unsigned char value);
unsigned      inport(unsigned port);          /* 16-bit */
void          outport(unsigned port, unsigned value);

/* The interrupt flag. */
void disable(void); /* cli */
void enable(void);  /* sti */
void _disable(void);
void _enable(void);

/* Registers for int86 and intdos, 16-bit as in real mode: x.ax overlays h.al and h.ah. */
struct WORDREGS { uint16_t ax, bx, cx, dx, si, di, cflag, flags; };
struct BYTEREGS { uint8_t al, ah, bl, bh, cl, ch, dl, dh; };
union REGS {
    struct WORDREGS x;
    struct WORDREGS w;
    struct BYTEREGS h;
};
struct SREGS { uint16_t es, cs, ss, ds; };

/* Software interrupts, through the runtime's one gateway (rt_intcall): the registers from in, with
   DS and ES at the program's segment (int86x, intdosx: from seg, and seg gets them back) and the
   carry flag set on entry, so that a service that does nothing reads as failure; out gets every
   register, cflag (non-zero when the carry was set on return) and the flags.  They give out->x.ax. */
int  int86(int intno, const union REGS *in, union REGS *out);
int  int86x(int intno, const union REGS *in, union REGS *out, struct SREGS *seg);
int  intdos(const union REGS *in, union REGS *out);
int  intdosx(const union REGS *in, union REGS *out, struct SREGS *seg);
void segread(struct SREGS *seg); /* all four are the program's one segment (tiny model) */

/* Interrupt vectors through DOS (services 35h and 25h), as far addresses: pointers here are 16-bit
   offsets in the program's one segment, and there are no far pointers. */
rt_far_addr _dos_getvect(unsigned intno);
void        _dos_setvect(unsigned intno, rt_far_addr handler);
/* The far address of a function in this program, such as an entry made by DOS_INTERRUPT. */
rt_far_addr _dos_far_address(void (*fn)(void));

void delay(unsigned milliseconds); /* waits; the BIOS's wait service, else the timer tick */
void sound(unsigned frequency);    /* the speaker on at frequency Hz (PIT channel 2, port 61h) */
void nosound(void);

/* An interrupt handler written in C.  DOS_INTERRUPT(entry, body, stack_bytes) defines the entry
   `entry` (give its address to _dos_setvect) and a stack of its own for it: the entry saves every
   register, loads DS, ES and SS with the program's segment (__attribute__((interrupt)) alone loads
   none: compiled code needs DS = SS = the program's segment, while an interrupt may come while DOS
   or the BIOS runs on a stack of its own), clears the direction flag, calls `void body(void)` on that
   stack, puts everything back and returns with IRET.  DOS_INTERRUPT_CHAIN(entry, body, stack_bytes,
   previous) goes on to the handler at the rt_far_addr variable `previous` instead (for the timer,
   INT 1Ch or 08h, the usual choice).  The body runs with interrupts off and must leave them off
   (the stack is not re-entrant); a hardware interrupt that does not chain must end itself
   (outp(0x20, 0x20)).  The body and `previous` get C linkage from the macro, so they must not be
   static, and the macro comes before their definitions; write it with a semicolon after it:
       DOS_INTERRUPT_CHAIN(timer_entry, timer_tick, 256, previous_timer);
       rt_far_addr previous_timer;
       void timer_tick(void) { ticks++; }
       ...  previous_timer = _dos_getvect(0x1C);
            _dos_setvect(0x1C, _dos_far_address(timer_entry));
   and the vector put back before the program ends.  It may read and write the program's variables (declare them volatile) and
   call functions that do not call DOS; the BIOS and DOS may be in the middle of anything. */
#define DOS_INTERRUPT(entry, body, stack_bytes) \
    DOS_INTERRUPT_ENTRY_(entry, body, stack_bytes, "iret")
#define DOS_INTERRUPT_CHAIN(entry, body, stack_bytes, previous) \
    DOS_INTERRUPT_C_ rt_far_addr previous;                            \
    DOS_INTERRUPT_ENTRY_(entry, body, stack_bytes, "ljmp *%cs:" #previous)

#ifdef __cplusplus
#define DOS_INTERRUPT_C_ extern "C"
#else
#define DOS_INTERRUPT_C_ extern
#endif
/* The assembler's mode after the entry: gcc's -m16 output is .code16gcc, clang's .code16. */
#ifdef __clang__
#define DOS_INTERRUPT_MODE_ ".code16\n"
#else
#define DOS_INTERRUPT_MODE_ ".code16gcc\n"
#endif
#define DOS_INTERRUPT_STR_(x) #x
#define DOS_INTERRUPT_ENTRY_(entry, body, stack_bytes, way_out)                                   \
    DOS_INTERRUPT_C_ void entry(void);                                                             \
    DOS_INTERRUPT_C_ void body(void);                                                              \
    __asm__(".pushsection .bss." #entry "_stack, \"aw\", @nobits\n"                               \
            ".p2align 2\n"                                                                         \
            #entry "_stack: .skip " DOS_INTERRUPT_STR_(stack_bytes) "\n"                          \
            #entry "_stack_top:\n"                                                                 \
            ".popsection\n"                                                                        \
            ".pushsection .text." #entry ", \"ax\", @progbits\n"                                  \
            ".code16\n"                                                                            \
            ".globl " #entry "\n"                                                                  \
            #entry ":\n"                                                                           \
            "cli\n"                                                                                \
            "pushal\n"                                                                             \
            "pushw %ds\n pushw %es\n pushw %fs\n pushw %gs\n"                                      \
            "movw %ss, %bx\n movl %esp, %ecx\n"                                                    \
            "movw %cs, %ax\n movw %ax, %ds\n movw %ax, %es\n movw %ax, %ss\n"                     \
            "movl $" #entry "_stack_top, %esp\n"                                                   \
            "pushl %ecx\n pushl %ebx\n"                                                            \
            "cld\n"                                                                                \
            "calll " #body "\n"                                                                    \
            "popl %ebx\n popl %ecx\n"                                                              \
            "movw %bx, %ss\n movl %ecx, %esp\n"                                                    \
            "popw %gs\n popw %fs\n popw %es\n popw %ds\n"                                          \
            "popal\n"                                                                              \
            way_out "\n"                                                                           \
            DOS_INTERRUPT_MODE_                                                                    \
            ".popsection\n")

#ifdef __cplusplus
}
#endif

#endif
