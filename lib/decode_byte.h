/* The decoder's step for one keyboard byte, shared by vexel_decode and the keyboard interrupt. */
#ifndef VEXEL_DECODE_BYTE_H
#define VEXEL_DECODE_BYTE_H

#include "engine.h"

/* Unexpected-code classes, in the high byte of a log entry. */
#define UNEXPECTED_RANGE   0x0100 /* no key for the code, or a stray status byte */
#define UNEXPECTED_NO_E0   0x0200 /* prefixed code without a key of its own */
#define UNEXPECTED_IN_E1   0x0300 /* not the 1D that must follow 0xE1 */
#define UNEXPECTED_RELEASE 0x8000

/* A full log keeps its first entries and drops the rest.  Inlined at each of its
   few callers, so that the interrupt's body makes no calls. */
__attribute__((always_inline)) static inline void record(uint16_t value)
{
    uint16_t count = vexel_unexpected_count;
    if (count < VEXEL_UNEXPECTED_MAX) {
        vexel_unexpected_log[count] = value;
        vexel_unexpected_count = (uint16_t)(count + 1);
    }
}

/* 0xE0 and 0xE1 start a sequence, any other byte from 0xE2 up cancels one;
   only 0xFF is not worth logging. */
static inline void decode_control(uint8_t raw)
{
    vexel_prefix_count = raw == 0xE0 ? 1 : raw == 0xE1 ? 2 : 0;
    if (raw > 0xE1 && raw != 0xFF)
        record((uint16_t)(UNEXPECTED_RANGE | raw));
}

/* The key number of a code inside E1 1D 45, whose 1D stands for the Pause key's Ctrl part. */
__attribute__((noinline)) static uint8_t pause_sequence_key(uint8_t raw, uint8_t key)
{
    if ((raw & 0x7F) == 0x1D)
        return VEXEL_KEY_PAUSE_CTRL;
    record((uint16_t)(((raw & 0x80) << 8) | UNEXPECTED_IN_E1 | (raw & 0x7F)));
    return key;
}

/* The key number of a code (bit 7 clear) with its release bit apart, so that each
   of the two callers below gets a copy with the release bit a constant. */
__attribute__((always_inline)) static inline uint8_t key_number(uint8_t code, uint16_t release)
{
    /* Set 1 has keys for 0x01-0x58 only; the rest is logged, then decoded all the same. */
    if (__builtin_expect((uint8_t)(code - 1) >= 0x58, 0))
        record((uint16_t)(release | UNEXPECTED_RANGE | code));

    /* A code after a prefix: its key number through the E0 table, which gives a
       code without a key of its own back unchanged. */
    uint8_t pending = vexel_prefix_count;
    if (!pending)
        return code;
    vexel_prefix_count = (uint8_t)(pending - 1);
    uint8_t key = vexel_e0_key[code];
    if (__builtin_expect(key == code, 0))
        record((uint16_t)(release | UNEXPECTED_NO_E0 | code));
    if (pending != 1)
        key = pause_sequence_key((uint8_t)(release >> 8 | code), key);
    return key;
}

/* One byte; inline here and in the keyboard interrupt, which runs it without a call.
   Only the interrupt writes the decoder's state while it runs (interrupts are off),
   so each variable is read once and written once. */
static inline void vexel_decode_byte(uint8_t raw)
{
    vexel_log_raw(raw);

    if (raw >= 0xE0) {
        decode_control(raw);
        return;
    }

    uint16_t shift = vexel_shift_flags;
    if (raw & 0x80) {
        uint8_t key = key_number((uint8_t)(raw & 0x7F), UNEXPECTED_RELEASE);
        /* A key not held (lost press, after a reset, a fake shift) has nothing to undo. */
        if (vexel_key_down[key]) {
            vexel_key_down[key] = 0;
            vexel_keys_pressed = (int16_t)(vexel_keys_pressed - 1);
            vexel_shift_flags = (uint16_t)(shift & vexel_release_mask[key]);
        }
        return;
    }

    /* Keypad Del is 53, gray Delete E0 53: a compare and a branch for every other press. */
    if (__builtin_expect(raw == VEXEL_ESCAPE_CODE, 0))
        vxplat_call_keeping_registers(vexel_escape_press);
    uint8_t key = key_number(raw, 0);
    uint16_t action = vexel_press_action[key];
    if (!vexel_key_down[key]) {
        /* Event keys are never marked held, so each of their presses acts afresh. */
        uint8_t holds = key < VEXEL_FIRST_EVENT_KEY;
        vexel_key_down[key] = holds;
        vexel_keys_pressed = (int16_t)(vexel_keys_pressed + holds);
        shift = (uint16_t)(shift ^ action);
        vexel_shift_flags = shift;
    }
    /* Repeats of a held key are queued again; modifiers, locks and events never. */
    if (!(action & VEXEL_NOQUEUE))
        vexel_enqueue(key, (uint8_t)shift);
}

#endif
