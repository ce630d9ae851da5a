/* getenv: a variable of the DOS environment block (its segment at PSP:002C), copied into a static buffer. */
#include <stdint.h>
#include <stdlib.h>

#include "dosrt.h"

static const uint16_t PSP_ENV_SEGMENT = 0x2C;
static const uint16_t ENV_SCAN_MAX = 0x8000;
static char value[RT_GETENV_MAX + 1];

/* The strings are NAME=value, each ending in a zero; an empty one ends the block.  The name is
   compared exactly (DOS's SET makes names upper case). */
char *getenv(const char *name)
{
    uint16_t env = rt_far_read16(rt_segment(), PSP_ENV_SEGMENT);
    if (env == 0 || !name || !*name)
        return 0;
    uint16_t off = 0;
    while (off < ENV_SCAN_MAX && rt_far_read8(env, off) != 0) {
        uint16_t i = 0;
        while (name[i] && rt_far_read8(env, (uint16_t)(off + i)) == (uint8_t)name[i])
            i++;
        off = (uint16_t)(off + i);
        if (!name[i] && rt_far_read8(env, off) == '=') {
            off++;
            uint16_t n = 0;
            for (uint8_t c; n < RT_GETENV_MAX && (c = rt_far_read8(env, (uint16_t)(off + n))) != 0; n++)
                value[n] = (char)c;
            value[n] = 0;
            return value;
        }
        while (off < ENV_SCAN_MAX && rt_far_read8(env, off) != 0)
            off++;
        off++;
    }
    return 0;
}
