// Standard output and error on DOS handles 1 and 2, in text mode: each "\n" goes out as CR LF.
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>

#include "dosrt.h"
#include "format.h"
#include "internal.h"

static const uint16_t STDOUT_BUFFER_SIZE = 512;

struct rt_file {
    uint16_t handle;
    uint16_t used;     // bytes waiting in buffer
    uint16_t capacity; // 0: unbuffered
    uint8_t  failed;   // a write failed; later output is dropped
    uint8_t  kind;     // 0 not asked yet, else HANDLE_FILE or HANDLE_DEVICE
    char    *buffer;
};

enum { HANDLE_FILE = 1, HANDLE_DEVICE = 2 };

static char stdout_buffer[STDOUT_BUFFER_SIZE];
static char stderr_buffer[64]; // emptied at the end of every call
static rt_file stdout_file = {1, 0, STDOUT_BUFFER_SIZE, 0, 0, stdout_buffer};
static rt_file stderr_file = {2, 0, sizeof stderr_buffer, 0, 0, stderr_buffer};
FILE *const stdout = &stdout_file;
FILE *const stderr = &stderr_file;

// DOS service 0x40 until everything is out; a short count (disk full) or an error fails.
static int write_all(uint16_t handle, const char *data, uint16_t length)
{
    while (length > 0) {
        rt_regs r;
        rt_regs_init(&r);
        r.ah = 0x40;
        r.bx = handle;
        r.cx = length;
        r.dx = (uint16_t)(uintptr_t)data;
        rt_intcall(0x21, &r, &r);
        if ((r.eflags & RT_FLAG_CF) || r.ax == 0 || r.ax > length)
            return -1;
        data += r.ax;
        length = (uint16_t)(length - r.ax);
    }
    return 0;
}

// A seek by 0 from the current position (service 0x4201) after each flush:
// DOSBox hands a program's writes on to the host file only when it seeks,
// closes or has written 4 KiB.  (Its commit service 0x68 is no substitute:
// with it, typed keys stopped reaching the program while the file was read.)
static void commit(uint16_t handle)
{
    rt_regs r;
    rt_regs_init(&r);
    r.ax = 0x4201;
    r.bx = handle;
    rt_intcall(0x21, &r, 0);
}

// IOCTL 0x4400: bit 7 of the device word is set for a character device (the screen).
static uint8_t handle_kind(rt_file *f)
{
    if (f->kind == 0) {
        rt_regs r;
        rt_regs_init(&r);
        r.ax = 0x4400;
        r.bx = f->handle;
        rt_intcall(0x21, &r, &r);
        f->kind = (!(r.eflags & RT_FLAG_CF) && (r.dx & 0x80)) ? HANDLE_DEVICE : HANDLE_FILE;
    }
    return f->kind;
}

static int flush_file(rt_file *f)
{
    uint16_t used = f->used;
    f->used = 0;
    if (used == 0 || f->failed)
        return f->failed ? EOF : 0;
    if (write_all(f->handle, f->buffer, used) != 0) {
        f->failed = 1;
        return EOF;
    }
    if (handle_kind(f) == HANDLE_FILE)
        commit(f->handle);
    return 0;
}

static void put_byte(rt_file *f, char c)
{
    if (f->used == f->capacity)
        flush_file(f);
    f->buffer[f->used++] = c;
}

static void put_char(void *ctx, char c)
{
    rt_file *f = (rt_file *)ctx;
    if (c == '\n')
        put_byte(f, '\r');
    put_byte(f, c);
    // Someone reading the screen wants each line as soon as it is complete.
    if (c == '\n' && handle_kind(f) == HANDLE_DEVICE)
        flush_file(f);
}

// stderr keeps nothing back.
static int finish(rt_file *f, int count)
{
    if (f != &stdout_file)
        flush_file(f);
    rt_signal_poll();
    return f->failed ? EOF : count;
}

int rt_stdio_flush_all(void)
{
    int a = flush_file(&stdout_file);
    int b = flush_file(&stderr_file);
    return a | b;
}

int fputs(const char *s, FILE *stream)
{
    rt_signal_poll();
    int count = 0;
    for (; *s; s++, count++)
        put_char(stream, *s);
    return finish(stream, count);
}

int fflush(FILE *stream)
{
    rt_signal_poll();
    int result = stream ? flush_file(stream) : rt_stdio_flush_all();
    rt_signal_poll();
    return result;
}

static int vfprintf_(FILE *stream, const char *fmt, va_list ap)
{
    rt_signal_poll();
    int count = rt_vformat(put_char, stream, fmt, ap);
    return finish(stream, count);
}

int printf(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int count = vfprintf_(stdout, fmt, ap);
    va_end(ap);
    return count;
}

int fprintf(FILE *stream, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int count = vfprintf_(stream, fmt, ap);
    va_end(ap);
    return count;
}

int vsnprintf(char *buf, size_t size, const char *fmt, va_list ap)
{
    return rt_vsnformat(buf, size, fmt, ap);
}

int snprintf(char *buf, size_t size, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int count = rt_vsnformat(buf, size, fmt, ap);
    va_end(ap);
    return count;
}
