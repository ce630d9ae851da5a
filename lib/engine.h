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

/* What a fresh press calls besides (decode_byte.h), by key number: the escape's keys (keypad
   Del, gray Delete) and the locks.  The escape (escape.cpp): vexel_escape_press is told what
   the decoder did once the key is marked held; with a Ctrl and an Alt held the press counts,
   and the third within VEXEL_ESCAPE_TICKS ends the program through vxplat_escape. */
#define VEXEL_FRESH_ESCAPE 0x01
#define VEXEL_FRESH_LOCK   0x02
extern uint8_t vexel_fresh_marks[VEXEL_KEYS];
#define VEXEL_ESCAPE_TICKS 55 /* three seconds of timer ticks, at about 18.2 a second */
uint16_t vexel_escape_press(uint16_t did);
void vexel_escape_forget(void); /* no presses counted: at installation */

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
extern uint8_t  vexel_termination_registered; /* and runs on every other way out too */
extern vxplat_far_addr vexel_saved_irq1_vector;

/* Every variable of the library back to its start-up value, the key tables aside, with the
   handler removed: the logs, the owed scan codes, the exit and termination registrations,
   the options word, the saved vector, the options in force, the key hook, the keyboard
   commands and lights, the layout (back to "us") and its code page. */
void vexel_state_clear(void);

/* What a decoder step did, for the install options and the escape: the key number in the
   low byte and the event in the high byte, as the key hook is told them (VEXEL_HOOK_...);
   VEXEL_DID_NOTHING for a prefix, a status byte, the release of a key not held. */
#define VEXEL_DID_RELEASE (VEXEL_HOOK_RELEASED << 8)
#define VEXEL_DID_PRESS   (VEXEL_HOOK_PRESSED << 8)
#define VEXEL_DID_REPEAT  (VEXEL_HOOK_REPEATED << 8)
#define VEXEL_DID_NOTHING 0xFF00
#define VEXEL_DID_EVENT(did) ((uint8_t)((did) >> 8))

/* The decoder's step with every rule, for a byte already in the raw log (decode.cpp), and
   the whole step, the log's append first: what the byte did.  vexel_decode is the latter
   without its answer; the keyboard interrupts take the common bytes on a shorter way
   (decode_byte.h) and leave the others to vexel_decode_logged. */
uint16_t vexel_decode_logged(uint16_t raw);
uint16_t vexel_decode_step(uint8_t raw);

/* The install options' share of installing and removing (lib/options/), reached only
   through this pointer, which only the options' own calls set (vexel_install_options,
   vexel_install_bios_codes, vexel_set_key_hook): a program that makes none of them links
   no option code. */
struct vexel_options_part {
    vxplat_far_addr (*entry)(void); /* interrupts off, vexel_options and vexel_saved_irq1_vector
                                       set: prepares the options and gives the entry to hook */
    void (*remove)(void);           /* before vector 9 goes back */
};
extern const struct vexel_options_part *vexel_options_part;

/* VEXEL_OPT_BIOS_CODES (options/bios_codes.cpp): the readers go through these while
   vexel_bios_codes is set, which only an install with the option does. */
struct vexel_bios_readers {
    uint32_t (*getkey)(uint16_t entry);      /* key code from this entry on; 0: the queue ran out */
    int16_t  (*getch)(uint16_t entry);       /* vexel_getch's result from this entry on */
    uint16_t (*value)(uint16_t entry);       /* one entry's BIOS value alone, 0 for none */
};
extern const struct vexel_bios_readers *vexel_bios_codes;

/* How vexel_getkey reads (getkey.cpp): VEXEL_READING_QUEUE while installed without a
   layout and without VEXEL_OPT_BIOS_CODES, else something else (the console, a layout, the
   BIOS codes); set by vexel_readers_update with vexel_readers_plain. */
#define VEXEL_READING_QUEUE 1
#define VEXEL_READING_OTHER 0
extern uint8_t vexel_reading;

/* The keyboard interrupt's own view of state that programs read as volatile: while it runs
   nothing else does (interrupts are off), so plain loads and stores serve, and the compiler
   may fold a load, an operation and a store into one instruction. */
#define VEXEL_IN_IRQ(type, object) (*(type *)&(object))

/* The raw code log's append, as the decoder does it for every byte; inline so
   that the keyboard interrupt's body makes no calls. */
__attribute__((always_inline)) static inline void vexel_log_raw(uint8_t raw)
{
    uint16_t pos = VEXEL_IN_IRQ(uint16_t, vexel_raw_log_pos);
    VEXEL_IN_IRQ(uint16_t, vexel_raw_log_pos) = (uint16_t)((pos + 1) & (VEXEL_RAW_LOG_SIZE - 1));
    VEXEL_IN_IRQ(uint8_t, vexel_raw_log[pos]) = raw;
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
   gives up its oldest entry so that the newest one always gets in.  The entry's
   two bytes are stored apart: key number low, shift byte high. */
__attribute__((always_inline)) static inline void vexel_enqueue(uint8_t key, uint8_t shift)
{
    uint32_t pos = VEXEL_IN_IRQ(uint8_t, vexel_queue_write_pos);
    uint8_t *slot = (uint8_t *)&vexel_queue[pos];
    slot[0] = key;
    slot[1] = shift;
    pos = (pos + 1) & (VEXEL_QUEUE_SLOTS - 1);
    VEXEL_IN_IRQ(uint8_t, vexel_queue_write_pos) = (uint8_t)pos;
    if ((uint8_t)pos == VEXEL_IN_IRQ(uint8_t, vexel_queue_read_pos))
        VEXEL_IN_IRQ(uint8_t, vexel_queue_read_pos) = (uint8_t)((pos + 1) & (VEXEL_QUEUE_SLOTS - 1));
}

/* Takes the oldest entry out of the queue, 0 when it is empty; the caller holds
   interrupts off.  Inline in the readers, which are polled in tight loops. */
__attribute__((always_inline)) static inline uint16_t vexel_queue_take(void)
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

/* Masks on a queue entry's shift byte (the shift word's low byte, in the entry's high byte)
   that choose the tables. */
#define VEXEL_ENTRY_SHIFTED ((VEXEL_LSHIFT | VEXEL_RSHIFT | VEXEL_CAPSLOCK) << 8) /* or Caps Lock */
#define VEXEL_ENTRY_ALT     ((VEXEL_LALT | VEXEL_RALT) << 8)
#define VEXEL_ENTRY_CTRL    ((VEXEL_LCTRL | VEXEL_RCTRL) << 8)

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
