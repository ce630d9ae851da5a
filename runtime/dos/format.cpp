/* The formatter behind printf, sprintf and snprintf: %s %c %d %i %u %x %X %p %%, flags - and 0, width, precision, l. */
#include <stdint.h>

#include "format.h"

static const int WIDTH_MAX = 1024; /* wider requests, and longer precisions, are cut here */

struct field {
    rt_sink sink;
    void   *ctx;
    int     count;
};

static void emit(field *f, char c)
{
    f->sink(f->ctx, c);
    f->count++;
}

static void emit_repeat(field *f, char c, int n)
{
    for (; n > 0; n--)
        emit(f, c);
}

/* An optional prefix (sign or "0x"), `zeros` leading zeros, then text of length n, padded to
   width on the left with blanks or zeros (zeros go after the prefix) or on the right with blanks. */
static void emit_padded(field *f, const char *prefix, int zeros, const char *text, int n, int width,
                        int left, int zero)
{
    int prefix_length = 0;
    while (prefix[prefix_length])
        prefix_length++;
    int pad = width - n - zeros - prefix_length;
    if (!left && !zero)
        emit_repeat(f, ' ', pad);
    for (int i = 0; i < prefix_length; i++)
        emit(f, prefix[i]);
    if (!left && zero)
        emit_repeat(f, '0', pad);
    emit_repeat(f, '0', zeros);
    for (int i = 0; i < n; i++)
        emit(f, text[i]);
    if (left)
        emit_repeat(f, ' ', pad);
}

/* The decimal digits of a width or a precision, capped at WIDTH_MAX. */
static int read_number(const char **fmt)
{
    int n = 0;
    for (; **fmt >= '0' && **fmt <= '9'; (*fmt)++)
        if (n < WIDTH_MAX)
            n = n * 10 + (**fmt - '0');
    return n > WIDTH_MAX ? WIDTH_MAX : n;
}

static char *digits_of(char *end, unsigned long value, unsigned base, const char *alphabet)
{
    char *p = end;
    do
        *--p = alphabet[value % base];
    while (value /= base);
    return p;
}

int rt_vformat(rt_sink sink, void *ctx, const char *fmt, va_list ap)
{
    static const char lower[] = "0123456789abcdef";
    static const char upper[] = "0123456789ABCDEF";
    field f = {sink, ctx, 0};
    while (*fmt) {
        if (*fmt != '%') {
            emit(&f, *fmt++);
            continue;
        }
        const char *start = fmt++;
        int left = 0, zero = 0, width = 0, precision = -1, is_long = 0;
        for (;; fmt++) {
            if (*fmt == '-')
                left = 1;
            else if (*fmt == '0')
                zero = 1;
            else
                break;
        }
        if (*fmt == '*') {
            fmt++;
            int w = va_arg(ap, int);
            if (w < 0) {
                left = 1;
                w = w < -WIDTH_MAX ? WIDTH_MAX : -w;
            }
            width = w > WIDTH_MAX ? WIDTH_MAX : w;
        } else {
            width = read_number(&fmt);
        }
        if (*fmt == '.') {
            fmt++;
            if (*fmt == '*') {
                fmt++;
                int p = va_arg(ap, int);
                precision = p < 0 ? -1 : (p > WIDTH_MAX ? WIDTH_MAX : p);
            } else {
                precision = read_number(&fmt);
            }
        }
        if (*fmt == 'l') {
            is_long = 1;
            fmt++;
        }

        char digits[24];
        char *end = digits + sizeof digits;
        char *p = end;
        const char *prefix = "";
        unsigned long value;
        char conversion = *fmt;
        switch (conversion) {
        case 'd':
        case 'i': {
            long v = is_long ? va_arg(ap, long) : va_arg(ap, int);
            value = v < 0 ? 0 - (unsigned long)v : (unsigned long)v;
            prefix = v < 0 ? "-" : "";
            p = digits_of(end, value, 10, lower);
            break;
        }
        case 'u':
        case 'x':
        case 'X':
            value = is_long ? va_arg(ap, unsigned long) : va_arg(ap, unsigned int);
            p = digits_of(end, value, conversion == 'u' ? 10 : 16, conversion == 'X' ? upper : lower);
            break;
        case 'p':
            value = (uintptr_t)va_arg(ap, void *);
            if (value == 0) {
                emit_padded(&f, "", 0, "(nil)", 5, width, left, 0);
                fmt++;
                continue;
            }
            prefix = "0x";
            p = digits_of(end, value, 16, lower);
            precision = -1;
            zero = 0;
            break;
        case 'c':
            *--p = (char)va_arg(ap, int);
            emit_padded(&f, "", 0, p, 1, width, left, 0);
            fmt++;
            continue;
        case 's': {
            const char *s = va_arg(ap, const char *);
            if (!s)
                s = "(null)";
            int n = 0;
            while (s[n] && (precision < 0 || n < precision))
                n++;
            emit_padded(&f, "", 0, s, n, width, left, 0);
            fmt++;
            continue;
        }
        case '%':
            emit(&f, '%');
            fmt++;
            continue;
        default:
            /* Not a conversion this formatter knows: the text goes out as written. */
            for (; start < fmt; start++)
                emit(&f, *start);
            continue;
        }
        /* A precision is the least number of digits; with it, 0 is no digits at all and the 0 flag is dropped. */
        int n = (int)(end - p);
        if (precision == 0 && n == 1 && *p == '0')
            n = 0;
        int zeros = precision > n ? precision - n : 0;
        emit_padded(&f, prefix, zeros, p, n, width, left, zero && !left && precision < 0);
        fmt++;
    }
    return f.count;
}

struct bounded {
    char  *buf;
    size_t size;
    size_t used;
};

static void put_bounded(void *ctx, char c)
{
    bounded *b = (bounded *)ctx;
    if (b->used + 1 < b->size)
        b->buf[b->used] = c;
    b->used++;
}

int rt_vsnformat(char *buf, size_t size, const char *fmt, va_list ap)
{
    bounded b = {buf, size, 0};
    int count = rt_vformat(put_bounded, &b, fmt, ap);
    if (size > 0)
        buf[b.used < size ? b.used : size - 1] = 0;
    return count;
}

static void put_unbounded(void *ctx, char c)
{
    char **p = (char **)ctx;
    *(*p)++ = c;
}

int rt_vsformat(char *buf, const char *fmt, va_list ap)
{
    char *p = buf;
    int count = rt_vformat(put_unbounded, &p, fmt, ap);
    *p = 0;
    return count;
}
