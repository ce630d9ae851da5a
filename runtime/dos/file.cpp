/* Opening and closing files on DOS handles (a fixed table of streams with static buffers); remove, rename. */
#include <errno.h>
#include <stdint.h>
#include <stdio.h>

#include "dosrt.h"
#include "stream.h"

static const uint16_t FILE_BUFFER_SIZE = 256;

static rt_file files[FOPEN_MAX];
static char file_buffers[FOPEN_MAX][FILE_BUFFER_SIZE];

/* Every open file's waiting output, for exit and fflush(NULL). */
extern "C" int rt_files_flush(void)
{
    int result = 0;
    for (rt_file &f : files)
        if ((f.flags & (RT_STREAM_OPEN | RT_STREAM_WRITE)) == (RT_STREAM_OPEN | RT_STREAM_WRITE))
            result |= rt_stream_flush(&f);
    return result;
}

static int close_handle(uint16_t handle)
{
    return rt_dos_call(0x3E00, handle, 0, 0) < 0 ? EOF : 0;
}

/* "r", "w" or "a", then "b" for no translation ("t" is accepted and is the default). */
static int parse_mode(const char *mode, uint8_t *flags)
{
    if (mode[0] == 'r')
        *flags = RT_STREAM_READ | RT_STREAM_TEXT;
    else if (mode[0] == 'w')
        *flags = RT_STREAM_WRITE | RT_STREAM_TEXT;
    else if (mode[0] == 'a')
        *flags = RT_STREAM_WRITE | RT_STREAM_TEXT | RT_STREAM_APPEND;
    else
        return -1;
    for (const char *m = mode + 1; *m; m++) {
        if (*m == 'b')
            *flags &= (uint8_t)~RT_STREAM_TEXT;
        else if (*m != 't')
            return -1; /* "+" (reading and writing one stream) is not offered */
    }
    return 0;
}

static int32_t open_handle(const char *path, char how)
{
    if (how == 'r')
        return rt_dos_call(0x3D00, 0, 0, path);
    if (how == 'w')
        return rt_dos_call(0x3C00, 0, 0, path);
    /* Append: the file as it is, or a new one; every write then goes at its end. */
    int32_t handle = rt_dos_call(0x3D01, 0, 0, path);
    if (handle < 0 && errno == ENOENT)
        handle = rt_dos_call(0x3C00, 0, 0, path);
    if (handle >= 0 && rt_dos_call(0x4202, (uint16_t)handle, 0, 0) < 0) {
        int saved = errno;
        close_handle((uint16_t)handle);
        errno = saved;
        return -1;
    }
    return handle;
}

FILE *fopen(const char *path, const char *mode)
{
    rt_signal_poll();
    uint8_t flags;
    if (!path || !mode || parse_mode(mode, &flags) != 0) {
        errno = EINVAL;
        return 0;
    }
    int slot = 0;
    while (slot < FOPEN_MAX && (files[slot].flags & RT_STREAM_OPEN))
        slot++;
    if (slot == FOPEN_MAX) {
        errno = EMFILE;
        return 0;
    }
    int32_t handle = open_handle(path, mode[0]);
    if (handle < 0)
        return 0;
    rt_file *f = &files[slot];
    *f = rt_file();
    f->handle = (uint16_t)handle;
    f->capacity = FILE_BUFFER_SIZE;
    f->flags = (uint8_t)(flags | RT_STREAM_OPEN);
    f->buffer = file_buffers[slot];
    return f;
}

/* The standard streams are flushed and stay open. */
int fclose(FILE *f)
{
    rt_signal_poll();
    if (!rt_stream_usable(f, 0))
        return EOF;
    int result = rt_stream_flush(f);
    if (f == stdout || f == stderr)
        return result;
    int saved = errno;
    if (close_handle(f->handle) != 0)
        result = EOF;
    else if (result != 0)
        errno = saved; /* the failed flush is the first error */
    f->flags = 0;
    return result;
}

int remove(const char *path)
{
    return rt_dos_call(0x4100, 0, 0, path) < 0 ? -1 : 0;
}

/* DOS service 0x56 takes the new name in ES:DI. */
int rename(const char *from, const char *to)
{
    rt_regs r;
    rt_regs_init(&r);
    r.ah = 0x56;
    r.dx = (uint16_t)(uintptr_t)from;
    r.di = (uint16_t)(uintptr_t)to;
    rt_intcall(0x21, &r, &r);
    if (r.eflags & RT_FLAG_CF) {
        rt_set_errno_dos(r.ax);
        return -1;
    }
    return 0;
}
