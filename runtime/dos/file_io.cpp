/* Reading and writing files: text mode turns CR LF into LF and back; end-of-file and error indicators. */
#include <errno.h>
#include <stdint.h>
#include <stdio.h>

#include "dosrt.h"
#include "internal.h"
#include "stream.h"

/* Refills the buffer with DOS service 0x3F: 0 with bytes in it, or EOF at the end or on an error.
   Before standard input is read, waiting output goes out, so that a prompt is on the screen. */
static int fill(rt_file *f)
{
    if (f->at_end || f->failed)
        return EOF;
    if (f->handle == 0)
        rt_stdio_flush_all();
    int32_t got = rt_dos_call(0x3F00, f->handle, f->capacity, f->buffer);
    f->next = 0;
    f->used = 0;
    if (got < 0) {
        f->failed = 1;
        return EOF;
    }
    if (got == 0) {
        f->at_end = 1;
        return EOF;
    }
    f->used = (uint16_t)got;
    return 0;
}

static int get_byte(rt_file *f)
{
    if (f->next == f->used && fill(f) != 0)
        return EOF;
    return (unsigned char)f->buffer[f->next++];
}

/* Text mode hands out CR LF as LF; a CR before anything else stays. */
static int get_char(rt_file *f)
{
    if (f->has_pushback) {
        f->has_pushback = 0;
        return f->pushback;
    }
    int c = get_byte(f);
    if (c != '\r' || !(f->flags & RT_STREAM_TEXT))
        return c;
    if (f->next == f->used && fill(f) != 0)
        return '\r';
    if (f->buffer[f->next] == '\n') {
        f->next++;
        return '\n';
    }
    return '\r';
}

static int readable(FILE *f)
{
    return rt_stream_usable(f, RT_STREAM_READ);
}

int rt_stream_get(rt_file *f)
{
    return get_char(f);
}

int fgetc(FILE *f)
{
    rt_signal_poll();
    if (!readable(f))
        return EOF;
    return get_char(f);
}

/* One character of pushback; it clears the end-of-file indicator. */
int ungetc(int c, FILE *f)
{
    if (c == EOF || !readable(f) || f->has_pushback)
        return EOF;
    f->has_pushback = 1;
    f->pushback = (uint8_t)c;
    f->at_end = 0;
    return (unsigned char)c;
}

char *fgets(char *s, int n, FILE *f)
{
    rt_signal_poll();
    if (!readable(f) || n <= 0)
        return 0;
    int i = 0;
    while (i < n - 1) {
        int c = get_char(f);
        if (c == EOF)
            break;
        s[i++] = (char)c;
        if (c == '\n')
            break;
    }
    s[i] = 0;
    return (i == 0 && n > 1) || f->failed ? 0 : s;
}

/* Whole items only; the overflowing product of size and count is refused. */
static int total_bytes(size_t size, size_t count, size_t *total)
{
    if (size != 0 && count > (size_t)-1 / size) {
        errno = EINVAL;
        return -1;
    }
    *total = size * count;
    return 0;
}

size_t fread(void *buffer, size_t size, size_t count, FILE *f)
{
    rt_signal_poll();
    size_t total;
    if (!readable(f) || total_bytes(size, count, &total) != 0 || total == 0)
        return 0;
    unsigned char *out = (unsigned char *)buffer;
    size_t done = 0;
    for (; done < total; done++) {
        int c = get_char(f);
        if (c == EOF)
            break;
        out[done] = (unsigned char)c;
    }
    return done / size;
}

/* The count is of items known written: one caught by a failing flush (a full disk) is not. */
size_t fwrite(const void *buffer, size_t size, size_t count, FILE *f)
{
    rt_signal_poll();
    size_t total;
    if (!rt_stream_usable(f, RT_STREAM_WRITE) || total_bytes(size, count, &total) != 0 || total == 0)
        return 0;
    const char *in = (const char *)buffer;
    size_t safe = 0;
    for (size_t i = 0; i < total; i++) {
        /* Room for a CR LF, so that the flush falls between bytes of the caller's. */
        if (f->used + 2 > f->capacity) {
            if (rt_stream_flush(f) != 0)
                return safe / size;
            safe = i;
        }
        if (rt_stream_put(f, in[i]) != 0)
            return safe / size;
        if (f->used == 0)
            safe = i + 1; /* a screen took the line */
    }
    return rt_stream_finish(f, 0) == EOF ? safe / size : count;
}

int feof(FILE *f)
{
    return f && f->at_end;
}

int ferror(FILE *f)
{
    return f && f->failed;
}

void clearerr(FILE *f)
{
    if (f) {
        f->at_end = 0;
        f->failed = 0;
    }
}

