/* The selected mode's key test and key read, and the quit combination. */
#include "console.h"
#include "vexel.h"

#include "driver.h"

int16_t test_mode;

/* Key numbers the quit combination looks at. */
#define KEY_ESC    0x01
#define KEY_LCTRL  0x1D
#define KEY_LSHIFT 0x2A
#define KEY_RSHIFT 0x36
#define KEY_RCTRL  0x61
#define KEY_RALT   0x64

int16_t test_kbhit(void)
{
    switch (test_mode) {
    case 1:
    case 2:
        return vexel_kbhit();
    case 3:
        return console_kbhit();
    default:
        return vexel_bios_kbhit();
    }
}

/* Modes 2 to 4 widen a 16-bit result with its sign: -1 becomes 0xFFFFFFFF. */
int32_t test_getkey(void)
{
    switch (test_mode) {
    case 1:
        return (int32_t)vexel_getkey();
    case 2:
        return vexel_getch();
    case 3:
        return console_getch();
    default:
        return vexel_bios_getch();
    }
}

/* Esc with a Ctrl and a Shift of either side, or Esc with AltGr; Left Alt does not count. */
int16_t quit_pressed(void)
{
    if (!vexel_key_down[KEY_ESC])
        return 0;
    int ctrl  = vexel_key_down[KEY_LCTRL] | vexel_key_down[KEY_RCTRL];
    int shift = vexel_key_down[KEY_LSHIFT] | vexel_key_down[KEY_RSHIFT];
    return ((ctrl && shift) || vexel_key_down[KEY_RALT]) ? 1 : 0;
}
