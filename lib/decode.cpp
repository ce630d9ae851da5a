/* Scan-code decoder: its state, and vexel_decode, the step of decode_byte.h as a function. */
#include "decode_byte.h"

volatile uint8_t  vexel_key_down[VEXEL_KEYS];
volatile int16_t  vexel_keys_pressed;
volatile uint16_t vexel_shift_flags;

volatile uint8_t  vexel_prefix_count;
volatile uint8_t  vexel_raw_log[VEXEL_RAW_LOG_SIZE];
volatile uint16_t vexel_raw_log_pos;
volatile uint16_t vexel_unexpected_log[VEXEL_UNEXPECTED_MAX];
volatile uint16_t vexel_unexpected_count;

void vexel_decode(uint8_t raw)
{
    vexel_decode_byte(raw);
}
