/* The test program's modes, one row each: header lines, key test, key read, installation, end. */
#include <stdlib.h>

#include "console.h"
#include "vexel.h"

#include "driver.h"

int16_t test_mode;

/* Esc with a Ctrl and a Shift of either side, or Esc with AltGr; Left Alt does not count. */
int16_t quit_pressed(void)
{
    if (!vexel_key_down[VEXEL_KEY_ESC])
        return 0;
    int ctrl  = vexel_key_down[VEXEL_KEY_LCTRL] | vexel_key_down[VEXEL_KEY_RCTRL];
    int shift = vexel_key_down[VEXEL_KEY_LSHIFT] | vexel_key_down[VEXEL_KEY_RSHIFT];
    return ((ctrl && shift) || vexel_key_down[VEXEL_KEY_RALT]) ? 1 : 0;
}

static int32_t read_getkey(void)
{
    return (int32_t)vexel_getkey();
}

/* The key reads of modes 2 to 4 widen a 16-bit result with its sign: -1 becomes 0xFFFFFFFF. */
static int32_t read_getch(void)
{
    return vexel_getch();
}

static int32_t read_console(void)
{
    return console_getch();
}

static int32_t read_bios(void)
{
    return vexel_bios_getch();
}

#define INSTALLED_HEADER "Keyboard interrupt installed."
#define INSTALLED_HINT   "Hit any key to test, Ctrl-Shift-Esc or AltGr-Esc to quit"
#define BREAK_HINT       "Hit any key to test, Ctrl-Break to quit"

/* Every line mode tests the quit combination; without the handler no key is ever held, so in
   practice only Ctrl-Break (SIGINT) ends modes 3 and 4.  The map reads no keys, only the
   held-key table and the shift word. */
const test_mode_info test_modes[TEST_MODES + 1] = {
    /* header, hint, key test, key read, quit, options, fallback, installs, full screen */
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, /* no mode 0 */
    {INSTALLED_HEADER, INSTALLED_HINT, vexel_kbhit, read_getkey, quit_pressed, VEXEL_OPT_BIOS_LOCKS, 3, 1, 0},
    {INSTALLED_HEADER, INSTALLED_HINT, vexel_kbhit, read_getch, quit_pressed, VEXEL_OPT_BIOS_LOCKS, 3, 1, 0},
    {"Using getch().", BREAK_HINT, console_kbhit, read_console, quit_pressed, 0, 0, 0, 0},
    {"Using vexel_bios_getch().", BREAK_HINT, vexel_bios_kbhit, read_bios, quit_pressed, 0, 0, 0, 0},
    {INSTALLED_HEADER, INSTALLED_HINT, 0, 0, quit_pressed, 0, 1, 1, 1},
};

const test_mode_info *current_mode(void)
{
    return &test_modes[test_mode];
}

int16_t test_kbhit(void)
{
    return current_mode()->kbhit();
}

int32_t test_getkey(void)
{
    return current_mode()->getkey();
}

/* The report registers after the library's own removal, so it runs first at exit, while the
   handler is still installed. */
void start_mode(void)
{
    use_environment_layout();
    while (current_mode()->installs) {
        /* The modes use no option but the BIOS's lock states, so the options' code stays
           out of the program. */
        if (vexel_install(current_mode()->options & VEXEL_OPT_BIOS_LOCKS)) {
            atexit(exit_report);
            return;
        }
        test_mode = current_mode()->fallback;
    }
}
