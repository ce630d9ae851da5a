/* Console keys from the BIOS (INT 0x16, enhanced functions): the service's one wrapper, getch and the key test, Ctrl-C as SIGINT. */
#include <signal.h>
#include <stdint.h>

#include "console.h"
#include "dosrt.h"

static const uint8_t CTRL_C = 0x03;

static uint8_t scan_owed;    /* getch returned 0: the scan code comes next */
static uint8_t scan_pending;

/* The one wrapper of the BIOS keyboard service: the library's platform layer calls it too. */
uint16_t rt_bios_keyboard(uint8_t function)
{
    rt_signal_poll();
    rt_regs r;
    rt_regs_init(&r);
    r.ah = function;
    rt_intcall(0x16, &r, &r);
    rt_signal_poll(); /* a Ctrl-Break seen while the BIOS waited */
    if (!(function & 1))
        return r.ax;
    if (r.eflags & RT_FLAG_ZF)
        return 0;
    return r.ax == 0 ? 0xFFFF : r.ax;
}

/* A waiting Ctrl-C character is taken out and raised; 1 if that happened. */
static int take_ctrl_c(uint16_t key)
{
    if ((key & 0xFF) != CTRL_C)
        return 0;
    rt_bios_keyboard(0x10);
    raise(SIGINT);
    return 1;
}

int16_t console_kbhit(void)
{
    if (scan_owed) {
        rt_signal_poll();
        return 1;
    }
    uint16_t key = rt_bios_keyboard(0x11); /* polls for signals round the call */
    if (take_ctrl_c(key))
        return 0;
    return key != 0;
}

/* Waits by polling, so that a Ctrl-Break noted meanwhile is delivered at once (by the wrapper). */
int16_t console_getch(void)
{
    if (scan_owed) {
        scan_owed = 0;
        return scan_pending;
    }
    for (;;) {
        uint16_t key = rt_bios_keyboard(0x11);
        if (!key || take_ctrl_c(key))
            continue;
        uint16_t value = rt_bios_keyboard(0x10);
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
