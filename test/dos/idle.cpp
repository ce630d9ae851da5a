/* The pacing hook on DOS: a live keyboard never runs out. */
#include "driver.h"

int16_t test_idle(void)
{
    return 0;
}
