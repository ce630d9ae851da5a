/* Output streams on DOS handles: stdout and stderr, and the writing side of every FILE. */
#include <errno.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>

#include "dosrt.h"
#include "format.h"
#include "internal.h"
#include "stream.h"

static const uint16_t STDOUT_BUFFER_SIZE = 512;

static char stdout_buffer[STDOUT_BUFFER_SIZE];
static char stderr_buffer[64]; /* emptied at the end of every call */
static const uint8_t STANDARD_FLAGS = RT_STREAM_OPEN | RT_STREAM_WRITE | RT_STREAM_TEXT | RT_STREAM_COMMIT;
static rt_file stdout_file = {1, 0, 0, STDOUT_BUFFER_SIZE, STANDARD_FLAGS, 0, 0, 0, stdout_buffer, 0, 0};
static rt_file stderr_file = {2, 0, 0, sizeof stderr_buffer, STANDARD_FLAGS | RT_STREAM_UNBUFFERED, 0, 0, 0,
                              stderr_buffer, 0, 0};
FILE *const stdout = &stdout_file;
FILE *const stderr = &stderr_file;

/* DOS service 0x40 until everything is out; a short count (disk full) or an error fails. */
static int write_all(uint16_t handle, const char *data, uint16_t length)
{
    while (length > 0) {
        int32_t written = rt_dos_call(0x4000, handle, length, data);
        if (written < 0)
            return -1;
        if (written == 0 || written > length) {
            errno = ENOSPC;
            return -1;
        }
        data += written;
        length = (uint16_t)(length - written);
    }
    return 0;
}

/* A seek by 0 from the current position (service 0x4201) after each flush:
   DOSBox hands a program's writes on to the host file only when it seeks,
   closes or has written 4 KiB.  (Its commit service 0x68 is no substitute:
   with it, typed keys stopped reaching the program while the file was read.) */
static void commit(uint16_t handle)
{
    rt_dos_call(0x4201, handle, 0, 0);
}

/* IOCTL 0x4400: bit 7 of the device word is set for a character device (the screen). */
static uint8_t handle_kind(rt_file *f)
{
    if (f->kind == 0) {
        rt_regs r;
        rt_regs_init(&r);
        r.ax = 0x4400;
        r.bx = f->handle;
        rt_intcall(0x21, &r, &r);
        f->kind = (!(r.eflags & RT_FLAG_CF) && (r.dx & 0x80)) ? RT_HANDLE_DEVICE : RT_HANDLE_FILE;
    }
    return f->kind;
}

int rt_stream_flush(rt_file *f)
{
    if (!(f->flags & RT_STREAM_WRITE))
        return 0;
    uint16_t used = f->used;
    f->used = 0;
    if (used == 0 || f->failed)
        return f->failed ? EOF : 0;
    if (write_all(f->handle, f->buffer, used) != 0) {
        f->failed = 1;
        return EOF;
    }
    if ((f->flags & RT_STREAM_COMMIT) && handle_kind(f) == RT_HANDLE_FILE)
        commit(f->handle);
    return 0;
}

int rt_stream_put(rt_file *f, char c)
{
    if (f->failed)
        return EOF;
    /* In text mode a line feed goes out as CR LF: the CR first, then the character itself. */
    int line = c == '\n';
    char b = line && (f->flags & RT_STREAM_TEXT) ? '\r' : c;
    for (;;) {
        if (f->used == f->capacity && rt_stream_flush(f) != 0)
            return EOF;
        f->buffer[f->used++] = b;
        if (b == c)
            break;
        b = c;
    }
    /* Someone reading the screen wants each line as soon as it is complete. */
    if (line && handle_kind(f) == RT_HANDLE_DEVICE)
        return rt_stream_flush(f);
    return 0;
}

static void put_char(void *ctx, char c)
{
    rt_stream_put((rt_file *)ctx, c);
}

int rt_stream_usable(rt_file *f, uint8_t direction)
{
    if (f && (f->flags & RT_STREAM_OPEN) && (f->flags & direction) == direction)
        return 1;
    errno = EBADF;
    return 0;
}

static int writable(rt_file *f)
{
    return rt_stream_usable(f, RT_STREAM_WRITE);
}

int rt_stream_finish(rt_file *f, int count)
{
    if (f->flags & RT_STREAM_UNBUFFERED)
        rt_stream_flush(f);
    rt_signal_poll();
    return f->failed ? EOF : count;
}

/* The files fopen opened, when the program has it (file.cpp): a program that opens none links
   none of that. */
extern "C" int rt_files_flush(void) __attribute__((weak));

int rt_stdio_flush_all(void)
{
    int a = rt_stream_flush(&stdout_file);
    int b = rt_stream_flush(&stderr_file);
    int c = &rt_files_flush ? rt_files_flush() : 0;
    return a | b | c;
}

int fputs(const char *s, FILE *stream)
{
    rt_signal_poll();
    if (!writable(stream))
        return EOF;
    int count = 0;
    for (; *s; s++, count++)
        rt_stream_put(stream, *s);
    return rt_stream_finish(stream, count);
}

int fputc(int c, FILE *stream)
{
    rt_signal_poll();
    if (!writable(stream))
        return EOF;
    rt_stream_put(stream, (char)c);
    return rt_stream_finish(stream, (unsigned char)c);
}

int putchar(int c)
{
    return fputc(c, stdout);
}

int puts(const char *s)
{
    int count = fputs(s, stdout);
    if (count == EOF || fputc('\n', stdout) == EOF)
        return EOF;
    return count + 1;
}

int fflush(FILE *stream)
{
    rt_signal_poll();
    int result = stream ? rt_stream_flush(stream) : rt_stdio_flush_all();
    rt_signal_poll();
    return result;
}

int vfprintf(FILE *stream, const char *fmt, va_list ap)
{
    rt_signal_poll();
    if (!writable(stream))
        return EOF;
    int count = rt_vformat(put_char, stream, fmt, ap);
    return rt_stream_finish(stream, count);
}

int vprintf(const char *fmt, va_list ap)
{
    return vfprintf(stdout, fmt, ap);
}

int printf(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int count = vfprintf(stdout, fmt, ap);
    va_end(ap);
    return count;
}

int fprintf(FILE *stream, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int count = vfprintf(stream, fmt, ap);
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

int vsprintf(char *buf, const char *fmt, va_list ap)
{
    return rt_vsformat(buf, fmt, ap);
}

int sprintf(char *buf, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int count = rt_vsformat(buf, fmt, ap);
    va_end(ap);
    return count;
}
