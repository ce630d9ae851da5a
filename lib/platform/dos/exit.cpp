/* Exit-time registration through the runtime's atexit, and termination registration through its table of last steps. */
#include <stdlib.h>

#include "dosrt.h"
#include "platform.h"

int16_t vxplat_at_exit(void (*fn)(void))
{
    return atexit(fn) == 0 ? 0 : 1;
}

int16_t vxplat_at_termination(void (*fn)(void))
{
    return (int16_t)rt_at_termination(fn); /* 0, or -1 when full */
}
