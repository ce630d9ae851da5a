/* Queue-based key reading: key codes and getch-style characters from queued presses. */
#include "engine.h"
#include "platform/console.h"

uint16_t vexel_pending_scan;

/* Masks on a queue entry's shift byte that choose the tables. */
#define ENTRY_SHIFTED 0x4300 /* either Shift, or Caps Lock */
#define ENTRY_ALT     0x3000
#define ENTRY_CTRL    0x0C00

/* Caps Lock acts as Shift on every key; Ctrl and Alt leave the character alone. */
int16_t vexel_entry_char(uint16_t entry)
{
    return vexel_chars[entry & 0x7F][(entry & ENTRY_SHIFTED) != 0];
}

/* Alt wins over Ctrl; Shift and the locks do not change the scan code. */
int16_t vexel_entry_scan(uint16_t entry)
{
    uint8_t key = (uint8_t)(entry & 0x7F);
    if (entry & ENTRY_ALT)
        return vexel_scan_alt[key];
    if (entry & ENTRY_CTRL)
        return vexel_scan_ctrl[key];
    return vexel_scan_plain[key];
}

uint32_t vexel_getkey(void)
{
    if (!vexel_installed) {
        uint8_t c = (uint8_t)console_getch();
        if (c)
            return c;
        return (uint32_t)(uint8_t)console_getch() << 8;
    }
    uint16_t entry = vexel_dequeue();
    if (!entry)
        return 0;
    return ((uint32_t)entry << 16) | ((uint32_t)(uint8_t)vexel_entry_scan(entry) << 8)
           | (uint8_t)vexel_entry_char(entry);
}

/* A key without a character comes out as 0 now and its scan code on the next call. */
int16_t vexel_getch(void)
{
    if (!vexel_installed)
        return console_getch();
    if (vexel_pending_scan)
        return vexel_take_owed(&vexel_pending_scan);
    uint16_t entry = vexel_dequeue();
    if (!entry)
        return -1;
    return vexel_char_or_owe((uint8_t)vexel_entry_char(entry), (uint8_t)vexel_entry_scan(entry),
                             &vexel_pending_scan);
}
