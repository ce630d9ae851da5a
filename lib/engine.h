/* Library-internal state and helpers shared by the engine's files. */
#ifndef VEXEL_ENGINE_H
#define VEXEL_ENGINE_H

#include <stdint.h>

#include "vexel.h"
#include "platform.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Key tables, indexed by key number (the E0 table by a 7-bit code). */
extern uint8_t  vexel_e0_key[VEXEL_KEYS];         /* key number of a code after 0xE0/0xE1 */
extern uint16_t vexel_press_action[VEXEL_KEYS];   /* XORed into the shift word on a fresh press */
extern uint16_t vexel_release_mask[VEXEL_KEYS];   /* ANDed into the shift word on release */
extern uint8_t  vexel_scan_plain[VEXEL_KEYS];
extern uint8_t  vexel_scan_ctrl[VEXEL_KEYS];
extern uint8_t  vexel_scan_alt[VEXEL_KEYS];
extern const uint8_t vexel_chars[VEXEL_KEYS][2];  /* [key][0] unshifted, [key][1] shifted */
extern uint8_t  vexel_tables_built;

/* The escape (escape.cpp): the decoder calls vexel_escape_press for each press
   whose code is VEXEL_ESCAPE_CODE (keypad Del, and gray Delete after its E0),
   before decoding it; a fresh press of either Delete key with a Ctrl and an Alt
   held counts, and the third within VEXEL_ESCAPE_TICKS ends the program through
   vxplat_escape. */
#define VEXEL_ESCAPE_CODE  0x53
#define VEXEL_ESCAPE_TICKS 55 /* three seconds of timer ticks, at about 18.2 a second */
void vexel_escape_press(void);
void vexel_escape_forget(void); /* no presses counted: at installation */

/* Key numbers the decoder gives by rule rather than by table. */
#define VEXEL_KEY_PAUSE_CTRL 0x7D /* the 1D inside E1 1D 45 */

/* Decoder state and the two diagnostic logs. */
extern volatile uint8_t  vexel_prefix_count; /* codes still owed to a prefix: 0, 1 or 2 */
extern volatile uint8_t  vexel_raw_log[VEXEL_RAW_LOG_SIZE];
extern volatile uint16_t vexel_raw_log_pos;
extern volatile uint16_t vexel_unexpected_log[VEXEL_UNEXPECTED_MAX];
extern volatile uint16_t vexel_unexpected_count;

/* Key queue: a slot holds the key number in its low byte, the shift byte in its high byte. */
extern volatile uint16_t vexel_queue[VEXEL_QUEUE_SLOTS];
extern volatile uint8_t  vexel_queue_read_pos;
extern volatile uint8_t  vexel_queue_write_pos;

/* Dumps, readers and installation. */
extern uint16_t vexel_dump_prefix_count;  /* prefix marks still to print */
extern uint16_t vexel_pending_scan;       /* owed by vexel_getch */
extern uint16_t vexel_bios_pending_scan;  /* owed by vexel_bios_getch */
extern uint8_t  vexel_exit_registered;    /* vexel_remove is an exit-time function */
extern rt_far_addr vexel_saved_vector9;
extern uint8_t  vexel_options_entry_hooked; /* vector 9 holds the options or chain entry */

/* Install options in force since vector 9 was last hooked, and the key hook. */
extern uint8_t vexel_chaining;         /* bytes go on to the saved previous vector */
extern uint8_t vexel_leds_enabled;     /* the lock lights follow the shift-state word */
extern volatile vexel_key_hook vexel_hook_fn;

/* VEXEL_OPT_BIOS_CODES (bios_codes.cpp): the readers go through these while vexel_bios_codes
   is set, which only the install does, with the option.  So a program whose calls cannot give
   the option links no table: the install calls the selection through a weak reference, which
   vexel.h's vexel_install resolves where a call can give it. */
struct vexel_bios_readers {
    uint32_t (*getkey)(uint16_t entry);      /* key code from this entry on; 0: the queue ran out */
    int16_t  (*getch)(uint16_t entry);       /* vexel_getch's result from this entry on */
    uint16_t (*value)(uint16_t entry);       /* one entry's BIOS value alone, 0 for none */
};
extern const struct vexel_bios_readers *vexel_bios_codes;
void vexel_bios_codes_select(uint8_t on) __attribute__((weak));

/* Keyboard commands (kbd_command.cpp): each byte of a command is written to the
   keyboard and answered with 0xFA (0xFE: write it again), then the answer bytes
   asked for are taken as the command's data.  The keyboard interrupt carries a
   command on, one answer at a time, and never waits for one: bytes that come
   meanwhile are keys.  A command with no answer by its deadline (checked as
   bytes come, by vexel_kbd_poll and on the lights' timer tick) starts once
   more from its first byte, then is given up; answers still owed then are
   taken as late ones, never as keys or unexpected codes.  Commands wait
   their turn in a small queue, each queued once; the caller owns the record.
   Every function here runs with interrupts off. */
#define VEXEL_KBD_BYTES_MAX   2
#define VEXEL_KBD_ANSWERS_MAX 2
#define VEXEL_KBD_QUEUE       4    /* a power of two */
#define VEXEL_KBD_NOT_QUEUED  0xFF
typedef struct vexel_kbd_command vexel_kbd_command;
struct vexel_kbd_command {
    uint8_t bytes[VEXEL_KBD_BYTES_MAX];     /* each read as it goes out, so one not yet out may change */
    uint8_t byte_count;
    uint8_t answer_count;                   /* answer bytes to take after the last 0xFA */
    uint8_t answer[VEXEL_KBD_ANSWERS_MAX];
    uint8_t answered;                       /* answer bytes that came before the deadline */
    void (*done)(vexel_kbd_command *cmd, uint8_t ok); /* ok: every byte acknowledged; may queue again */
};
extern volatile uint8_t vexel_kbd_busy;          /* a command queued or under way, or answers owed */
uint8_t vexel_kbd_send(vexel_kbd_command *cmd);  /* queue it, unless it is already; 0: queue full */
uint8_t vexel_kbd_sent(const vexel_kbd_command *cmd); /* its bytes acknowledged or awaiting an answer; VEXEL_KBD_NOT_QUEUED */
uint8_t vexel_kbd_take(uint8_t raw);             /* the interrupt, while busy: 1 if the byte was an answer */
void    vexel_kbd_poll(uint8_t expire);          /* a waiting program: deadlines (expire: the wait
                                                    under way ends now), a byte held back */
void    vexel_kbd_reset(void);                   /* every command and owed answer forgotten */

/* Lock lights (leds.cpp): what they ask of the command machine. */
#define VEXEL_LOCKS (VEXEL_CAPSLOCK | VEXEL_NUMLOCK | VEXEL_SCROLLLOCK)
extern volatile uint8_t vexel_leds_shown;    /* light byte the keyboard took last; 0xFF not known */
extern volatile uint8_t vexel_leds_restoring;
extern volatile uint8_t vexel_leds_due;      /* a lock toggled: the timer sends an update once the keyboard is quiet */
uint8_t vexel_leds_wanted(void);             /* light byte: Scroll bit 0, Num bit 1, Caps bit 2 */
void    vexel_leds_follow(void);             /* an update to the wanted lights, or the one under way changed */
void    vexel_leds_tick(void);               /* each timer tick while installed with the lights */
void    vexel_leds_restore(uint8_t lights);  /* at removal: set lights, waiting a bounded time */

/* The decoder, and the key hook told what it did (key_hook.cpp). */
void vexel_decode_reporting(uint8_t raw);
extern void (*vexel_options_decode)(uint8_t raw); /* the options entry's decoding step */

/* The key number the decoder will give a code (bit 7 clear), by its rules: a
   code after 0xE0, or the 1D of E1 1D 45, through the prefix translation. */
static inline uint8_t vexel_key_of(uint8_t code)
{
    uint8_t pending = vexel_prefix_count;
    if (!pending)
        return code;
    if (pending == 2 && code == 0x1D)
        return VEXEL_KEY_PAUSE_CTRL;
    return vexel_e0_key[code];
}

/* The options entry in vector 9 from now on, unless vector 9 is no longer the
   plain entry (another program took it over): then 0.  Interrupts off. */
uint8_t vexel_options_entry_take(void);

/* Waiting from the program, interrupts on, for a command to leave the queue
   (kbd_wait.cpp): the machine's deadlines, or status reads where the timer
   does not tick.  0: it is still queued after a bounded wait. */
uint8_t vexel_kbd_wait(const vexel_kbd_command *cmd);

/* Typematic rate (typematic.cpp): the rate byte for a delay and a repeat
   period, each the nearest the keyboard has; and, linked only with
   vexel_set_typematic, what vexel_remove undoes. */
uint8_t vexel_typematic_byte(uint16_t delay_ms, uint16_t repeat_ms);
void vexel_typematic_restore(void) __attribute__((weak));

/* The raw code log's append, as the decoder does it for every byte; inline so
   that the keyboard interrupt's body makes no calls. */
__attribute__((always_inline)) static inline void vexel_log_raw(uint8_t raw)
{
    uint16_t pos = vexel_raw_log_pos;
    vexel_raw_log[pos] = raw;
    vexel_raw_log_pos = (uint16_t)((pos + 1) & (VEXEL_RAW_LOG_SIZE - 1));
}

/* The PC/XT wants the acknowledge pulse on bit 7 of the system control port; AT
   controllers ignore it.  Inline in the keyboard interrupt's bodies. */
__attribute__((always_inline)) static inline void vexel_kbd_acknowledge(void)
{
    uint8_t control = vxplat_port_in(VXPLAT_PORT_SYSCTL);
    vxplat_port_out(VXPLAT_PORT_SYSCTL, (uint8_t)(control | 0x80));
    vxplat_port_out(VXPLAT_PORT_SYSCTL, control);
}

/* getch-style reading: c if non-zero, else 0 with scan stored in *owed; and the owed scan
   code handed out (0 when nothing is owed), *owed cleared. */
int16_t vexel_char_or_owe(uint8_t c, uint8_t scan, uint16_t *owed);
int16_t vexel_take_owed(uint16_t *owed);

/* The enqueue step, run by the decoder inside the interrupt.  A full queue
   gives up its oldest entry so that the newest one always gets in. */
static inline void vexel_enqueue(uint8_t key, uint8_t shift)
{
    uint8_t pos = vexel_queue_write_pos;
    vexel_queue[pos] = (uint16_t)(key | (shift << 8));
    pos = (uint8_t)((pos + 1) & (VEXEL_QUEUE_SLOTS - 1));
    vexel_queue_write_pos = pos;
    if (pos == vexel_queue_read_pos)
        vexel_queue_read_pos = (uint8_t)((pos + 1) & (VEXEL_QUEUE_SLOTS - 1));
}

/* Takes the oldest entry out of the queue, 0 when it is empty; the caller holds
   interrupts off.  Inline in the readers, which are polled in tight loops. */
static inline uint16_t vexel_queue_take(void)
{
    uint8_t pos = vexel_queue_read_pos;
    if (pos == vexel_queue_write_pos)
        return 0;
    uint16_t entry = vexel_queue[pos];
    vexel_queue_read_pos = (uint8_t)((pos + 1) & (VEXEL_QUEUE_SLOTS - 1));
    return entry;
}

/* The readers under a layout: set only by vexel_set_layout and vexel_set_layout_data, so a
   program that never chooses a layout links none of the layout code (layout_read.cpp). */
typedef struct {
    uint32_t (*getkey)(void);
    int16_t  (*getch)(void);
    int16_t  (*kbhit)(void);
    int16_t  (*entry_char)(uint16_t entry);
    void     (*forget)(void);  /* a dead key waiting and a key owed, gone with the queue */
} vexel_layout_readers;
extern const vexel_layout_readers *vexel_layout_hook; /* 0: the built-in tables */

/* 1 while the handler is installed and no layout is in force (or VEXEL_OPT_BIOS_CODES is, whose
   values are the BIOS's own whatever the layout): the readers' one test for their plain path.
   vexel_readers_update sets it after any of them changes. */
extern uint8_t vexel_readers_plain;
void vexel_readers_update(void);

/* Masks on a queue entry's shift byte that choose the tables. */
#define VEXEL_ENTRY_SHIFTED 0x4300 /* either Shift, or Caps Lock */
#define VEXEL_ENTRY_ALT     0x3000
#define VEXEL_ENTRY_CTRL    0x0C00

/* Caps Lock acts as Shift on every key; Ctrl and Alt leave the character alone. */
__attribute__((always_inline)) static inline uint8_t vexel_char_of(uint16_t entry)
{
    return vexel_chars[entry & 0x7F][(entry & VEXEL_ENTRY_SHIFTED) != 0];
}

/* Alt wins over Ctrl; Shift and the locks do not change the scan code. */
__attribute__((always_inline)) static inline uint8_t vexel_scan_of(uint16_t entry)
{
    uint8_t key = (uint8_t)(entry & 0x7F);
    if (entry & VEXEL_ENTRY_ALT)
        return vexel_scan_alt[key];
    if (entry & VEXEL_ENTRY_CTRL)
        return vexel_scan_ctrl[key];
    return vexel_scan_plain[key];
}

#ifdef __cplusplus
}
#endif

#endif
