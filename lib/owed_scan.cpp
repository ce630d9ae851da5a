/* The getch-style halves: a character now, or 0 now and the scan code on the next call. */
#include "engine.h"

/* A scan code of 0 owes nothing, so the 0 stands alone. */
int16_t vexel_char_or_owe(uint8_t c, uint8_t scan, uint16_t *owed)
{
    if (c)
        return c;
    *owed = scan;
    return 0;
}

int16_t vexel_take_owed(uint16_t *owed)
{
    int16_t scan = (int16_t)*owed;
    *owed = 0;
    return scan;
}
