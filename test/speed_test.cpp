/* The polling speed test: 100000 calls of the mode's key test. */
#include <stdio.h>

#include "console.h"

#include "driver.h"

#define SPEED_POLLS 100000L

void speed_test(void)
{
    fputs("Running speed test (this can take a while)...\n", stdout);
    int32_t hits = 0;
    uint32_t t0 = console_ticks();
    for (int32_t i = 0; i < SPEED_POLLS; i++) {
        if (test_kbhit()) {
            test_getkey(); /* a 0 of a getch-like mode leaves its scan code for a later poll */
            hits++;
        }
    }
    uint32_t t1 = console_ticks();
    /* Signed 32-bit, divided by 18 rather than the 18.2 ticks a second; the multiplication
       wraps as the 32-bit target does instead of overflowing. */
    int32_t millis = (int32_t)((uint32_t)(int32_t)(t1 - t0) * 1000u) / 18;
    printf("%ld keys were hit (%ld, %ld millisecs)\n", (long)hits, (long)SPEED_POLLS, (long)millis);
}
