/* Console keys from the BIOS (INT 0x16, enhanced functions): getch and the key test, Ctrl-C as SIGINT. */
#include <signal.h>
#include <stdint.h>

#include "console.h"
#include "dosrt.h"

static const uint8_t CTRL_C = 0x03;

static uint8_t scan_owed;    /* getch returned 0: the scan code comes next */
static uint8_t scan_pending;

/* Function 0x11: the waiting key's value, or -1 when none waits. */
static int32_t bios_peek(void)
{
    rt_regs r;
    rt_regs_init(&r);
    r.ah = 0x11;
    rt_intcall(0x16, &r, &r);
    return (r.eflags & RT_FLAG_ZF) ? -1 : (int32_t)r.ax;
}

static uint16_t bios_read(void)
{
    rt_regs r;
    rt_regs_init(&r);
    r.ah = 0x10;
    rt_intcall(0x16, &r, &r);
    return r.ax;
}

/* A waiting Ctrl-C character is taken out and raised; 1 if that happened. */
static int take_ctrl_c(int32_t key)
{
    if (key < 0 || (key & 0xFF) != CTRL_C)
        return 0;
    bios_read();
    raise(SIGINT);
    return 1;
}

int16_t console_kbhit(void)
{
    rt_signal_poll();
    if (scan_owed)
        return 1;
    int32_t key = bios_peek();
    if (take_ctrl_c(key))
        return 0;
    return key >= 0;
}

/* Waits by polling, so that a Ctrl-Break noted meanwhile is delivered at once. */
int16_t console_getch(void)
{
    if (scan_owed) {
        scan_owed = 0;
        return scan_pending;
    }
    for (;;) {
        rt_signal_poll();
        int32_t key = bios_peek();
        if (key < 0 || take_ctrl_c(key))
            continue;
        uint16_t value = bios_read();
        uint8_t ch = (uint8_t)value;
        /* Keys without a character come as 0x00 or, in the gray block, 0xE0 (with a scan code).
           Unlike the library's BIOS reader, a console passes 0x00E0 (Alt and keypad 224) on as
           the character 0xE0 and gives 0x0000 as 0 then 0, as DOS's getch does; and the runtime
           sits below the library, so it keeps this split of its own. */
        if (ch == 0 || (ch == 0xE0 && (value >> 8) != 0)) {
            scan_owed = 1;
            scan_pending = (uint8_t)(value >> 8);
            return 0;
        }
        return ch;
    }
}
