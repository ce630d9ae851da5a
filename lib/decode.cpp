/* Scan-code decoder: one keyboard byte into key state, queue and logs. */
#include "engine.h"

volatile uint8_t  vexel_key_down[VEXEL_KEYS];
volatile int16_t  vexel_keys_pressed;
volatile uint16_t vexel_shift_flags;

volatile uint8_t  vexel_prefix_count;
volatile uint8_t  vexel_raw_log[VEXEL_RAW_LOG_SIZE];
volatile uint16_t vexel_raw_log_pos;
volatile uint16_t vexel_unexpected_log[VEXEL_UNEXPECTED_MAX];
volatile uint16_t vexel_unexpected_count;

/* Unexpected-code classes, in the high byte of a log entry. */
#define UNEXPECTED_RANGE   0x0100 /* no key for the code, or a stray status byte */
#define UNEXPECTED_NO_E0   0x0200 /* prefixed code without a key of its own */
#define UNEXPECTED_IN_E1   0x0300 /* not the 1D that must follow 0xE1 */
#define UNEXPECTED_RELEASE 0x8000

/* A full log keeps its first entries and drops the rest. */
static inline void record(uint16_t value)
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

/* The key number of a code that follows a prefix. */
static inline uint8_t prefixed_key(uint8_t code, uint16_t release, uint8_t pending)
{
    uint8_t key = vexel_e0_key[code];

    pending = (uint8_t)(pending - 1);
    vexel_prefix_count = pending;
    if (key == code)
        record((uint16_t)(release | UNEXPECTED_NO_E0 | code));
    if (pending) {
        /* Still inside E1 1D 45: the 1D stands for the Pause key's Ctrl part. */
        if (code == 0x1D)
            return VEXEL_KEY_PAUSE_CTRL;
        record((uint16_t)(release | UNEXPECTED_IN_E1 | code));
    }
    return key;
}

void vexel_decode(uint8_t raw)
{
    uint16_t pos = vexel_raw_log_pos;
    vexel_raw_log[pos] = raw;
    vexel_raw_log_pos = (uint16_t)((pos + 1) & (VEXEL_RAW_LOG_SIZE - 1));

    if (raw >= 0xE0) {
        decode_control(raw);
        return;
    }

    uint8_t code = (uint8_t)(raw & 0x7F);
    uint16_t release = (uint16_t)((raw & 0x80) << 8);
    /* Set 1 has keys for 0x01-0x58 only; the rest is logged, then decoded all the same. */
    if ((uint8_t)(code - 1) >= 0x58)
        record((uint16_t)(release | UNEXPECTED_RANGE | code));

    uint8_t key = code;
    uint8_t pending = vexel_prefix_count;
    if (pending)
        key = prefixed_key(code, release, pending);

    if (release) {
        /* A key not held (lost press, after a reset, a fake shift) has nothing to undo. */
        if (vexel_key_down[key]) {
            vexel_key_down[key] = 0;
            vexel_keys_pressed = (int16_t)(vexel_keys_pressed - 1);
            vexel_shift_flags = (uint16_t)(vexel_shift_flags & vexel_release_mask[key]);
        }
        return;
    }

    uint16_t action = vexel_press_action[key];
    if (!vexel_key_down[key]) {
        /* Event keys are never marked held, so each of their presses acts afresh. */
        uint8_t holds = key < VEXEL_FIRST_EVENT_KEY;
        vexel_key_down[key] = holds;
        vexel_keys_pressed = (int16_t)(vexel_keys_pressed + holds);
        vexel_shift_flags = (uint16_t)(vexel_shift_flags ^ action);
    }
    /* Repeats of a held key are queued again; modifiers, locks and events never. */
    if (!(action & VEXEL_NOQUEUE))
        vexel_enqueue(key, (uint8_t)vexel_shift_flags);
}
