// The formatter behind printf and snprintf: %s %c %d %i %u %x and %%, flags - and 0, a width, l.
#include "format.h"

static const int WIDTH_MAX = 1024; // wider requests are cut here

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

// text of length n with an optional sign, padded to width on the left with
// blanks or zeros (zeros go after the sign) or on the right with blanks.
static void emit_padded(field *f, char sign, const char *text, int n, int width, int left, int zero)
{
    int pad = width - n - (sign ? 1 : 0);
    if (!left && !zero)
        emit_repeat(f, ' ', pad);
    if (sign)
        emit(f, sign);
    if (!left && zero)
        emit_repeat(f, '0', pad);
    for (int i = 0; i < n; i++)
        emit(f, text[i]);
    if (left)
        emit_repeat(f, ' ', pad);
}

int rt_vformat(rt_sink sink, void *ctx, const char *fmt, va_list ap)
{
    field f = {sink, ctx, 0};
    while (*fmt) {
        if (*fmt != '%') {
            emit(&f, *fmt++);
            continue;
        }
        const char *start = fmt++;
        int left = 0, zero = 0, width = 0, is_long = 0;
        for (;; fmt++) {
            if (*fmt == '-')
                left = 1;
            else if (*fmt == '0')
                zero = 1;
            else
                break;
        }
        for (; *fmt >= '0' && *fmt <= '9'; fmt++)
            if (width < WIDTH_MAX)
                width = width * 10 + (*fmt - '0');
        if (width > WIDTH_MAX)
            width = WIDTH_MAX;
        if (*fmt == 'l') {
            is_long = 1;
            fmt++;
        }

        char digits[24];
        char *end = digits + sizeof digits;
        char *p = end;
        char sign = 0;
        unsigned long value;
        char conversion = *fmt;
        switch (conversion) {
        case 'd':
        case 'i': {
            long v = is_long ? va_arg(ap, long) : va_arg(ap, int);
            value = v < 0 ? 0 - (unsigned long)v : (unsigned long)v;
            sign = v < 0 ? '-' : 0;
            do
                *--p = (char)('0' + value % 10);
            while (value /= 10);
            break;
        }
        case 'u':
        case 'x':
            value = is_long ? va_arg(ap, unsigned long) : va_arg(ap, unsigned int);
            if (conversion == 'u') {
                do
                    *--p = (char)('0' + value % 10);
                while (value /= 10);
            } else {
                do
                    *--p = "0123456789abcdef"[value & 15];
                while (value >>= 4);
            }
            break;
        case 'c':
            *--p = (char)va_arg(ap, int);
            zero = 0;
            break;
        case 's': {
            const char *s = va_arg(ap, const char *);
            if (!s)
                s = "(null)";
            int n = 0;
            while (s[n])
                n++;
            emit_padded(&f, 0, s, n, width, left, 0);
            fmt++;
            continue;
        }
        case '%':
            emit(&f, '%');
            fmt++;
            continue;
        default:
            // Not a conversion this formatter knows: the text goes out as written.
            for (; start < fmt; start++)
                emit(&f, *start);
            continue;
        }
        emit_padded(&f, sign, p, (int)(end - p), width, left, zero && !left);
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
