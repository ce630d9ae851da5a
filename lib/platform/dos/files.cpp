/* Layout files, the environment, the program's directory and the code page, from DOS. */
#include <stdio.h>

#include "dosrt.h"
#include "platform.h"

static const uint16_t PSP_ENV_SEGMENT = 0x2C;
static const uint16_t ENV_SCAN_MAX = 0x8000;

/* The runtime's stdio has no seek: the bytes before offset are read and dropped. */
int16_t vxplat_read_file(const char *path, uint16_t offset, void *buf, uint16_t size)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return -1;
    uint8_t skip[64];
    while (offset) {
        uint16_t part = offset < sizeof skip ? offset : (uint16_t)sizeof skip;
        if (fread(skip, 1, part, f) != part) {
            fclose(f);
            return 0;
        }
        offset = (uint16_t)(offset - part);
    }
    int16_t got = (int16_t)fread(buf, 1, size, f);
    fclose(f);
    return got;
}

/* The environment block: NAME=value strings, an empty one, then (DOS 3 and later) a word
   count and the program's full path.  Gives the offset of the empty string, or 0xFFFF. */
static uint16_t env_segment(void)
{
    return rt_far_read16(rt_segment(), PSP_ENV_SEGMENT);
}

int16_t vxplat_getenv(const char *name, char *buf, uint16_t size)
{
    uint16_t env = env_segment();
    if (env == 0 || size == 0)
        return 0;
    uint16_t off = 0;
    while (off < ENV_SCAN_MAX && rt_far_read8(env, off) != 0) {
        uint16_t i = 0;
        while (name[i] && rt_far_read8(env, (uint16_t)(off + i)) == (uint8_t)name[i])
            i++;
        if (!name[i] && rt_far_read8(env, (uint16_t)(off + i)) == '=') {
            off = (uint16_t)(off + i + 1);
            uint16_t n = 0;
            for (uint8_t c; n + 1 < size && (c = rt_far_read8(env, (uint16_t)(off + n))) != 0; n++)
                buf[n] = (char)c;
            buf[n] = 0;
            return 1;
        }
        while (off < ENV_SCAN_MAX && rt_far_read8(env, off) != 0)
            off++;
        off++;
    }
    return 0;
}

void vxplat_program_dir(char *buf, uint16_t size)
{
    buf[0] = 0;
    uint16_t env = env_segment();
    if (env == 0)
        return;
    uint16_t off = 0;
    while (off < ENV_SCAN_MAX && rt_far_read8(env, off) != 0) {
        while (off < ENV_SCAN_MAX && rt_far_read8(env, off) != 0)
            off++;
        off++;
    }
    if (off >= ENV_SCAN_MAX || rt_far_read16(env, (uint16_t)(off + 1)) == 0)
        return;
    off = (uint16_t)(off + 3);
    uint16_t n = 0, cut = 0;
    for (uint8_t c; n + 1 < size && (c = rt_far_read8(env, (uint16_t)(off + n))) != 0; n++) {
        buf[n] = (char)c;
        if (c == '\\' || c == '/' || c == ':')
            cut = (uint16_t)(n + 1);
    }
    buf[cut] = 0;
}

/* INT 21h 6601h: the global code page in BX; carry set when DOS does not know the call. */
uint16_t vxplat_codepage(void)
{
    rt_regs r;
    rt_regs_init(&r);
    r.ax = 0x6601;
    rt_intcall(0x21, &r, &r);
    if ((r.eflags & RT_FLAG_CF) || r.bx == 0)
        return 437;
    return r.bx;
}
