/* BIOS key reading: the keyboard service while the handler is out, the queue while it is in. */
#include "engine.h"

uint16_t vexel_bios_pending_scan;

#define BIOS_READ 0x10 /* enhanced read: waits, removes */
#define BIOS_TEST 0x11 /* enhanced key-waiting test */

uint16_t vexel_bioskey(uint16_t command)
{
    return vxplat_bios_keyboard((uint8_t)command);
}

int16_t vexel_bios_kbhit(void)
{
    if (vexel_installed)
        return vexel_kbhit();
    return vxplat_bios_keyboard(BIOS_TEST) != 0;
}

/* A character byte of 0x00 or 0xE0 (the gray block) means a key without a
   character: 0 now, the scan code on the next call; with scan code 0 a lone 0. */
int16_t vexel_bios_getch(void)
{
    if (vexel_installed)
        return vexel_getch();
    if (vexel_bios_pending_scan)
        return vexel_take_owed(&vexel_bios_pending_scan);
    uint16_t key = vxplat_bios_keyboard(BIOS_READ);
    uint8_t c = (uint8_t)key;
    return vexel_char_or_owe(c == 0xE0 ? 0 : c, (uint8_t)(key >> 8), &vexel_bios_pending_scan);
}
