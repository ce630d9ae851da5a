/* The DOS runtime's own interface: the interrupt gateway, far memory, DOS vectors, termination functions and signal delivery. */
#ifndef DOSRT_H
#define DOSRT_H

#include <stddef.h>
#include <stdint.h>

#include "far_addr.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Register block of the interrupt gateway, laid out as the gateway pushes it:
   the eight 32-bit registers in pusha order, then gs, fs, es, ds, then eflags. */
typedef struct {
    union {
        struct {
            uint32_t edi, esi, ebp, esp_unused, ebx, edx, ecx, eax;
            uint16_t gs, fs, es, ds;
            uint32_t eflags;
        };
        struct {
            uint16_t di, hdi, si, hsi, bp, hbp, sp_unused, hsp, bx, hbx, dx, hdx, cx, hcx, ax, hax;
        };
        struct {
            uint8_t pad_[16];
            uint8_t bl, bh, bl2_, bl3_, dl, dh, dl2_, dl3_, cl, ch, cl2_, cl3_, al, ah, al2_, al3_;
        };
    };
} rt_regs;

#define RT_FLAG_CF 0x0001u
#define RT_FLAG_ZF 0x0040u
#define RT_FLAG_IF 0x0200u

/* Zero every register, point ds, es, fs and gs at the program's segment, and
   preset the flags to carry set (so that a service that does nothing reads as
   failure) and interrupts enabled. */
void rt_regs_init(rt_regs *r);

/* The one way software interrupts are issued: loads the general and segment
   registers and the flags from *in, runs INT int_no, stores every register and
   the resulting flags in *out (out may be null or equal to in).  Afterwards the
   caller has its own registers, segment registers and flags back, a clean
   upper half of ESP and a clear direction flag, whatever the routine did. */
void rt_intcall(uint8_t int_no, const rt_regs *in, rt_regs *out);

/* The program's segment (CS = DS = ES = SS in the tiny model). */
uint16_t rt_segment(void);

/* Memory outside the program's segment: BIOS data (0x0040), text video memory (RT_TEXT_VIDEO). */
#define RT_TEXT_VIDEO 0xB800 /* the colour text screen's cells, a row after another */
uint16_t rt_far_read16(uint16_t seg, uint16_t off);
uint32_t rt_far_read32(uint16_t seg, uint16_t off);
uint8_t  rt_far_read8(uint16_t seg, uint16_t off);
void     rt_far_write16(uint16_t seg, uint16_t off, uint16_t value);
void     rt_far_write32(uint16_t seg, uint16_t off, uint32_t value);
void     rt_far_fill16(uint16_t seg, uint16_t off, uint16_t value, uint16_t count);
void     rt_far_copy16(uint16_t seg, uint16_t off, const uint16_t *src, uint16_t count);
/* Copy count words forward inside one far segment; safe when dst_off <= src_off. */
void     rt_far_move16(uint16_t seg, uint16_t dst_off, uint16_t src_off, uint16_t count);

/* DOS interrupt vectors (services 0x35 and 0x25).  DOS enables interrupts inside
   them: no use in a stretch that must stay free of interrupts. */
rt_far_addr rt_get_vector(uint8_t vector);
void        rt_set_vector(uint8_t vector, rt_far_addr handler);

/* The BIOS keyboard service (INT 0x16): the function number in, AX out.  For an odd function
   (a key-waiting test) no key gives 0, and a waiting key whose value is 0 gives 0xFFFF, so
   that a waiting key never reads as 0.  The functions 0x00 and 0x10 wait for a key.  An
   interrupt signal noted before the call or while the BIOS ran is delivered (rt_signal_poll). */
uint16_t rt_bios_keyboard(uint8_t function);

/* Run fn on every way the program ends, last-registered first, each once: as
   exit's last step (after the exit-time functions and the flush), at an end
   asked for with rt_end_request or by a processor fault, and when DOS ends the
   program by any other way (a critical error answered with Abort, DOS's own
   Ctrl-C end, a termination issued directly: then after DOS has ended it),
   always before the runtime gives its own vectors back.  fn must not use
   files or standard output (after an end by DOS they are closed); it is for
   putting hooked vectors back.  0 on success, non-zero when all
   RT_TERMINATION_MAX entries are taken. */
#define RT_TERMINATION_MAX 4
int rt_at_termination(void (*fn)(void));

/* Where conio.h's getch and kbhit take keys from, instead of the BIOS, while vector 9 points into
   the program (its keyboard handler owns the keyboard, and the BIOS gets no keys).  The code that
   installs the handler defines it (vexel's DOS layer does, beside its vector 9 functions); the
   runtime's reference is weak, so a program without it links and conio uses the BIOS.  The function
   never waits: a key code with the character in bits 0-7, as the BIOS gives it (Ctrl with a letter is
   1 to 26; 0 or 0xE0 for a key without one), and the BIOS scan code in bits 8-15 and anything in bits 16-31, never 0 for a key; or 0
   when no key waits. */
extern uint32_t (*const rt_key_source)(void);

/* Ask for the program to end as soon as that is safe: from anywhere, inside an
   interrupt too.  At the next moment when the program's own code runs, DOS is
   not busy and no other interrupt is in service (the timer's tick finds it, or
   the next runtime call), the termination functions run (not the exit-time
   functions, nor any stdio flush: the program may have been stopped anywhere),
   every vector the runtime took is given back, message (if not null) and a line
   end go to standard error, and DOS ends the program with status.  While it
   waits, a program waiting in the BIOS or DOS for a key gets Enter.  The first
   request is the one carried out: 1 when this one was taken, 0 when another
   was pending or the program is already ending. */
int rt_end_request(const char *message, uint8_t status);

/* An interrupt entry's own stack, [low, high) in the program's segment, and the
   routine that abandons its interrupt: puts the interrupted code's registers
   and stack back, ends the interrupt and returns to that code.  exit and the
   processor faults, reached on that stack, go through it with the end pending
   instead of going on inside the interrupt.  One entry; a later call replaces it. */
void rt_interrupt_stack(uint16_t low, uint16_t high, void (*abandon)(void));

/* While set, the timer takes a Ctrl-C waiting in the BIOS's key buffer out of
   it, with the keys before it, and raises the interrupt signal (for a keyboard
   handler that passes keys on to the BIOS). */
extern volatile uint8_t rt_ctrl_c_watch; /* 0 off (at start-up), 1 on */

/* From this call on (until one with 0), the timer runs fn on every tick, after
   the previous handler, with interrupts off, on the interrupt stack registered
   with rt_interrupt_stack (nothing runs while none is, nor when the tick lands
   on code already using that stack): for a short step of a keyboard handler's
   that must wait for a quiet keyboard.  None at start-up; a program that never
   calls this links none of the code that calls it. */
void rt_timer_tick_set(void (*fn)(void));

/* Deliver a pending interrupt signal (Ctrl-C or Ctrl-Break recorded by the
   runtime's hooks) from the program's own flow, never inside an interrupt (the
   timer hook also delivers it, at a safe moment, as if from the interrupted flow). */
void rt_signal_poll(void);

#ifdef __cplusplus
}
#endif

#endif
