/* vexel: keyboard library for DOS real mode -- the public interface. */
#ifndef VEXEL_H
#define VEXEL_H

#include <stdint.h>

#include "vexel_keys.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Bits of vexel_shift_flags.  Bits 12-15 carry no meaning: a display masks the word with
   VEXEL_SHIFT_MASK. */
#define VEXEL_LSHIFT      0x0001
#define VEXEL_RSHIFT      0x0002
#define VEXEL_LCTRL       0x0004
#define VEXEL_RCTRL       0x0008
#define VEXEL_LALT        0x0010
#define VEXEL_RALT        0x0020 /* AltGr */
#define VEXEL_CAPSLOCK    0x0040
#define VEXEL_NUMLOCK     0x0080
#define VEXEL_SCROLLLOCK  0x0100
#define VEXEL_INSERT      0x0200
#define VEXEL_PAUSE       0x0400 /* latch: set by Pause, cleared by the application */
#define VEXEL_BREAK       0x0800 /* latch: set by Ctrl-Break, cleared by the application */
#define VEXEL_SHIFT_MASK  0x0FFF /* every bit above */

/* Bit 15 of a press action: the press is never queued. */
#define VEXEL_NOQUEUE     0x8000

/* Bits of vexel_options. */
#define VEXEL_OPT_NO_ATEXIT       0x0001 /* caller: do not remove the handler at exit by itself */
#define VEXEL_OPT_BIOS_LOCKS      0x0004 /* caller: start with the BIOS's lock and Insert states */
#define VEXEL_OPT_LEDS            0x0008 /* caller: the lock lights follow the shift-state word */
#define VEXEL_OPT_CHAIN           0x0010 /* caller: every byte goes on to the previous handler too */
#define VEXEL_OPT_NO_ESCAPE       0x0020 /* caller: Ctrl-Alt-Del three times does not end the program */
#define VEXEL_OPT_BIOS_CODES      0x0040 /* caller: the readers give the BIOS's own key values */
#define VEXEL_OPT_ATEXIT_DONE     0x0100 /* library: this install registered the exit-time removal */
#define VEXEL_OPT_PREPARE_FAILED  0x0200 /* library: preparation failed (never, in practice) */

/* Fixed sizes of the key tables, the logs and the queue. */
#define VEXEL_KEYS            128  /* key numbers 0..127 */
#define VEXEL_FIRST_EVENT_KEY 0x78 /* 0x78..0x7F are never marked held */
#define VEXEL_RAW_LOG_SIZE    1024
#define VEXEL_UNEXPECTED_MAX  1024
#define VEXEL_QUEUE_SLOTS     32   /* holds at most 31 entries */

/* Library state that applications read directly (the keyboard handler changes it at any time;
   each is read a byte or a 16-bit word at a time, so no lock is needed to read it). */
extern volatile uint8_t  vexel_key_down[VEXEL_KEYS]; /* by key number: 1 while the key is held,
                                                       else 0; never 1 for the event keys */
extern volatile int16_t  vexel_keys_pressed; /* how many entries of vexel_key_down are 1 */
extern volatile uint16_t vexel_shift_flags;  /* shift-state word, VEXEL_LSHIFT ... VEXEL_BREAK;
                                                an application may clear the two latches */
extern volatile uint16_t vexel_installed;    /* 1 while the handler owns vector 9, else 0 */
extern uint16_t vexel_options;               /* options of the last vexel_install, plus
                                                VEXEL_OPT_ATEXIT_DONE and _PREPARE_FAILED */

/* Key tables: builds them on the first call, returns at once later.  vexel_install calls it. */
void vexel_build_tables(void);

/* Decoder: takes one raw byte from the keyboard controller and updates the key state, the
   queue and the logs.  Called by the handler; never waits. */
void vexel_decode(uint8_t raw);

/* Key queue.  None of these waits. */
int16_t  vexel_kbhit(void);   /* installed: 1 when an entry waits, else 0; not installed:
                                 the console key test (non-zero when a key waits) */
uint16_t vexel_dequeue(void); /* takes the oldest queue entry out; 0 when none or not installed */
void     vexel_reset(void);   /* empties the queue and forgets every held key and shift bit */

/* Diagnostic dumps, to standard output, without line end or flush.  None of these waits. */
void    vexel_dump_raw(void);        /* installed: prints the raw bytes logged since the last
                                        dump and empties the log; not installed: does nothing */
int16_t vexel_has_unexpected(void);  /* 1 when the unexpected-code log holds entries, else 0 */
void    vexel_dump_unexpected(void); /* prints the unexpected codes and empties the log,
                                        installed or not */

/* Waiting for a key that never comes: while the handler is installed (without
   VEXEL_OPT_CHAIN) the BIOS's key buffer stays empty, so vexel_bioskey(0x00) and
   vexel_bioskey(0x10), the runtime's console_getch and a DOS console read (INT 21h
   functions 01h, 07h, 08h, 0Ah, a read of standard input from the console) wait for
   ever.  Read keys with vexel_getkey, vexel_getch or vexel_bios_getch instead.

   The escape: while the handler is installed, Ctrl+Alt+Delete pressed three times
   within three seconds (three fresh presses of either Delete key, keypad Del or gray
   Delete, each with a Ctrl and an Alt key held; the keyboard's repeats do not count)
   ends the program whatever it is doing: the first two presses are ordinary keys,
   decoded and queued as always; at the third, as soon as DOS may be called (the next
   timer tick in the program's own code, or its next DOS or BIOS call; a program
   waiting in the BIOS or DOS for a key is given Enter to get out), vector 9 and every
   vector the runtime took are given back, "vexel: Ctrl-Alt-Del pressed three times:
   program ended" goes to standard error and the program ends with exit status 254.
   Neither the exit-time functions nor a flush of standard output run (the program may
   have been stopped anywhere).  VEXEL_OPT_NO_ESCAPE turns it off.  With
   VEXEL_OPT_CHAIN the BIOS sees each Ctrl-Alt-Delete itself, and what it does then is
   its own business: a PC's BIOS restarts the machine at the first one.

   Other ways out give the keyboard back too: exit() and a return from main (vector 9 is
   put back as the last step even without an exit-time removal), exit() called from the
   key hook (the program leaves the interrupt and ends with that status at the next safe
   moment), a divide error or invalid instruction anywhere, the key hook included
   ("vexel: divide error at SSSS:OOOO" or "vexel: invalid instruction at SSSS:OOOO" on
   standard error, status 255), and an end by DOS (a critical error's abort).

   Handler installation. */
/* Removal at exit happens only if VEXEL_OPT_ATEXIT_DONE is set in vexel_options: with
   VEXEL_OPT_NO_ATEXIT, or when the table of exit-time functions is full (the install still
   succeeds), the caller should call vexel_remove on every way out; if it does not, the handler
   stays in place through the exit-time functions and the runtime's last step before DOS ends
   the program gives vector 9 back. */
int16_t vexel_install(int16_t options); /* takes over vector 9 (once; later calls while installed
                                           only record the options): 1 when the handler is in
                                           place, 0 if it could not be hooked.  Unless
                                           VEXEL_OPT_NO_ATEXIT, vexel_remove runs at exit */
void    vexel_remove(void);             /* gives vector 9 back and clears the key state; does
                                           nothing when not installed */

/* Calls of vexel_install go through this, so that a program links only the code of the
   options its call can give: a constant options word without VEXEL_OPT_LEDS,
   VEXEL_OPT_CHAIN and VEXEL_OPT_BIOS_CODES links none of the options' code (about 2 KB, the
   BIOS codes' table the most), one without VEXEL_OPT_BIOS_CODES not that option's table
   and readers.  An options word known only when the program runs links them all and
   honours every bit, as do (vexel_install)(options) and a pointer to vexel_install.  A key
   hook (vexel_set_key_hook) links the options' entries whatever the install call. */
int16_t vexel_install_plain(int16_t options);
int16_t vexel_install_options(int16_t options);
int16_t vexel_install_bios_codes(int16_t options);
static inline int16_t vexel_install_linking(int16_t options)
{
    if (options & VEXEL_OPT_BIOS_CODES)
        return vexel_install_bios_codes(options);
    if (options & (VEXEL_OPT_LEDS | VEXEL_OPT_CHAIN))
        return vexel_install_options(options);
    return vexel_install_plain(options);
}
#define vexel_install(options) vexel_install_linking(options)

/* VEXEL_OPT_LEDS: the keyboard's Caps, Num and Scroll Lock lights are set to
   the shift-state word at installation and after every fresh press that
   toggles a lock, and set back to the BIOS's own lock state by vexel_remove.
   The interrupt never waits for the keyboard's answer: an update is the
   set-lights command (0xED, then the light byte) sent one byte at a time,
   each acknowledged (0xFA) in an interrupt of its own, and every byte that
   comes meanwhile is decoded as the key it is.  0xFE (resend) sends the byte
   again, once.  With no answer within one to two timer ticks (55-110 ms,
   checked on each tick and as bytes come in), the whole command goes once
   more, and then the lights are given up for that toggle; the keyboard's
   keys are decoded all the same and the next toggle tries again.  A lock
   toggled while an update is under way is shown after it ends.  The
   acknowledges of these updates, late ones too, go into the raw code log but
   are not unexpected codes; any other 0xFA still is.  A lock key's update is sent by the timer once a
   whole tick has passed with no keyboard byte, so the lights follow a burst
   of typing one to two ticks after its last key (DOSBox's and DOSBox-X's
   keyboards drop what they hold when a byte is written; this loses no key
   to them); before each byte it sends it also waits for a quiet line, some
   0.6 ms.  vexel_remove waits for the update with interrupts on, some
   50 ms at most for a keyboard that does not answer.  No effect with
   VEXEL_OPT_CHAIN, where the previous handler (the BIOS) keeps the lights
   itself.

   VEXEL_OPT_CHAIN: each byte is decoded as usual, then the interrupt goes on
   to the handler that vector 9 held before (with every register, the flags
   and the stack as the interrupt found them), which reads the byte again,
   acknowledges it and ends the interrupt.  So the BIOS keeps working too:
   its key buffer and shift status, Ctrl-C and Ctrl-Break for DOS, the
   restart on Ctrl-Alt-Del, resident programs' hot keys.  The BIOS buffer
   then fills with the same keys as the queue: a program that reads only the
   queue should empty it now and then (while installed, vexel_bioskey(0x11)
   tells whether a key waits there and vexel_bioskey(0x10) takes it out;
   vexel_bios_kbhit and vexel_bios_getch read the queue instead), or the BIOS
   beeps and drops keys once its 15 places are full, and what is left in it
   at exit reaches the DOS prompt.  The console fallback of vexel_kbhit and
   vexel_getch is not used while the handler is installed.
   While chaining, a Ctrl-C (which the BIOS puts into its buffer) and a
   Ctrl-Break (INT 1Bh) reach the program's SIGINT handler within a timer
   tick, without waiting for another key or a DOS call.

   VEXEL_OPT_BIOS_CODES: the readers (vexel_getkey's low word, vexel_getch,
   vexel_bios_getch, vexel_entry_char, vexel_entry_scan) give what the IBM AT
   enhanced BIOS's INT 16h function 10h gives for the same key and state, in
   place of vexel's own values (docs/formats.md): control codes with Ctrl (Ctrl+A
   1E01, Ctrl+2 0300), Alt codes (Alt+A 1E00, Alt+1 7800, Alt+Tab A500,
   Alt+Enter 1C00), the function keys in every state (F1 3B00, Shift 5400,
   Ctrl 5E00, Alt 6800; F11 8500, 8700, 8900, 8B00), the gray keys with E0
   (Home 47E0, Ctrl 77E0, Alt 9700), keypad Enter E00D and / E02F, the
   keypad's cursor values unless Num Lock or Shift (one of them, not both)
   makes them digits (keypad 7 4700, with Num Lock 4737; keypad . 532E),
   Caps Lock on letters only, Shift+Tab 0F00, Ctrl+Print Screen 7200, the
   102nd key 565C.  Digits typed on the keypad with Alt held make one
   character, given when Alt is released (Alt, 6, 5: 0041), none for 0 or
   above 255; another key pressed with Alt held forgets the number.
   Where the BIOS gives no key (Ctrl+1, Print Screen alone, an Alt+keypad
   digit), the entry is used up and gives nothing: vexel_getkey goes on to
   the next entry and returns 0 when none gives a key, vexel_getch and
   vexel_bios_getch return -1 likewise, and vexel_entry_char and
   vexel_entry_scan (which see one entry alone, so also for every Alt+keypad
   digit and Alt's release) return 0.  vexel_kbhit and vexel_bios_kbhit
   still count entries: they may say a key waits where the readers then
   find none.  vexel_getkey's high word is the entry the value came from;
   for an Alt+keypad character that is Alt's release (key VEXEL_KEY_LALT
   or VEXEL_KEY_RALT), an entry only this option queues.  The getch-style
   readers give 0 and then the scan code for a character byte of 0x00 or
   0xE0, as vexel_bios_getch does from the BIOS itself.  The shift-state
   word is the same as without the option: keypad 0 as Insert gives 5200
   without toggling VEXEL_INSERT, which only the gray Insert does.  The
   interrupt goes through the longer entry of the other options (the
   decoding is the same; Alt's release is also queued).
   These options are fixed when vector 9 is hooked; a vexel_install while
   installed does not change them. */

/* Key hook: called by the keyboard interrupt after each decoded key, once its
   state update is done: the key number and one of these events.  A press is
   a fresh press (event keys 0x78-0x7F are always fresh), a repeat is the
   keyboard's auto-repeat of a held key (none while vexel_set_typematic(0, 0)
   has repeating off), a release is the release of a held key (releases of
   keys not held change nothing and are not reported).
   The function runs inside the interrupt, with interrupts off, on the
   handler's own stack with at least VEXEL_HOOK_STACK bytes free for it, its
   calls and locals.  It may read the library's state (vexel_key_down,
   vexel_shift_flags) and read and write its own variables, and must return
   soon (well under a millisecond: the next key byte waits).  It must not
   call DOS, the BIOS or the C library (no printf), nor any vexel function,
   nor enable interrupts; exit() is the one exception: it leaves the interrupt
   and ends the program with its status at the next safe moment, as a divide
   error or an invalid instruction in the hook ends it with status 255.  The
   interrupted code's FS and GS are still loaded: compiled code, and the
   runtime's far accesses, leave them as they are; a hook's own assembly must
   too. */
#define VEXEL_HOOK_RELEASED 0
#define VEXEL_HOOK_PRESSED  1
#define VEXEL_HOOK_REPEATED 2
#define VEXEL_HOOK_STACK   128
typedef void (*vexel_key_hook)(uint8_t key, uint8_t event);

/* Sets the hook (0 removes it), installed or not.  1 when it will be called
   from now on; 0 when the handler is installed without it and vector 9 has
   been taken over by another program since, so that it cannot be put in:
   it is then called from the next installation on. */
int16_t vexel_set_key_hook(vexel_key_hook hook);

/* The keyboard's typematic rate and identification, installed only (0 when
   not).  Each sends the keyboard a command through the interrupt, which
   carries it on without waiting, as with VEXEL_OPT_LEDS (each byte
   acknowledged with 0xFA, 0xFE answered by sending it again once, no answer
   within one to two timer ticks: the command once more, then given up); the
   call itself waits for the end with interrupts on, some 0.5 s at most, and
   keys typed meanwhile are queued as usual.  From the first of these calls
   on, the interrupt takes the longer entry of the install options (as with a
   key hook); 0 when vector 9 has been taken over since, so that it cannot.

   vexel_set_typematic: the delay before a held key repeats and the time
   between its repeats, each rounded to the nearest the keyboard has (delay
   250, 500, 750 or 1000 ms; repeats 33.4 ms, 30 a second, to 500 ms, 2 a
   second, in 32 steps), sent as the typematic command 0xF3 and its rate
   byte.  1 when the keyboard acknowledged both bytes, else 0.  (0, 0) turns
   repeating off: the keyboard gets its longest delay and slowest rate, and
   vexel neither queues a held key's repeats nor tells the key hook of them
   (they still go into the raw code log, and with VEXEL_OPT_CHAIN on to the
   BIOS), whatever the keyboard answered; any other call turns it back on.  vexel_remove gives the keyboard the BIOS's
   start-up rate back (500 ms, 10.9 a second: the keyboard cannot be asked the
   rate it had) and turns repeating back on; it sends nothing when
   vexel_set_typematic was never called.

   vexel_keyboard_id: the identification the keyboard sends after the command
   0xF2, first byte high: 0xAB83 for an enhanced (101/102-key) keyboard, 0 for
   one that answers only 0xFA (an AT keyboard) or nothing at all. */
int16_t  vexel_set_typematic(uint16_t delay_ms, uint16_t repeat_ms);
uint16_t vexel_keyboard_id(void);

/* Queue-based reading.  Installed, these never wait; while the handler is not installed,
   vexel_getkey and vexel_getch wait for a key from the console.  On DOS, conio.h's getch and
   kbhit read the queue too while the handler owns vector 9 (through vexel_getkey, with the
   BIOS's characters for Ctrl and Alt: Ctrl-C is 3). */
uint32_t vexel_getkey(void);  /* key code (take it apart with VEXEL_CODE_...); installed: 0 for
                                 an empty queue; not installed: the console's key */
int16_t  vexel_getch(void);   /* getch-style: a character, or 0 and then the scan code on the
                                 next call; installed: -1 for an empty queue */
int16_t  vexel_entry_char(uint16_t entry); /* character of a queue entry, 0 for none */
int16_t  vexel_entry_scan(uint16_t entry); /* BIOS-compatible scan code of a queue entry */

/* BIOS reading.  vexel_bioskey is a plain pass-through to the BIOS keyboard service,
   installed or not; vexel_bios_kbhit and vexel_bios_getch go through the BIOS while the
   handler is not installed and through the queue (never waiting) while it is. */
uint16_t vexel_bioskey(uint16_t command); /* the BIOS keyboard service's result for the function
                                             in the low byte; functions 0x00 and 0x10 wait for a
                                             key in the BIOS's buffer, which stays empty while the
                                             handler is installed without VEXEL_OPT_CHAIN: such a
                                             call waits for ever (only the escape ends it) */
int16_t  vexel_bios_kbhit(void); /* 1 when a key waits, else 0; never waits, removes nothing */
int16_t  vexel_bios_getch(void); /* getch-style like vexel_getch; not installed: waits in the
                                    BIOS for a key unless a scan code is owed */

/* Keyboard layouts (docs/layouts.md).  Only the characters the readers give change: scan
   codes, key numbers, vexel_key_down, vexel_shift_flags and the queue stay as they are.
   vexel_set_layout takes an xkb layout name with an optional variant ("de", "fr", "ch(fr)"):
   "us" is the built-in tables, the default; any other is read from its file NAME.KBL ("ch(fr)"
   gives CH_FR.KBL) in the program's own directory, else in the directories listed in the
   environment variable VEXEL_LAYOUTS (separated by ';'), in the code page in force.  1 when
   the layout is in force; 0 when it is unknown or its file is unreadable, the previous one
   kept.  vexel_set_layout_data does the same from a layout linked in (vexel_layout_de and so
   on, from libvexellayouts.a), with no file.
   Under a layout, right Alt (or Ctrl with left Alt) is AltGr; Caps Lock does what the layout
   says for each key.  A dead key gives nothing by itself: the next key gives the composed
   character, Space the accent, any other key the accent and then its own key code (two reads).
   vexel_kbhit says 1 only when a read will give a key, so a dead key alone does not count;
   vexel_reset forgets a dead key waiting, as it forgets the queue.
   vexel_entry_char gives an entry's character under the layout, 0 for a dead key.
   vexel_set_codepage chooses the code page the characters are given in (437, 850, 852, 857 or
   866; 0: the one DOS reports, INT 21h function 6601h, 437 when it does not say) and gives the
   layout in force again in it: 1 when done, 0 when the layout has none for that code page
   (nothing changes).  A character the code page lacks gives no character.
   While the handler is installed with VEXEL_OPT_BIOS_CODES the readers give the BIOS's own
   values, the US ones, whatever the layout; it applies again once the handler is installed
   without that option. */
int16_t vexel_set_layout(const char *name);
int16_t vexel_set_layout_data(const uint8_t *data);
int16_t vexel_set_codepage(uint16_t codepage);
/* The layouts that can be linked in, for vexel_set_layout_data (libvexellayouts.a). */
extern const uint8_t vexel_layout_us[], vexel_layout_gb[], vexel_layout_de[], vexel_layout_fr[],
    vexel_layout_it[], vexel_layout_es[], vexel_layout_pt[], vexel_layout_br[], vexel_layout_nl[],
    vexel_layout_be[], vexel_layout_ch_de[], vexel_layout_ch_fr[], vexel_layout_se[],
    vexel_layout_fi[], vexel_layout_no[], vexel_layout_dk[], vexel_layout_is[], vexel_layout_cz[],
    vexel_layout_sk[], vexel_layout_pl[], vexel_layout_hu[], vexel_layout_tr[], vexel_layout_ru[],
    vexel_layout_latam[];

#ifdef __cplusplus
}
#endif

#endif
