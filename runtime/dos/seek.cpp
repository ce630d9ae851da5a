/* fseek, ftell, rewind, fgetpos and fsetpos: DOS service 0x42 on the stream's handle, its buffer accounted for. */
#include <errno.h>
#include <stdint.h>
#include <stdio.h>

#include "dosrt.h"
#include "stream.h"

/* Moves the handle's position (AL: 0 from the start, 1 from here, 2 from the end); *at gets the new
   one. 0, or -1 with errno set. */
static int dos_seek(uint16_t handle, uint8_t whence, long offset, uint32_t *at)
{
    rt_regs r;
    rt_regs_init(&r);
    r.ax = (uint16_t)(0x4200 | whence);
    r.bx = handle;
    r.cx = (uint16_t)((unsigned long)offset >> 16);
    r.dx = (uint16_t)offset;
    rt_intcall(0x21, &r, &r);
    if (r.eflags & RT_FLAG_CF) {
        rt_set_errno_dos(r.ax);
        return -1;
    }
    *at = ((uint32_t)r.dx << 16) | r.ax;
    return 0;
}

/* The position in bytes of the file (in text mode too: CR LF counts two). A read stream is behind its
   handle by what is still in its buffer; a write stream ahead by what waits in it. */
long ftell(FILE *f)
{
    if (!rt_stream_usable(f, 0))
        return -1;
    uint32_t at;
    if (dos_seek(f->handle, SEEK_CUR, 0, &at) != 0)
        return -1;
    if (f->flags & RT_STREAM_WRITE)
        return (long)at + f->used;
    return (long)at - (long)(f->used - f->next) - f->has_pushback;
}

/* The target is worked out here, from the position or the file's length: DOS would move before the
   start without complaint (and some DOSes to the end instead), and C refuses that with EINVAL. */
int fseek(FILE *f, long offset, int whence)
{
    rt_signal_poll();
    if (!rt_stream_usable(f, 0))
        return -1;
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) {
        errno = EINVAL;
        return -1;
    }
    if (rt_stream_flush(f) != 0)
        return -1;
    if (whence == SEEK_CUR) {
        long at = ftell(f);
        if (at < 0)
            return -1;
        offset += at;
    } else if (whence == SEEK_END) {
        uint32_t before, length;
        if (dos_seek(f->handle, SEEK_CUR, 0, &before) != 0 || dos_seek(f->handle, SEEK_END, 0, &length) != 0 ||
            dos_seek(f->handle, SEEK_SET, (long)before, &before) != 0)
            return -1;
        offset += (long)length;
    }
    uint32_t now;
    if (offset < 0) {
        errno = EINVAL;
        return -1;
    }
    if (dos_seek(f->handle, SEEK_SET, offset, &now) != 0)
        return -1;
    /* An append stream only writes: its position stays at the end, where the next write goes. */
    if ((f->flags & RT_STREAM_APPEND) && dos_seek(f->handle, SEEK_END, 0, &now) != 0)
        return -1;
    f->used = 0;
    f->next = 0;
    f->has_pushback = 0;
    f->at_end = 0;
    return 0;
}

/* fseek to the start, and the error indicator cleared. */
void rewind(FILE *f)
{
    fseek(f, 0, SEEK_SET);
    if (f)
        f->failed = 0;
}

int fgetpos(FILE *f, fpos_t *pos)
{
    long at = ftell(f);
    if (at < 0)
        return -1;
    *pos = at;
    return 0;
}

int fsetpos(FILE *f, const fpos_t *pos)
{
    return fseek(f, *pos, SEEK_SET);
}
