/* Diagnostic dumps: the raw bytes and the unexpected codes, printed and emptied. */
#include <stdio.h>

#include "engine.h"

uint16_t vexel_dump_prefix_count;

/* Marks a prefixed byte with the prefix it belongs to (e0+, e1+) and a
   release as 80+ and its make code. */
static void print_raw(uint8_t raw)
{
    if (raw == 0xE0 || raw == 0xE1) {
        vexel_dump_prefix_count = (uint16_t)(raw - 0xDF);
        return;
    }
    if (vexel_dump_prefix_count)
        printf("%02x+", (unsigned)(vexel_dump_prefix_count + 0xDF));
    if (raw >= 0x80 && raw < 0xE0)
        printf("80+%02x ", (unsigned)(raw & 0x7F));
    else
        printf("%02x ", (unsigned)raw);
    if (vexel_dump_prefix_count)
        vexel_dump_prefix_count = (uint16_t)(vexel_dump_prefix_count - 1);
}

/* The last look at a log's length and its emptying run with the keyboard held
   off, so an entry that arrives between them is not wiped unseen. */
static int16_t log_emptied_at(uint16_t end, volatile uint16_t *length)
{
    vxplat_irq_disable();
    int16_t done = end >= *length;
    if (done)
        *length = 0;
    vxplat_irq_enable();
    return done;
}

/* Bytes that arrive while this prints are printed too, up to the moment it ends. */
void vexel_dump_raw(void)
{
    if (!vexel_installed)
        return;
    for (uint16_t i = 0;; ++i) {
        if (i >= vexel_raw_log_pos && log_emptied_at(i, &vexel_raw_log_pos))
            return;
        print_raw(vexel_raw_log[i]);
    }
}

int16_t vexel_has_unexpected(void)
{
    return vexel_unexpected_count != 0;
}

void vexel_dump_unexpected(void)
{
    for (uint16_t i = 0;; ++i) {
        if (i >= vexel_unexpected_count && log_emptied_at(i, &vexel_unexpected_count))
            return;
        printf("%04x ", (unsigned)vexel_unexpected_log[i]);
    }
}
