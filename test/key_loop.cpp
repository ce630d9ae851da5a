/* The key loop of the line modes, its event lines, and the summary of held keys. */
#include <stdio.h>

#include "console.h"
#include "vexel.h"

#include "driver.h"

/* One locked AND in memory: a bit the keyboard interrupt flips meanwhile is not lost. */
static void clear_shift_bit(uint16_t bit)
{
    __atomic_fetch_and(&vexel_shift_flags, (uint16_t)~bit, __ATOMIC_RELAXED);
}

/* The event line's key line shows the latch while it is still set. */
static void report_latches(void)
{
    if (vexel_shift_flags & VEXEL_BREAK) {
        fputs("Control-Break pressed\n", stdout);
        print_key_line(0, 0);
        clear_shift_bit(VEXEL_BREAK);
    }
    if (vexel_shift_flags & VEXEL_PAUSE) {
        if ((vexel_shift_flags & (VEXEL_LCTRL | VEXEL_RCTRL)) == (VEXEL_LCTRL | VEXEL_RCTRL))
            fputs("LControl-RControl-Break pressed\n", stdout);
        else
            fputs("Pause pressed\n", stdout);
        print_key_line(0, 0);
        clear_shift_bit(VEXEL_PAUSE);
    }
}

/* Ends on the mode's quit combination, tested before the first wait and after each key line; a
   key source that has ended (test_idle, never on a live keyboard) ends it the same way. */
void key_loop(void)
{
    int16_t (*quit)(void) = current_mode()->quit;
    for (;;) {
        if (quit && quit())
            return;
        while (!test_kbhit()) {
            report_latches();
            if (test_idle())
                return;
        }
        /* A getch-like read gives an extended key as 0 and then its scan code: one line. */
        int32_t first = test_getkey();
        int32_t second = first == 0 ? test_getkey() : 0;
        print_key_line(first, second);
    }
}

void print_summary(void)
{
    printf("\n%d keys now pressed: ", (int)vexel_keys_pressed);
    for (int key = 0; key < VEXEL_KEYS; key++) {
        if (vexel_key_down[key])
            printf("%02x ", (unsigned)key);
    }
    fputs("\n", stdout);
    fflush(stdout);
    exit_report();
}
