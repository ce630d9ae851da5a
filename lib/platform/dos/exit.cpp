/* Exit-time registration through the runtime's atexit. */
#include <stdlib.h>

#include "platform.h"

int16_t vxplat_at_exit(void (*fn)(void))
{
    return atexit(fn) == 0 ? 0 : 1;
}
