/* conio.h's keys: getch, getche and kbhit, from the BIOS or from the key source a keyboard handler sets. */
#include <conio.h>
#include <signal.h>

#include "console.h"
#include "dosrt.h"

static const uint8_t CTRL_C = 0x03;

/* Weak: null where nothing in the program defines it. */
extern "C" uint32_t (*const rt_key_source)(void) __attribute__((weak));
static const uint16_t KEYBOARD_VECTOR_OFFSET = 9 * 4; /* in the interrupt table at 0000:0000 */
static uint32_t waiting;  /* a key kbhit took from the source */
static uint8_t scan_owed; /* getch gave 0: this scan code comes next */
static uint8_t scan_pending;

/* The program's own handler owns the keyboard: the BIOS gets no keys. */
static int source_in_force(void)
{
    return &rt_key_source && rt_far_read16(0, KEYBOARD_VECTOR_OFFSET + 2) == rt_segment();
}

/* The next key from the source, or 0; a Ctrl-C character is raised and passed over. */
static uint32_t source_take(void)
{
    rt_signal_poll();
    uint32_t key = waiting;
    waiting = 0;
    if (!key && source_in_force())
        key = rt_key_source();
    if ((key & 0xFF) == CTRL_C) {
        raise(SIGINT);
        return 0;
    }
    return key;
}

int getch(void)
{
    if (scan_owed) {
        scan_owed = 0;
        return scan_pending;
    }
    for (;;) {
        if (!waiting && !source_in_force())
            return console_getch();
        uint32_t key = source_take();
        if (!key)
            continue;
        uint8_t ch = (uint8_t)key, scan = (uint8_t)(key >> 8);
        /* As the console splits BIOS keys: 0 now and the scan code next for a key without a
           character (0x00, or 0xE0 with a scan code in the gray block). */
        if (ch == 0 || (ch == 0xE0 && scan != 0)) {
            scan_owed = 1;
            scan_pending = scan;
            return 0;
        }
        return ch;
    }
}

int getche(void)
{
    int c = getch();
    if (c > 0)
        putch(c);
    return c;
}

int kbhit(void)
{
    if (scan_owed || waiting)
        return 1;
    if (!source_in_force())
        return console_kbhit();
    waiting = source_take();
    return waiting != 0;
}
