/* The decoder's step for one keyboard byte, shared by vexel_decode and the keyboard interrupts. */
#ifndef VEXEL_DECODE_BYTE_H
#define VEXEL_DECODE_BYTE_H

#include "engine.h"

/* Unexpected-code classes, in the high byte of a log entry. */
#define UNEXPECTED_RANGE   0x0100 /* no key for the code, or a stray status byte */
#define UNEXPECTED_NO_E0   0x0200 /* prefixed code without a key of its own */
#define UNEXPECTED_IN_E1   0x0300 /* not the 1D that must follow 0xE1 */
#define UNEXPECTED_RELEASE 0x8000

/* What vexel_decode_common gives for a byte it leaves to vexel_decode_logged. */
#define VEXEL_DECODE_RARE 0xFFFF

/* The decoder's state as the interrupt sees it (engine.h's VEXEL_IN_IRQ). */
#define KEY_DOWN(key)  VEXEL_IN_IRQ(uint8_t, vexel_key_down[key])
#define KEYS_PRESSED   VEXEL_IN_IRQ(int16_t, vexel_keys_pressed)
#define SHIFT_FLAGS    VEXEL_IN_IRQ(uint16_t, vexel_shift_flags)
#define PREFIX_COUNT   VEXEL_IN_IRQ(uint8_t, vexel_prefix_count)

/* The release of a key; one not held (lost press, after a reset, a fake shift) has nothing to undo. */
__attribute__((always_inline)) static inline uint16_t vexel_release_key(uint8_t key)
{
    if (!KEY_DOWN(key))
        return VEXEL_DID_NOTHING;
    KEY_DOWN(key) = 0;
    KEYS_PRESSED = (int16_t)(KEYS_PRESSED - 1);
    SHIFT_FLAGS = (uint16_t)(SHIFT_FLAGS & vexel_release_mask[key]);
    return (uint16_t)(VEXEL_DID_RELEASE | key);
}

/* What a fresh press of a key with a mark (vexel_fresh_marks) in fresh_mask calls, with
   what the press did (VEXEL_DID_PRESS and the key): vexel_escape_press for the escape's
   keys, or with the lights their own, which calls it in turn; on the common path through
   vxplat_on_handler_stack. */
typedef uint16_t (*vexel_fresh_call)(uint16_t did);

/* A press: fresh, or the keyboard's repeat of a held key.  holds: the key is no event key
   (known so on the common path, where event keys are left to vexel_decode_logged).  irq:
   the keyboard interrupt's common path, whose calls go onto the handler's stack. */
__attribute__((always_inline)) static inline uint16_t vexel_press_key(uint8_t key, uint8_t holds,
                                                                      uint8_t irq,
                                                                      uint16_t fresh_mask,
                                                                      vexel_fresh_call fresh)
{
    uint16_t action = vexel_press_action[key];
    uint16_t shift = SHIFT_FLAGS;
    uint16_t did = (uint16_t)(VEXEL_DID_REPEAT | key);
    if (!KEY_DOWN(key)) {
        /* Event keys are never marked held, so each of their presses acts afresh. */
        KEY_DOWN(key) = holds;
        KEYS_PRESSED = (int16_t)(KEYS_PRESSED + holds);
        shift = (uint16_t)(shift ^ action);
        SHIFT_FLAGS = shift;
        did = (uint16_t)(VEXEL_DID_PRESS | key);
        /* The escape's keys, and the lights' locks: a test and a branch for other presses. */
        if (__builtin_expect(vexel_fresh_marks[key] & fresh_mask, 0)) {
            if (irq)
                vxplat_on_handler_stack(fresh, did);
            else
                fresh(did);
        }
    }
    /* Repeats of a held key are queued again; modifiers, locks and events never. */
    if (!(action & VEXEL_NOQUEUE))
        vexel_enqueue(key, (uint8_t)shift);
    return did;
}

/* The step for the bytes a keyboard sends all the time: a code of a key, alone or after 0xE0
   where it has a key of its own, and 0xE0 itself.  Every other byte (a code without a key,
   E1 and its sequence, a status byte, a press of an event key) is left to vexel_decode_logged,
   with only the raw log written.  Inline in the keyboard interrupt, which runs it on the
   interrupted program's stack without a call; only the interrupt writes the decoder's state
   while it runs (interrupts are off), so each variable is read once and written once.  A
   fresh press of a key with a mark in fresh_mask (a constant) calls fresh on the handler's
   stack before the key is queued. */
__attribute__((always_inline)) static inline uint16_t vexel_decode_common(uint8_t raw, uint16_t fresh_mask,
                                                                          vexel_fresh_call fresh)
{
    vexel_log_raw(raw);

    /* Set 1 has keys for 0x01-0x58 only; every byte from 0xE0 up is out of that range.
       After 0xE0 a code goes through the E0 table, which gives a code without a key of
       its own back unchanged. */
    if (!(raw & 0x80)) {
        if (__builtin_expect((uint8_t)(raw - 1) >= 0x58, 0))
            return VEXEL_DECODE_RARE;
        uint8_t key = raw;
        uint8_t pending = PREFIX_COUNT;
        if (pending) {
            key = vexel_e0_key[raw];
            if (__builtin_expect(pending != 1, 0) || __builtin_expect(key == raw, 0))
                return VEXEL_DECODE_RARE;
            if (__builtin_expect(key >= VEXEL_FIRST_EVENT_KEY, 0))
                return VEXEL_DECODE_RARE;
            PREFIX_COUNT = 0;
        }
        return vexel_press_key(key, 1, 1, fresh_mask, fresh);
    }
    if (raw == 0xE0) {
        PREFIX_COUNT = 1;
        return VEXEL_DID_NOTHING;
    }
    uint8_t code = (uint8_t)(raw & 0x7F);
    if (__builtin_expect((uint8_t)(code - 1) >= 0x58, 0))
        return VEXEL_DECODE_RARE;
    uint8_t key = code;
    uint8_t pending = PREFIX_COUNT;
    if (pending) {
        key = vexel_e0_key[code];
        if (pending != 1 || key == code)
            return VEXEL_DECODE_RARE;
        PREFIX_COUNT = 0;
    }
    return vexel_release_key(key);
}

#endif
