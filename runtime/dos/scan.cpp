/* The scanner behind the scanf family: C99's integer, character, string, set and %n conversions. */
#include <stddef.h>
#include <stdint.h>

#include "digit.h"
#include "scan.h"

static const int NO_WIDTH = 0x7fffffff;

struct input {
    const rt_scan_source *source;
    int count; /* characters consumed so far, for %n */
};

static int next(input *in)
{
    int c = in->source->get(in->source->ctx);
    if (c >= 0)
        in->count++;
    return c;
}

static void give_back(input *in, int c)
{
    if (c >= 0) {
        in->source->unget(in->source->ctx, c);
        in->count--;
    }
}

static int is_space(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/* Skips blanks; the first other character stays in the input. EOF at the end. */
static int skip_space(input *in)
{
    int c;
    while (is_space(c = next(in))) {
    }
    give_back(in, c);
    return c;
}

/* The next character while the width lasts, or -2 once it is used up (then nothing is read). */
static int take(input *in, int *width)
{
    if (*width == 0)
        return -2;
    (*width)--;
    return next(in);
}

/* An integer of at most `width` characters: a sign, a prefix ("0x" for base 16; base 0 finds the base
   as C's integer constants do), digits. 1 with *value set, or 0 when no digit came. "0x" with no
   digit after it is the 0: only one character can go back. */
static int read_integer(input *in, int width, int base, uint64_t *value)
{
    int negative = 0, digits = 0;
    int c = take(in, &width);
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = take(in, &width);
    }
    if ((base == 0 || base == 16) && c == '0') {
        digits = 1;
        c = take(in, &width);
        if (c == 'x' || c == 'X') {
            base = 16;
            c = take(in, &width);
        } else if (base == 0) {
            base = 8;
        }
    }
    if (base == 0)
        base = 10;
    uint64_t v = 0;
    for (; c >= 0 && rt_digit_value(c) < base; digits++) {
        v = v * (unsigned)base + (unsigned)rt_digit_value(c);
        c = take(in, &width);
    }
    give_back(in, c);
    *value = negative ? 0 - v : v;
    return digits > 0;
}

/* Stores an integer through a pointer of the length's width. */
static void store_integer(void *p, int bits, uint64_t v)
{
    if (bits == 8)
        *(int8_t *)p = (int8_t)v;
    else if (bits == 16)
        *(int16_t *)p = (int16_t)v;
    else if (bits == 64)
        *(uint64_t *)p = v;
    else
        *(uint32_t *)p = (uint32_t)v;
}

/* Whether c is in the set that starts after "[" (after "^" when negated); *end is left after its "]". */
static int in_set(const char *set, int c, const char **end)
{
    int negated = *set == '^', found = 0;
    if (negated)
        set++;
    const char *p = set;
    do {
        /* A "]" first is a member; "a-z" is a range unless the "-" is first or last. */
        if (p[1] == '-' && p[2] && p[2] != ']') {
            found |= c >= (unsigned char)p[0] && c <= (unsigned char)p[2];
            p += 3;
        } else {
            found |= c == (unsigned char)*p;
            p++;
        }
    } while (*p && *p != ']');
    *end = *p ? p + 1 : p;
    return found != negated;
}

int rt_vscan(const rt_scan_source *source, const char *fmt, va_list ap_in)
{
    va_list ap;
    va_copy(ap, ap_in);
    input in = {source, 0};
    int stored = 0, converted = 0, c;
    while (*fmt) {
        if (is_space((unsigned char)*fmt)) {
            skip_space(&in);
            fmt++;
            continue;
        }
        if (*fmt != '%' || fmt[1] == '%') {
            if (*fmt == '%') {
                fmt++;
                skip_space(&in);
            }
            c = next(&in);
            if (c != (unsigned char)*fmt) {
                give_back(&in, c);
                if (c < 0 && converted == 0)
                    stored = -1;
                break;
            }
            fmt++;
            continue;
        }
        fmt++;
        int suppress = *fmt == '*';
        if (suppress)
            fmt++;
        int width = 0;
        for (; *fmt >= '0' && *fmt <= '9'; fmt++)
            width = width < 100000 ? width * 10 + (*fmt - '0') : width;
        int bits = 8 * sizeof(int);
        if (*fmt == 'h' || *fmt == 'l') {
            bits = *fmt == 'h' ? 16 : 8 * sizeof(long);
            char first = *fmt++;
            if (*fmt == first) {
                bits = bits == 16 ? 8 : 64;
                fmt++;
            }
        } else if (*fmt == 'j' || *fmt == 'z' || *fmt == 't' || *fmt == 'L') {
            bits = *fmt == 'j' ? 8 * sizeof(intmax_t) : 8 * sizeof(size_t);
            fmt++;
        }
        char conversion = *fmt++;
        if (conversion == 'n') {
            if (!suppress)
                store_integer(va_arg(ap, void *), bits, (uint64_t)in.count);
            continue;
        }
        if (conversion != 'c' && conversion != '[' && skip_space(&in) < 0) {
            if (converted == 0)
                stored = -1;
            break;
        }
        if (width == 0)
            width = conversion == 'c' ? 1 : NO_WIDTH;
        int ok = 0;
        const char *bases = "diouxXp";
        int kind = 0;
        while (bases[kind] && bases[kind] != conversion)
            kind++;
        if (bases[kind]) {
            static const uint8_t base_of[] = {10, 0, 8, 10, 16, 16, 16};
            uint64_t v;
            ok = read_integer(&in, width, base_of[kind], &v);
            if (ok && !suppress) {
                if (conversion == 'p')
                    *va_arg(ap, void **) = (void *)(uintptr_t)v;
                else
                    store_integer(va_arg(ap, void *), bits, v);
            }
        } else if (conversion == 'c' || conversion == 's' || conversion == '[') {
            char *out = suppress ? 0 : va_arg(ap, char *);
            const char *set_end = fmt;
            int n = 0;
            for (; n < width; n++) {
                c = next(&in);
                int take = c >= 0 && (conversion == 'c'   ? 1
                                      : conversion == 's' ? !is_space(c)
                                                          : in_set(fmt, c, &set_end));
                if (!take) {
                    give_back(&in, c);
                    break;
                }
                if (out)
                    out[n] = (char)c;
            }
            if (conversion == '[') {
                in_set(fmt, 0, &set_end);
                fmt = set_end;
            }
            /* %s and %[ add the zero; %c does not, and at the end of the input stores what there was. */
            ok = n > 0;
            if (ok && out && conversion != 'c')
                out[n] = 0;
            if (!ok && n == 0 && c < 0) {
                if (converted == 0)
                    stored = -1;
                break;
            }
        }
        /* Anything else (floating point among it) is a matching failure: the scan stops. */
        if (!ok)
            break;
        converted++;
        if (!suppress)
            stored++;
    }
    va_end(ap);
    return stored;
}
