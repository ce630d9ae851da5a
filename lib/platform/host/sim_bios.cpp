/* Simulated PC: the BIOS keyboard service (INT 0x16) with scripted keys and shift status. */
#include "sim.h"
#include "sim_internal.h"

#define BIOS_KEYS 256

static uint16_t keys[BIOS_KEYS];
static size_t key_head, key_count;
static uint8_t shift_status;
static size_t calls[256];

void sim_bios_power_on(void)
{
    key_head = key_count = 0;
    shift_status = 0;
    for (size_t i = 0; i < 256; ++i)
        calls[i] = 0;
}

void sim_bios_push_key(uint16_t value)
{
    if (key_count == BIOS_KEYS)
        sim_fail("BIOS keyboard buffer holds %d keys already", BIOS_KEYS);
    keys[(key_head + key_count) % BIOS_KEYS] = value;
    ++key_count;
}

void sim_bios_set_shift(uint8_t status)
{
    shift_status = status;
}

size_t sim_bios_calls(uint8_t function)
{
    return calls[function];
}

/* The service as the processor sees it: AX out, and the zero flag set by
   the key-waiting tests when no key waits. */
static uint16_t int16(uint8_t function, int *zero_flag)
{
    *zero_flag = 0;
    switch (function) {
    case 0x00:
    case 0x10:
        if (!key_count)
            sim_fail("BIOS keyboard read (function 0x%02x) with no key scripted", function);
        {
            uint16_t value = keys[key_head];
            key_head = (key_head + 1) % BIOS_KEYS;
            --key_count;
            return value;
        }
    case 0x01:
    case 0x11:
        *zero_flag = key_count == 0;
        return key_count ? keys[key_head] : 0;
    case 0x02:
    case 0x12:
        return shift_status;
    default:
        return 0;
    }
}

/* An odd function answers with the zero flag; fold it into the result so
   that a waiting key never reads as 0. */
uint16_t vxplat_bios_keyboard(uint8_t function)
{
    int zero_flag;
    ++calls[function];
    uint16_t ax = int16(function, &zero_flag);
    if (function & 1)
        return zero_flag ? 0 : ax ? ax : 0xFFFF;
    return ax;
}
