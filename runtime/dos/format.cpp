/* The formatter behind the printf family: C99's integer, character, string and pointer conversions. */
#include <stdint.h>

#include "format.h"

static const int WIDTH_MAX = 1024; /* wider requests, and longer precisions, are cut here */

/* A length modifier is kept as the argument's width in bits; 128 marks L (long double). */
static const int LONG_DOUBLE_BITS = 128;

enum { F_LEFT = 1, F_PLUS = 2, F_SPACE = 4, F_ALT = 8, F_ZERO = 16 };

struct field {
    rt_sink sink;
    void   *ctx;
    int     count;
};

__attribute__((noinline)) static void emit(field *f, char c)
{
    f->sink(f->ctx, c);
    f->count++;
}

/* n characters from text on, stepping `step` (0 repeats the first). */
__attribute__((noinline)) static void emit_run(field *f, const char *text, int n, int step)
{
    for (; n > 0; n--, text += step)
        emit(f, *text);
}

/* A width or a precision: its decimal digits, or "*" and an int argument, capped at WIDTH_MAX; gives
   the format after it. */
__attribute__((noinline)) static const char *read_count(const char *fmt, va_list *ap, int *count)
{
    int n = 0;
    if (*fmt == '*') {
        fmt++;
        n = va_arg(*ap, int);
    }
    for (unsigned d; (d = (unsigned)(*fmt - '0')) < 10; fmt++)
        if (n < WIDTH_MAX)
            n = n * 10 + (int)d;
    *count = n > WIDTH_MAX ? WIDTH_MAX : n;
    return fmt;
}

/* The digits of a 64-bit value, divided a 16-bit piece at a time so that only 32-bit divisions are
   needed (printf then needs no 64-bit division helper). */
__attribute__((noinline)) static char *digits_of(char *end, uint64_t value, unsigned base, int upper)
{
    uint32_t hi = (uint32_t)(value >> 32), lo = (uint32_t)value;
    char *p = end;
    do {
        uint32_t r = hi % base;
        hi /= base;
        uint32_t t = (r << 16) | (lo >> 16);
        uint32_t q1 = t / base;
        t = ((t % base) << 16) | (lo & 0xffff);
        lo = (q1 << 16) | (t / base);
        uint32_t d = t % base;
        *--p = (char)(d < 10 ? '0' + d : (upper ? 'A' - 10 : 'a' - 10) + d);
    } while (hi | lo);
    return p;
}

/* The argument of an integer conversion, widened to 64 bits; a signed one's magnitude, with '-' put
   in *sign when it is negative (sign is null for an unsigned conversion). */
__attribute__((noinline)) static uint64_t fetch_integer(va_list *ap, int bits, int *sign)
{
    uint64_t v;
    if (bits == 64) {
        v = va_arg(*ap, unsigned long long);
    } else {
        uint32_t w = va_arg(*ap, uint32_t);
        int shift = bits < 32 ? 32 - bits : 0;
        w <<= shift;
        v = sign ? (uint64_t)(int32_t)((int32_t)w >> shift) : w >> shift;
    }
    if (sign && (int64_t)v < 0) {
        *sign = '-';
        v = 0 - v;
    }
    return v;
}

/* %n: the count so far, stored through a pointer of the length's width (an int's for L), a byte at a
   time from the lowest: shifted right eight bits after each, the count gives a 64-bit store its sign. */
__attribute__((noinline)) static void store_count(va_list *ap, int bits, int count)
{
    int8_t *p = va_arg(*ap, int8_t *);
    int bytes = bits == LONG_DOUBLE_BITS ? (int)sizeof(int) : bits / 8;
    for (int i = 0; i < bytes; i++) {
        p[i] = (int8_t)count;
        count >>= 8;
    }
}

/* The position of c in set (a short string), or -1. */
__attribute__((noinline)) static int find(const char *set, char c)
{
    for (int i = 0; set[i]; i++)
        if (set[i] == c)
            return i;
    return -1;
}

int rt_vformat(rt_sink sink, void *ctx, const char *fmt, va_list ap_in)
{
    va_list args;
    va_copy(args, ap_in);
    va_list *ap = &args;
    field f = {sink, ctx, 0};
    while (*fmt) {
        if (*fmt != '%') {
            emit(&f, *fmt++);
            continue;
        }
        const char *start = fmt++;
        int flags = 0, width, precision = -1, length = 8 * sizeof(int), i;
        while ((i = find("-+ #0", *fmt)) >= 0) {
            flags |= 1 << i;
            fmt++;
        }
        fmt = read_count(fmt, ap, &width);
        if (width < 0) {
            flags |= F_LEFT;
            width = width < -WIDTH_MAX ? WIDTH_MAX : -width;
        }
        if (*fmt == '.') {
            fmt = read_count(fmt + 1, ap, &precision);
            if (precision < 0)
                precision = -1;
        }
        /* hh and ll double h and l. */
        static const char length_letters[] = "hljztL";
        static const uint8_t length_bits[] = {16, 8 * sizeof(long), 8 * sizeof(intmax_t), 8 * sizeof(size_t),
                                              8 * sizeof(size_t), LONG_DOUBLE_BITS};
        if ((i = find(length_letters, *fmt)) >= 0) {
            length = length_bits[i];
            if (*++fmt == length_letters[i] && i < 2) {
                length = i ? 64 : 8;
                fmt++;
            }
        }

        /* What goes out: the prefix (up to two characters, the first in the low byte: a sign,
           "0x" or "0X"), `zeros` leading zeros, then n characters of text, padded to the width. */
        char digits[24];
        char *end = digits + sizeof digits;
        const char *text = end;
        int prefix = 0, zeros = 0, n = 0;
        char conversion = *fmt++;
        int kind = find("diouxXp", conversion);
        if (kind >= 0) {
            unsigned base = "\12\12\10\12\20\20\20"[kind];
            uint64_t v;
            if (kind == 6) {
                v = (uintptr_t)va_arg(*ap, void *);
                flags &= F_LEFT;
                precision = -1;
                prefix = '0' | 'x' << 8;
            } else {
                if (kind < 2)
                    prefix = (flags & F_PLUS) ? '+' : (flags & F_SPACE) ? ' ' : 0;
                v = fetch_integer(ap, length, kind < 2 ? &prefix : 0);
                if ((flags & F_ALT) && base == 16 && v != 0)
                    prefix = '0' | conversion << 8;
            }
            if (kind == 6 && v == 0) {
                text = "(nil)";
                n = 5;
                prefix = 0;
            } else {
                /* A precision is the least number of digits; with it, 0 is no digits at all and the
                   0 flag is dropped. "#" makes octal begin with a 0. */
                text = digits_of(end, v, base, conversion == 'X');
                n = (int)(end - text);
                if (precision == 0 && v == 0)
                    n = 0;
                zeros = precision > n ? precision - n : 0;
                if ((flags & F_ALT) && base == 8 && zeros == 0 && (n == 0 || *text != '0'))
                    zeros = 1;
                if (precision >= 0)
                    flags &= ~F_ZERO;
            }
        } else {
            flags &= F_LEFT;
            if (conversion == 'c') {
                digits[0] = (char)va_arg(*ap, int);
                text = digits;
                n = 1;
            } else if (conversion == 's') {
                text = va_arg(*ap, const char *);
                if (!text)
                    text = "(null)";
                while (text[n] && (precision < 0 || n < precision))
                    n++;
            } else if (conversion == 'n') {
                store_count(ap, length, f.count);
                continue;
            } else if (conversion && find("aefg", (char)(conversion | 0x20)) >= 0) {
                /* No floating point: the value is taken, so that later arguments stay in place, and
                   "(float)" stands for it. */
                if (length == LONG_DOUBLE_BITS)
                    (void)va_arg(*ap, long double);
                else
                    (void)va_arg(*ap, double);
                text = "(float)";
                n = 7;
            } else if (conversion == '%') {
                emit(&f, '%');
                continue;
            } else {
                /* Not a conversion: its argument's size is unknown, so from here on the format goes
                   out as it stands and no more arguments are taken. */
                while (*start)
                    emit(&f, *start++);
                break;
            }
        }
        int prefix_length = (prefix != 0) + (prefix > 0xff);
        int pad = width - n - zeros - prefix_length;
        if (pad < 0)
            pad = 0;
        if ((flags & (F_LEFT | F_ZERO)) == F_ZERO) {
            zeros += pad; /* the zeros go after the prefix */
            pad = 0;
        }
        if (!(flags & F_LEFT))
            emit_run(&f, " ", pad, 0);
        for (; prefix; prefix >>= 8)
            emit(&f, (char)prefix);
        emit_run(&f, "0", zeros, 0);
        emit_run(&f, text, n, 1);
        if (flags & F_LEFT)
            emit_run(&f, " ", pad, 0);
    }
    va_end(args);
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

/* Unbounded: no buffer reaches the end of the address space. */
int rt_vsformat(char *buf, const char *fmt, va_list ap)
{
    return rt_vsnformat(buf, SIZE_MAX, fmt, ap);
}
