/* Reading keys under a layout: its levels, AltGr, Caps Lock and dead keys. */
#include "engine.h"
#include "layout.h"

const uint8_t *vexel_layout_body;
uint8_t vexel_layout_row[VEXEL_LAYOUT_KEYS];

static uint16_t dead_entry; /* a dead key's entry waiting for the next key, 0 for none */
static uint8_t  dead_index; /* its dead-key record, from 1 */
static uint32_t owed_code;  /* a key code to give before the next entry, 0 for none */

/* An entry's shift byte is the shift word's low byte at the press. */
#define ENTRY_SHIFT ((VEXEL_LSHIFT | VEXEL_RSHIFT) << 8)
#define ENTRY_CAPS  (VEXEL_CAPSLOCK << 8)
#define ENTRY_LALT  (VEXEL_LALT << 8)
#define ENTRY_RALT  (VEXEL_RALT << 8)

/* The slot an entry's shift byte chooses: right Alt, or Ctrl with left Alt, is AltGr. */
static uint8_t slot_of(uint16_t entry)
{
    uint8_t slot = (entry & ENTRY_SHIFT) ? 1 : 0;
    if ((entry & ENTRY_RALT) || ((entry & ENTRY_LALT) && (entry & VEXEL_ENTRY_CTRL)))
        slot |= 2;
    if (entry & ENTRY_CAPS)
        slot |= 4;
    return slot;
}

/* The character of an entry, or with *dead set the index of its dead key. */
static uint8_t layout_char(uint16_t entry, uint8_t *dead)
{
    uint8_t key = (uint8_t)(entry & 0x7F);
    *dead = 0;
    uint8_t row = key < VEXEL_LAYOUT_KEYS ? vexel_layout_row[key] : 0xFF;
    if (row == 0xFF)
        return vexel_char_of(entry);
    const uint8_t *rec = vexel_layout_body + 2 + row * VEXEL_KBL_RECORD;
    uint8_t slot = slot_of(entry);
    *dead = (uint8_t)((rec[1] >> slot) & 1);
    return rec[2 + slot];
}

/* A dead key's record: accent, pair count, then (base, result) pairs. */
static const uint8_t *dead_record(uint8_t index)
{
    const uint8_t *body = vexel_layout_body;
    const uint8_t *p = body + 2 + body[0] * VEXEL_KBL_RECORD;
    while (--index)
        p += 2 + 2 * p[1];
    return p;
}

static uint32_t code_of(uint16_t entry, uint8_t c)
{
    return ((uint32_t)entry << 16) | ((uint32_t)vexel_scan_of(entry) << 8) | c;
}

/* The next key code from the queue, dead keys combined with what follows them. */
static uint32_t layout_getkey(void)
{
    if (owed_code) {
        uint32_t code = owed_code;
        owed_code = 0;
        return code;
    }
    for (;;) {
        vxplat_irq_disable();
        uint16_t entry = vexel_queue_take();
        vxplat_irq_enable();
        if (!entry)
            return 0;
        uint8_t dead;
        uint8_t c = layout_char(entry, &dead);
        if (!dead_entry) {
            if (!dead)
                return code_of(entry, c);
            dead_entry = entry;
            dead_index = c;
            continue;
        }
        uint16_t first = dead_entry;
        const uint8_t *rec = dead_record(dead_index);
        dead_entry = 0;
        if (dead) {
            /* The same dead key again gives its accent; another one gives the first's accent and
               waits itself. */
            if (c != dead_index) {
                dead_entry = entry;
                dead_index = c;
            }
            if (rec[0])
                return code_of(first, rec[0]);
            continue;
        }
        for (uint8_t i = 0; i < rec[1]; i++) {
            if (rec[2 + 2 * i] == c)
                return code_of(entry, rec[3 + 2 * i]);
        }
        if (c == ' ')
            return code_of(entry, rec[0]);
        if (!rec[0])
            return code_of(entry, c);
        owed_code = code_of(entry, c);
        return code_of(first, rec[0]);
    }
}

/* 1 exactly when layout_getkey would give a key: a lone dead key in the queue gives none. */
static int16_t layout_kbhit(void)
{
    if (owed_code)
        return 1;
    vxplat_irq_disable();
    uint8_t pos = vexel_queue_read_pos;
    uint8_t end = vexel_queue_write_pos;
    int16_t waiting = 0;
    if (pos != end) {
        uint8_t dead;
        layout_char(vexel_queue[pos], &dead);
        waiting = dead_entry || !dead || ((pos + 1) & (VEXEL_QUEUE_SLOTS - 1)) != end;
    }
    vxplat_irq_enable();
    return waiting;
}

static int16_t layout_getch(void)
{
    if (vexel_pending_scan)
        return vexel_take_owed(&vexel_pending_scan);
    uint32_t code = layout_getkey();
    if (!code)
        return -1;
    return vexel_char_or_owe((uint8_t)code, (uint8_t)(code >> 8), &vexel_pending_scan);
}

/* One entry alone: a dead key's slot gives no character. */
static int16_t layout_entry_char(uint16_t entry)
{
    uint8_t dead;
    uint8_t c = layout_char(entry, &dead);
    return dead ? 0 : c;
}

static void layout_forget(void)
{
    dead_entry = 0;
    owed_code = 0;
}

static const vexel_layout_readers readers = {
    layout_getkey, layout_getch, layout_kbhit, layout_entry_char, layout_forget,
};

void vexel_layout_use(int16_t on)
{
    layout_forget();
    vexel_layout_hook = on ? &readers : 0;
    vexel_readers_update();
}
