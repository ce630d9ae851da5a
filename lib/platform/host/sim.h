/* The simulated PC of the host build: keyboard and interrupt controllers, BIOS, console, exit table. */
#ifndef VEXEL_SIM_H
#define VEXEL_SIM_H

#include <stddef.h>
#include <stdint.h>

#include "platform.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Power-on state: interrupts enabled, vector 9 at the BIOS's own handler,
   port and call logs empty, no scripted keys, exit and termination tables empty (not run),
   screen blank in attribute 0x07, cursor at 1,1 in normal shape, ticks 0. */
void sim_reset(void);

/* Keyboard controller: deliver one byte.  IRQ 1 runs whatever vector 9 holds
   at once if interrupts are enabled and the previous byte was acknowledged
   with end-of-interrupt; otherwise the byte waits, in order, until they are
   (vxplat_irq_enable delivers what waits).  The processor clears the interrupt
   flag on entry and IRET restores it.  Vector 9 pointing at anything but the
   BIOS's handler or one of the library's entries (plain, options, chain) is
   a test error (report, abort).  The chain entry runs the options body, then
   the handler it was given, as the interrupt would have entered it. */
void sim_key_byte(uint8_t raw);
void sim_key_bytes(const uint8_t *raw, size_t count);
size_t sim_pending_bytes(void);

/* Every port access since the last clear (the first 65536 are kept), the
   BIOS's own handler's included.  Port 0x61 starts at 0x30; port 0x64 reads
   bit 0 while a byte waits for IRQ 1 and bit 1 while sim_kbc_busy lasts;
   ports without a device read 0xFF. */
typedef struct {
    uint8_t  is_write;
    uint16_t port;
    uint8_t  value;
} sim_port_access;
size_t                 sim_port_log_count(void);
const sim_port_access *sim_port_log(void);
void                   sim_port_log_clear(void);
size_t                 sim_eoi_count(void); /* writes of 0x20 to port 0x20 since the clear */
int                    sim_irq_enabled(void);

/* The keyboard behind port 0x60.  It acknowledges 0xED and 0xF3 with 0xFA,
   and the data byte after them (one below 0x80; a byte from 0x80 up is a
   command in its place) likewise; 0xF2 with 0xFA and then its identification
   (0xAB 0x83 unless sim_kbd_identity gives others, or none); any other
   command with 0xFE (resend).  Each answer is a byte of its own through IRQ 1.
   sim_kbd_answers scripts the next answers instead of 0xFA/0xFE, used up in
   order, one a byte written (0x00: no answer at all, the byte taken all
   the same; 0xFE: not taken).  sim_kbd_leds and
   sim_kbd_typematic are the data bytes it last took (power-on 0);
   sim_kbd_commands counts the bytes written to it.  sim_kbc_busy: the next
   `reads` status reads say the controller is busy; a write to port 0x60
   meanwhile is a test error.  Time passes with each status read (as a waiting
   program counts it): sim_kbd_answer_delay makes each answer wait that many
   further reads, one after the other, behind the bytes the keyboard holds;
   0 (power-on) answers at once.  sim_kbd_type types bytes: one every
   `reads_apart` status reads goes into the keyboard, which sends each 300
   reads after the one before it went out (DOSBox's 0.3 ms); sim_kbd_held
   counts what it and the typist still hold.  With
   sim_kbd_drops_held_bytes(1) a byte written to port 0x60 throws away
   everything the keyboard still holds, as DOSBox's and DOSBox-X's do; bytes
   already handed to the controller stay. */
void    sim_kbd_answers(const uint8_t *answers, size_t count);
void    sim_kbd_identity(const uint8_t *bytes, size_t count);
uint8_t sim_kbd_leds(void);
uint8_t sim_kbd_typematic(void);
size_t  sim_kbd_commands(void);
void    sim_kbc_busy(size_t reads);
void    sim_kbd_answer_delay(size_t reads);
void    sim_kbd_type(const uint8_t *raw, size_t count, size_t reads_apart);
size_t  sim_kbd_held(void);
void    sim_kbd_drops_held_bytes(int drops);

/* Vector 9 as the BIOS left it; the BIOS's handler only counts, acknowledges and
   ends the interrupt, and logs (first 65536 calls) what it found on entry: the
   byte at port 0x60, whether IRQ 1 was still waiting for its end-of-interrupt,
   and the interrupt flag. */
typedef struct {
    uint8_t data;
    uint8_t in_service;
    uint8_t irq_enabled;
} sim_bios_irq;
vxplat_far_addr         sim_bios_irq1_vector(void);
size_t              sim_bios_irq_count(void);
const sim_bios_irq *sim_bios_irq_log(void);
size_t              sim_irq1_vector_writes(void);

/* BIOS keyboard service: key values for functions 0x10/0x11 (and 0x00/0x01),
   status for 0x02 (and 0x12).  A read with no key scripted is a test error. */
void   sim_bios_push_key(uint16_t value);
void   sim_bios_set_shift(uint8_t status);
size_t sim_bios_calls(uint8_t function);

/* Console keys for getch and the key test.  A 0x03 is Ctrl-C: seen by the key
   test or read by getch, it is removed and raises SIGINT.  getch with no key
   scripted is a test error: it reports on standard error and aborts.  The
   key test answers 1 for a waiting key, as the DOS console's does. */
void   sim_console_push_key(uint8_t key);
size_t sim_console_keys_left(void);

/* Screen model, 80 x 25, columns and rows counted from 1.  console_write
   runs on into the next row after column 80, "\n" goes to column 1 of the
   next row, "\r" to column 1; past row 25 the screen scrolls up, the new row
   blank in the current attribute.  console_goto pulls positions onto the
   screen.  Off the screen, char and attribute read as 0. */
uint8_t sim_screen_char(uint8_t col, uint8_t row);
uint8_t sim_screen_attr(uint8_t col, uint8_t row);
uint8_t sim_cursor_col(void);
uint8_t sim_cursor_row(void);
uint8_t sim_cursor_shape_now(void);
uint8_t sim_text_attr_now(void);
void    sim_set_text_attr(uint8_t attr);

/* The code page vxplat_codepage reports (437 at power-on).  The host's files, environment
   and the directory of the running executable stand in for DOS's. */
void sim_set_codepage(uint16_t codepage);

/* Clock ticks returned by console_ticks; each call returns the count, then
   adds the step (default 0).  vxplat_ticks reads the same count without a step. */
void sim_set_ticks(uint32_t ticks, uint32_t step_per_call);
/* One timer tick: the count goes up by one and the function given to vxplat_timer_tick_set
   runs, with interrupts off. */
void sim_timer_tick(void);
/* The timer also ticks (sim_timer_tick) once every `reads` status reads of
   port 0x64, as it runs while a program waits (55000: a read a microsecond); 0 (power-on):
   only sim_set_ticks moves it. */
void sim_ticks_every_reads(size_t reads);

/* Replay feeding, for the test program's pacing hook: each sim_idle call raises
   the next byte; once the bytes are used up, the first idle call answers 0 and
   every later one answers 1.  Without a feed it answers 0.  The bytes are not
   copied: keep them alive. */
void    sim_idle_feed(const uint8_t *raw, size_t count);
int16_t sim_idle(void);

/* Exit-time table (capacity 32 unless lowered; sim_reset restores 32).  The
   first successful registration also hooks the process's own exit, which
   runs the table last-registered first; sim_run_exit_functions does the
   same now.  Each function leaves the table before it runs. */
void   sim_set_exit_capacity(size_t capacity);
size_t sim_exit_count(void);
void   sim_run_exit_functions(void);

/* Termination table (vxplat_at_termination, 4 places, empty at power-on): the program's
   last steps on every way out; sim_run_termination_functions runs them as an end by the
   system would, last-registered first, each leaving the table before it runs. */
size_t sim_termination_count(void);
void   sim_run_termination_functions(void);

/* The escape: how many times vxplat_escape was called since power-on (the program
   goes on running). */
size_t sim_escape_count(void);

#ifdef __cplusplus
}
#endif

#endif
