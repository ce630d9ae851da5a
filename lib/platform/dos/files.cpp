/* Layout files, the environment, the program's directory and the code page, from DOS. */
#include "dosrt.h"
#include "platform.h"

static const uint16_t PSP_ENV_SEGMENT = 0x2C;
static const uint16_t ENV_SCAN_MAX = 0x8000;

/* DOS's handle calls straight through the gateway, not stdio: a program that reads a layout
   links no file buffers.  DS:DX, the path or the buffer, is the program's own segment. */
static uint16_t dos_call(rt_regs *r, uint16_t ax)
{
    r->ax = ax;
    rt_intcall(0x21, r, r);
    return (r->eflags & RT_FLAG_CF) ? 0 : 1;
}

int16_t vxplat_read_file(const char *path, uint16_t offset, void *buf, uint16_t size)
{
    rt_regs r;
    rt_regs_init(&r);
    r.dx = (uint16_t)(uintptr_t)path;
    if (!dos_call(&r, 0x3D00)) /* open, read only */
        return -1;
    uint16_t handle = r.ax;
    int16_t got = 0;
    r.bx = handle;
    r.cx = 0;
    r.dx = offset;
    if (dos_call(&r, 0x4200)) { /* seek to CX:DX from the start */
        r.bx = handle;
        r.cx = size;
        r.dx = (uint16_t)(uintptr_t)buf;
        if (dos_call(&r, 0x3F00))
            got = (int16_t)r.ax;
    }
    r.bx = handle;
    dos_call(&r, 0x3E00);
    return got;
}

/* The environment block: NAME=value strings, an empty one, then (DOS 3 and later) a word
   count and the program's full path.  Copies name's value, or with name 0 that path, into buf
   (cut to size - 1 characters): 1 when found. */
static uint16_t env; /* the block's segment */

/* One call for every byte read: shorter code than the far read's two arguments each time. */
__attribute__((noinline)) static uint8_t env_at(uint16_t off)
{
    return rt_far_read8(env, off);
}

static int16_t env_copy(const char *name, char *buf, uint16_t size)
{
    env = rt_far_read16(rt_segment(), PSP_ENV_SEGMENT);
    buf[0] = 0;
    if (env == 0)
        return 0;
    uint16_t off = 0;
    for (;;) {
        if (off >= ENV_SCAN_MAX)
            return 0;
        if (env_at(off) == 0)
            break;
        if (name) {
            uint16_t i = 0;
            while (name[i] && env_at((uint16_t)(off + i)) == (uint8_t)name[i])
                i++;
            if (!name[i] && env_at((uint16_t)(off + i)) == '=') {
                off = (uint16_t)(off + i + 1);
                goto copy;
            }
        }
        while (off < ENV_SCAN_MAX && env_at(off) != 0)
            off++;
        off++;
    }
    if (name || (env_at((uint16_t)(off + 1)) | env_at((uint16_t)(off + 2))) == 0)
        return 0;
    off = (uint16_t)(off + 3);
copy:
    uint16_t n = 0;
    for (uint8_t c; n + 1 < size && (c = env_at((uint16_t)(off + n))) != 0; n++)
        buf[n] = (char)c;
    buf[n] = 0;
    return 1;
}

int16_t vxplat_getenv(const char *name, char *buf, uint16_t size)
{
    return size ? env_copy(name, buf, size) : 0;
}

void vxplat_program_dir(char *buf, uint16_t size)
{
    env_copy(0, buf, size);
    uint16_t cut = 0;
    for (uint16_t n = 0; buf[n]; n++) {
        if (buf[n] == '\\' || buf[n] == '/' || buf[n] == ':')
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
