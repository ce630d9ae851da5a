/* strftime's conversions in the C locale, into a bounded buffer. */
#include "time_conv.h"

// Expands a strftime format into a bounded buffer. put_format copies plain characters and hands
// each conversion to convert, which writes names and numbers through put or calls put_format again
// for composites such as %c and %T. These share one struct out, whose count keeps growing after
// the buffer is full, so rt_strftime can tell at the end whether the text fitted.
static const char *const day_names[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
                                         "Friday", "Saturday"};
static const char *const month_names[12] = {"January", "February", "March", "April", "May", "June",
                                            "July", "August", "September", "October", "November",
                                            "December"};

struct out {
    char *s;
    size_t max;
    size_t n;
};

static void put(struct out *o, char c)
{
    if (o->n < o->max)
        o->s[o->n] = c;
    o->n++;
}

// Stops at limit or at the end of the text: 3 cuts a name to its abbreviation, while 10 exceeds
// the longest name (9 letters) and so keeps it whole.
static void put_text(struct out *o, const char *text, size_t limit)
{
    for (size_t i = 0; i < limit && text[i]; i++)
        put(o, text[i]);
}

/* value in at least `width` digits, padded with pad (0 for none beyond the digits). */
static void put_number(struct out *o, int value, int width, char pad)
{
    char digits[12];
    int n = 0;
    // Negating in unsigned arithmetic also gives the right magnitude for the smallest int, which
    // has no positive counterpart.
    unsigned v = value < 0 ? 0u - (unsigned)value : (unsigned)value;
    do {
        digits[n++] = (char)('0' + v % 10);
        v /= 10;
    } while (v);
    if (value < 0)
        put(o, '-');
    // The sign is not counted in the width: -5 with width 2 and pad '0' comes out as "-05".
    for (int i = n; i < width; i++)
        put(o, pad);
    while (n > 0)
        put(o, digits[--n]);
}

static const char *name_of(const char *const *names, int count, int i)
{
    return i >= 0 && i < count ? names[i] : "?";
}

/* Week of the year with weeks starting on first_day (0 Sunday, 1 Monday); days before the first
   such day are week 0. */
static int week_number(const struct tm *tm, int first_day)
{
    // Days since the latest first_day; the +7 keeps the remainder from going negative, so Sunday
    // in a Monday week is (0 - 1 + 7) % 7 = 6.
    int wday = (tm->tm_wday - first_day + 7) % 7;
    // With Sunday weeks and January 1 a Wednesday, that day gives (0 + 7 - 3) / 7 = 0 and Sunday,
    // January 5 gives (4 + 7 - 0) / 7 = 1.
    return (tm->tm_yday + 7 - wday) / 7;
}

static void convert(struct out *o, char c, const struct tm *tm);

static void put_format(struct out *o, const char *fmt, const struct tm *tm)
{
    for (; *fmt; fmt++) {
        // A lone % at the end has no conversion character after it and is written out itself.
        if (*fmt != '%' || !fmt[1]) {
            put(o, *fmt);
            continue;
        }
        convert(o, *++fmt, tm);
    }
}

static void convert(struct out *o, char c, const struct tm *tm)
{
    int hour12 = tm->tm_hour % 12 == 0 ? 12 : tm->tm_hour % 12;
    switch (c) {
    case 'a': put_text(o, name_of(day_names, 7, tm->tm_wday), 3); break;
    case 'A': put_text(o, name_of(day_names, 7, tm->tm_wday), 10); break;
    case 'b':
    case 'h': put_text(o, name_of(month_names, 12, tm->tm_mon), 3); break;
    case 'B': put_text(o, name_of(month_names, 12, tm->tm_mon), 10); break;
    case 'c': put_format(o, "%a %b %e %H:%M:%S %Y", tm); break;
    case 'C': put_number(o, (tm->tm_year + 1900) / 100, 2, '0'); break;
    case 'd': put_number(o, tm->tm_mday, 2, '0'); break;
    case 'D': put_format(o, "%m/%d/%y", tm); break;
    case 'e': put_number(o, tm->tm_mday, 2, ' '); break;
    case 'F': put_format(o, "%Y-%m-%d", tm); break;
    case 'H': put_number(o, tm->tm_hour, 2, '0'); break;
    case 'I': put_number(o, hour12, 2, '0'); break;
    case 'j': put_number(o, tm->tm_yday + 1, 3, '0'); break;
    case 'm': put_number(o, tm->tm_mon + 1, 2, '0'); break;
    case 'M': put_number(o, tm->tm_min, 2, '0'); break;
    case 'n': put(o, '\n'); break;
    case 'p': put_text(o, tm->tm_hour < 12 ? "AM" : "PM", 2); break;
    case 'R': put_format(o, "%H:%M", tm); break;
    case 'S': put_number(o, tm->tm_sec, 2, '0'); break;
    case 't': put(o, '\t'); break;
    case 'T':
    case 'X': put_format(o, "%H:%M:%S", tm); break;
    case 'u': put_number(o, tm->tm_wday == 0 ? 7 : tm->tm_wday, 1, '0'); break;
    case 'U': put_number(o, week_number(tm, 0), 2, '0'); break;
    case 'w': put_number(o, tm->tm_wday, 1, '0'); break;
    case 'W': put_number(o, week_number(tm, 1), 2, '0'); break;
    case 'x': put_format(o, "%m/%d/%y", tm); break;
    case 'y': put_number(o, (tm->tm_year + 1900) % 100, 2, '0'); break;
    case 'Y': put_number(o, tm->tm_year + 1900, 1, '0'); break;
    case 'Z': break; /* DOS knows no time zone */
    case '%': put(o, '%'); break;
    default: /* not a conversion: written out as it stands */
        put(o, '%');
        put(o, c);
        break;
    }
}

size_t rt_strftime(char *s, size_t max, const char *fmt, const struct tm *tm)
{
    struct out o = {s, max, 0};
    put_format(&o, fmt, tm);
    // The zero needs a place too: "%H:%M" makes 5 characters, so max 5 fails and max 6 succeeds.
    if (o.n >= max) {
        if (max > 0)
            s[0] = 0;
        return 0;
    }
    s[o.n] = 0;
    return o.n;
}
