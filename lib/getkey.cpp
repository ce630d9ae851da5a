/* Queue-based key reading: key codes and getch-style characters from queued presses. */
#include "engine.h"

uint16_t vexel_pending_scan;
const struct vexel_bios_readers *vexel_bios_codes;
const vexel_layout_readers *vexel_layout_hook;
uint8_t vexel_readers_plain;
uint8_t vexel_reading;

void vexel_readers_update(void)
{
    vexel_readers_plain = vexel_installed && (!vexel_layout_hook || vexel_bios_codes);
    vexel_reading = vexel_readers_plain && !vexel_bios_codes ? VEXEL_READING_QUEUE : VEXEL_READING_OTHER;
}

/* VEXEL_OPT_BIOS_CODES gives the BIOS's own values, whatever the layout. */
int16_t vexel_entry_char(uint16_t entry)
{
    if (vexel_bios_codes)
        return (uint8_t)vexel_bios_codes->value(entry);
    if (vexel_layout_hook)
        return vexel_layout_hook->entry_char(entry);
    return vexel_char_of(entry);
}

int16_t vexel_entry_scan(uint16_t entry)
{
    if (vexel_bios_codes)
        return (uint8_t)(vexel_bios_codes->value(entry) >> 8);
    return vexel_scan_of(entry);
}

/* Not installed, with a layout, or with VEXEL_OPT_BIOS_CODES: out of line, so that the queue's own
   reading keeps no frame for the calls here. */
__attribute__((noinline)) static uint32_t getkey_otherwise(void)
{
    if (!vexel_readers_plain) {
        if (vexel_installed) /* a layout in force */
            return vexel_layout_hook->getkey();
        uint8_t c = (uint8_t)vxplat_console_getch();
        if (c)
            return c;
        return (uint32_t)(uint8_t)vxplat_console_getch() << 8;
    }
    vxplat_irq_disable();
    uint16_t entry = vexel_queue_take();
    vxplat_irq_enable();
    if (!entry)
        return 0;
    return vexel_bios_codes->getkey(entry);
}

uint32_t vexel_getkey(void)
{
    if (vexel_reading != VEXEL_READING_QUEUE)
        return getkey_otherwise();
    vxplat_irq_disable();
    uint16_t entry = vexel_queue_take();
    vxplat_irq_enable();
    if (!entry)
        return 0;
    return ((uint32_t)entry << 16) | ((uint32_t)vexel_scan_of(entry) << 8) | vexel_char_of(entry);
}

/* A key without a character comes out as 0 now and its scan code on the next call. */
int16_t vexel_getch(void)
{
    if (!vexel_readers_plain) {
        if (vexel_installed) /* a layout in force */
            return vexel_layout_hook->getch();
        return vxplat_console_getch();
    }
    if (vexel_pending_scan)
        return vexel_take_owed(&vexel_pending_scan);
    uint16_t entry = vexel_dequeue();
    if (!entry)
        return -1;
    if (vexel_bios_codes)
        return vexel_bios_codes->getch(entry);
    return vexel_char_or_owe(vexel_char_of(entry), vexel_scan_of(entry), &vexel_pending_scan);
}
