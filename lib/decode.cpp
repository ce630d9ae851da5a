/* Scan-code decoder: its state, every rule of a byte (vexel_decode_logged), and vexel_decode. */
#include "decode_byte.h"

volatile uint8_t  vexel_key_down[VEXEL_KEYS];
volatile int16_t  vexel_keys_pressed;
volatile uint16_t vexel_shift_flags;

volatile uint8_t  vexel_prefix_count;
volatile uint8_t  vexel_raw_log[VEXEL_RAW_LOG_SIZE];
volatile uint16_t vexel_raw_log_pos;
volatile uint16_t vexel_unexpected_log[VEXEL_UNEXPECTED_MAX];
volatile uint16_t vexel_unexpected_count;

/* A full log keeps its first entries and drops the rest. */
static void log_unexpected(uint16_t value)
{
    uint16_t count = vexel_unexpected_count;
    if (count < VEXEL_UNEXPECTED_MAX) {
        vexel_unexpected_log[count] = value;
        vexel_unexpected_count = (uint16_t)(count + 1);
    }
}

/* The key number of a code (bit 7 clear), release the release bit of its log entry. */
static uint8_t key_number(uint8_t code, uint16_t release)
{
    /* Set 1 has keys for 0x01-0x58 only; the rest is logged, then decoded all the same. */
    if ((uint8_t)(code - 1) >= 0x58)
        log_unexpected((uint16_t)(release | UNEXPECTED_RANGE | code));

    /* A code after a prefix: its key number through the E0 table, which gives a
       code without a key of its own back unchanged; the 1D inside E1 1D 45 stands
       for the Pause key's Ctrl part. */
    uint8_t pending = vexel_prefix_count;
    if (!pending)
        return code;
    vexel_prefix_count = (uint8_t)(pending - 1);
    uint8_t key = vexel_e0_key[code];
    if (key == code)
        log_unexpected((uint16_t)(release | UNEXPECTED_NO_E0 | code));
    if (pending == 1)
        return key;
    if (code == 0x1D)
        return VEXEL_KEY_PAUSE_CTRL;
    log_unexpected((uint16_t)(release | UNEXPECTED_IN_E1 | code));
    return key;
}

/* Every rule, for any byte once it is in the raw log: what vexel_decode_common leaves here;
   for the bytes it takes itself it does the same (vexel_decode goes this way alone, so the
   interrupt's state and vexel_decode's agree only if both ways do).  0xE0 and 0xE1 start a sequence, any other
   byte from 0xE2 up cancels one; only 0xFF is not worth logging. */
uint16_t vexel_decode_logged(uint16_t raw)
{
    if (raw >= 0xE0) {
        vexel_prefix_count = raw == 0xE0 ? 1 : raw == 0xE1 ? 2 : 0;
        if (raw > 0xE1 && raw != 0xFF)
            log_unexpected((uint16_t)(UNEXPECTED_RANGE | raw));
        return VEXEL_DID_NOTHING;
    }
    if (raw & 0x80)
        return vexel_release_key(key_number((uint8_t)(raw & 0x7F), UNEXPECTED_RELEASE));
    uint8_t key = key_number((uint8_t)raw, 0);
    return vexel_press_key(key, key < VEXEL_FIRST_EVENT_KEY, 0, VEXEL_FRESH_ESCAPE, vexel_escape_press);
}

uint16_t vexel_decode_step(uint8_t raw)
{
    vexel_log_raw(raw);
    return vexel_decode_logged(raw);
}

void vexel_decode(uint8_t raw)
{
    vexel_decode_step(raw);
}
