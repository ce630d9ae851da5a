/* One key line: key count, shift state, character, key values and the raw bytes behind them. */
#include <stdio.h>

#include "vexel.h"

#include "driver.h"

void print_key_line(int32_t first, int32_t second)
{
    /* The character in quotes, or three blanks when it is not printable. */
    uint8_t ch = (uint8_t)first;
    char quote = '\'';
    if (ch < 0x20 || ch > 0x7E)
        quote = ch = ' ';
    printf("num=%3d  st=%04x  %c%c%c  key=%08lx", (int)vexel_keys_pressed,
           (unsigned)(vexel_shift_flags & VEXEL_SHIFT_MASK), quote, ch, quote, (unsigned long)(uint32_t)first);
    if (second != 0)
        printf(" %08lx", (unsigned long)(uint32_t)second);
    fputs("  ", stdout);
    vexel_dump_raw();
    fputs("\n", stdout);
    fflush(stdout);
}
