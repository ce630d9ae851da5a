/* The runtime's formatter against the host C library, its bound on the buffer, and sprintf's form. */
#include <gtest/gtest.h>

#include <stdarg.h>
#include <stdint.h>
#include <sys/types.h>
#include <stdio.h>
#include <string.h>

#include <random>
#include <string>

#include "format.h"

// Checks rt_vsnformat and rt_vsformat by comparing their text and counts with expected results.
// Small variadic wrappers turn an argument list into a va_list for the formatter under test or for
// the host's vsnprintf. Fixed cases cover agreement with the host and results written out by hand;
// further tests cover the buffer bound, the unbounded form and %n, and the last one compares both
// formatters over generated directives.
static std::string ours(const char *fmt, ...)
{
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    int n = rt_vsnformat(buf, sizeof buf, fmt, ap);
    va_end(ap);
    // The returned count equals the string's length only while the output fits, so formats passed
    // here must stay below 2048 characters; the longest fixed cases make 1024.
    EXPECT_EQ(n, (int)strlen(buf)) << fmt;
    return buf;
}

static std::string host(const char *fmt, ...)
{
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

// The bound of 256 must match the size of ours_buf in the generated test, because buf arrives as a
// bare pointer.
static int rt_snformat_test(char *buf, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = rt_vsnformat(buf, 256, fmt, ap);
    va_end(ap);
    return n;
}

struct format_case {
    const char *fmt;
    std::string got;
    std::string want;
};

/* Each format with its values goes through both formatters. */
#define SAME_AS_HOST(fmt, ...) {fmt, ours(fmt, __VA_ARGS__), host(fmt, __VA_ARGS__)}

TEST(RuntimeFormat, ConversionsMatchTheHostLibrary)
{
    // Among the rules compared here: a precision turns the 0 flag off, so %08.3d of 5 is "005"
    // behind five blanks; a zero value with precision 0 prints no digits; a negative star width
    // means left-justified, and a negative star precision counts as none. The short lengths cut
    // the value down, so %hd of 70000 prints 4464 and %hhd of 200 prints -56.
    const format_case cases[] = {
        SAME_AS_HOST("%d|%3d|%2d|%-4d|%05d|%i", 0, 7, 42, 5, -42, 123),
        SAME_AS_HOST("%d|%d|%3d|%2d", -2147483647 - 1, 2147483647, 1234, -7),
        SAME_AS_HOST("%u|%x|%02x|%04x|%x", 4294967295u, 0xbeefu, 5u, 0x1e61u, 0u),
        SAME_AS_HOST("%08lx|%lx|%ld|%lu|%8ld|%-8ld|", (unsigned long)0x1e1e61, (unsigned long)0xdeadbeef,
                     (long)-100000, (unsigned long)3000000000u, (long)-5, (long)-5),
        SAME_AS_HOST("%c|%3c|%-3c|%s|%5s|%-5s|%s", 'x', 'y', 'z', "abc", "ab", "ab", ""),
        SAME_AS_HOST("%%|100%%|%02x%02x|%-05d|%0-5d", 0xabu, 0x1u, 42, 42),
        SAME_AS_HOST("%2d keys now pressed: %d %d ", 3, 29, 42),
        SAME_AS_HOST("num=%3d  st=%04x  '%c'  key=%08lx %08lx", 1, 0x5, 'a', (unsigned long)0x1e1e61,
                     (unsigned long)0xffffffffu),
        SAME_AS_HOST("%X|%04X|%lX|%-6X|%x", 0xbeefu, 0xau, (unsigned long)0xdeadbeef, 0xabu, 0xABu),
        SAME_AS_HOST("%.3d|%.3d|%8.3d|%-8.3d|%08.3d|%.0d|%5.0d|%.0x|%.1d", 7, -7, 42, -42, 5, 0, 0, 0u, 0),
        SAME_AS_HOST("%.2x|%.5X|%.3u|%.10ld|%.2d|%.0d", 0xfu, 0xabcu, 12345u, (long)-123, 1234, 3),
        SAME_AS_HOST("%.5s|%.0s|%.9s|%8.3s|%-8.3s|%.3s", "abcdefgh", "abc", "ab", "abcdef", "abcdef", ""),
        SAME_AS_HOST("%-3c|%3c|%-1c|%c%c", 'a', 'b', 'c', 'd', 'e'),
        SAME_AS_HOST("%*d|%-*d|%*d|%.*s|%.*d|%.*s", 5, 42, 5, 42, -5, 42, 2, "abc", 4, 7, -1, "abc"),
        SAME_AS_HOST("%p|%12p|%-12p|", (void *)0x1234, (void *)0xbeef, (void *)0x10),
        SAME_AS_HOST("A[%+d|%d] [% d|% d] [%+5d|%-+5d|%+05d] [%+d]", 5, 6, 7, -7, 3, 3, 3, 0),
        SAME_AS_HOST("%#x|%#X|%#o|%#o|%#.3o|%#x|%#08x|%#-8x|%o|%5o", 255u, 255u, 8u, 0u, 8u, 0u, 0xabu, 0xabu, 0777u, 9u),
        SAME_AS_HOST("%hd|%hu|%hx|%hhd|%hhu|%hhx|%hd", 70000, 70000, 0x12345, 200, 511, 0x1ff, -2),
        SAME_AS_HOST("%lld|%llu|%llx|%llX|%lli|%-22lld|%022lld|%.20llu", -9223372036854775807ll - 1,
                     18446744073709551615ull, 0xfedcba9876543210ull, 0x1234567890abcdefull, 0ll, -1ll, -42ll, 7ull),
        SAME_AS_HOST("%jd|%ju|%zu|%zd|%zx|%td|%tx", (intmax_t)-5, (uintmax_t)5, (size_t)123456, (ssize_t)-3,
                     (size_t)0xabc, (ptrdiff_t)-77, (ptrdiff_t)0x10),
        SAME_AS_HOST("%+.0d|% .0d|%#.0x|%#.0o|%-#6o|%+3c", 0, 0, 0u, 0u, 8u, 'k'),
    };
    for (const format_case &c : cases)
        EXPECT_EQ(c.got, c.want) << c.fmt;
}

TEST(RuntimeFormat, WhatTheHostLibraryDoesNotFix)
{
    // The wanted texts are written by hand. After an unknown conversion the rest of the format is
    // copied as it stands and takes no more arguments. A floating-point conversion prints the
    // 7-character text "(float)" but still consumes its argument, so a following %d gets the right
    // value; %9f pads it with two blanks. Huge widths and precisions are held to 1024, which is
    // why 1023 fill characters precede or follow the single digit.
    const format_case cases[] = {
        {"%q", ours("a%qb"), "a%qb"},                /* unknown conversion: written as it stands */
        {"%5q", ours("%5q"), "%5q"},
        {"trailing %", ours("x%"), "x%"},
        {"trailing %l", ours("x%l"), "x%l"},
        {"null string", ours("[%s]", (const char *)0), "[(null)]"},
        {"huge width", ours("%99999999999d", 1), std::string(1023, ' ') + "1"},
        {"huge precision", ours("%.99999999999d", 1), std::string(1023, '0') + "1"},
        {"huge star width", ours("%*d", 2000000000, 1), std::string(1023, ' ') + "1"},
        {"huge negative star", ours("%*d", -2147483647 - 1, 1), "1" + std::string(1023, ' ')},
        {"null pointer", ours("[%p] [%7p]", (void *)0, (void *)0), "[(nil)] [  (nil)]"},
        {"unknown, then nothing taken", ours("%d %q %d %s", 1, 2, "x"), "1 %q %d %s"},
        {"unknown after a flag", ours("[%-y|%d]", 5), "[%-y|%d]"},
        {"float taken", ours("[%5.1f|%d|%e|%g|%d]", 2.5, 6, 1e10, 0.5, 7), "[(float)|6|(float)|(float)|7]"},
        {"float width", ours("[%9f|%-9G]", 1.0, 2.0), "[  (float)|(float)  ]"},
        {"long double taken", ours("[%Lf|%d]", (long double)1.5, 8), "[(float)|8]"},
    };
    for (const format_case &c : cases)
        EXPECT_EQ(c.got, c.want) << c.fmt;
}

static int bounded(char *buf, size_t size, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = rt_vsnformat(buf, size, fmt, ap);
    va_end(ap);
    return n;
}

/* Every buffer size from 0 up: a zero-terminated prefix, nothing written past it. */
TEST(RuntimeFormat, NeverWritesPastTheBuffer)
{
    // The text is 24 characters long, so the sizes run from 0 to 26: a size of 24 still loses the
    // last character to the zero, and 25 is the first to hold it all.
    const std::string full = "key=001e1e61 -42 [   ab]";
    for (size_t size = 0; size <= full.size() + 2; size++) {
        // A fresh 'Z' fill for each size keeps the bytes of an earlier round from hiding or faking
        // an overrun; the area is larger than the biggest size tried.
        char area[64];
        memset(area, 'Z', sizeof area);
        int n = bounded(area, size, "key=%08lx %d [%5s]", (unsigned long)0x1e1e61, -42, "ab");
        // The count is that of the full text, however little of it was kept.
        EXPECT_EQ(n, (int)full.size());
        if (size > 0) {
            // One byte goes to the terminating zero, so size 5 keeps the 4 characters "key=".
            size_t kept = size - 1 < full.size() ? size - 1 : full.size();
            EXPECT_EQ(std::string(area), full.substr(0, kept)) << size;
        }
        // Starting at size means that for size 0 even the first byte must be untouched.
        for (size_t i = size; i < sizeof area; i++)
            ASSERT_EQ(area[i], 'Z') << "size " << size << " byte " << i;
    }
}

static int unbounded(char *buf, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = rt_vsformat(buf, fmt, ap);
    va_end(ap);
    return n;
}

/* sprintf's form writes exactly the output and its zero. */
TEST(RuntimeFormat, UnboundedWritesTheOutputAndItsZero)
{
    char area[32];
    memset(area, 'Z', sizeof area);
    EXPECT_EQ(unbounded(area, "%s=%04X", "key", 0x1e61u), 8);
    EXPECT_EQ(std::string(area), "key=1E61");
    // The 8 characters take bytes 0 to 7 and the zero takes byte 8, so byte 9 is the first that
    // must keep its fill.
    EXPECT_EQ(area[9], 'Z');
}

/* %n stores the count so far through each length's pointer type. */
TEST(RuntimeFormat, CountStoresThroughEveryLength)
{
    signed char hh = 0;
    short h = 0;
    int i = 0;
    long l = 0;
    long long ll = 0;
    size_t z = 0;
    // Storing a count prints nothing, so the three conversions after "g" all store 7. Each
    // variable has the exact type its length calls for, as the store goes through a pointer of
    // that type.
    EXPECT_EQ(ours("ab%hhncd%hnef%ng%ln%lln%zn!", &hh, &h, &i, &l, &ll, &z), "abcdefg!");
    EXPECT_EQ(hh, 2);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(i, 6);
    EXPECT_EQ(l, 7);
    EXPECT_EQ(ll, 7);
    EXPECT_EQ(z, 7u);
}

/* Generated conversions, each with a random argument and a %d after it that must stay in place:
   flags, widths and precisions (given and through *), every length, every integer conversion. */
TEST(RuntimeFormat, DifferentialOverGeneratedConversions)
{
    // A fixed seed makes a run repeat the same sequence of cases, so a failure can be reproduced.
    std::mt19937_64 random(2018);
    const char *lengths[] = {"", "hh", "h", "l", "ll", "j", "z", "t"};
    const char conversions[] = "diouxXcsp";
    const char *strings[] = {"", "a", "keyboard", "x y z"};
    int checked = 0;
    for (int i = 0; i < 20000; i++) {
        // The modulus is the number of letters in conversions, which leaves out the literal's
        // terminating zero; it has to change along with the list.
        char conversion = conversions[random() % 9];
        bool integer = strchr("diouxX", conversion) != 0;
        std::string directive = "%";
        for (char flag : std::string("-+ #0"))
            if (random() % 4 == 0) {
                // Only flags that C defines for the conversion are used: '-' with any of them, '0'
                // with integers, '+' and ' ' with d and i, '#' with o, x and X. Other pairs are
                // undefined, and the host's output would then prove nothing.
                bool fits = flag == '-' || (integer && (flag == '0' || ((flag == '+' || flag == ' ') && strchr("di", conversion)) ||
                                                        (flag == '#' && strchr("oxX", conversion))));
                if (fits)
                    directive += flag;
            }
        bool star_width = false, star_precision = false;
        // Widths run from -8 to 21 and precisions from -4 to 20. Negative values reach the
        // formatters only through *, because a minus sign written in the directive would be read
        // as a flag; a written width therefore uses the absolute value.
        int width = (int)(random() % 30) - 8, precision = (int)(random() % 25) - 4;
        switch (random() % 3) {
        case 0: break;
        case 1: directive += std::to_string(width < 0 ? -width : width); break;
        case 2: directive += "*"; star_width = true; break;
        }
        // Precision is left out for c and p, where C does not define it.
        if ((integer || conversion == 's') && random() % 2) {
            directive += ".";
            if (random() % 2) {
                directive += "*";
                star_precision = true;
            } else if (precision >= 0 && random() % 4) {
                // When no digits are added, the bare "." stands for precision 0.
                directive += std::to_string(precision);
            }
        }
        // The other conversions get no length, since %lc and %ls would expect wide characters.
        const char *length = integer ? lengths[random() % 8] : "";
        directive += length;
        directive += conversion;
        // The trailing %d always receives 4321, so a conversion that takes an argument of the
        // wrong size shows up as a wrong number there.
        std::string fmt = "<" + directive + "|%d>";
        // The random shift of 0 to 63 bits spreads the magnitudes: a shift of 60 leaves a value
        // from 0 to 15, whereas unshifted values would nearly all be huge.
        uint64_t raw = random() >> (random() % 64);
        char ours_buf[256], host_buf[256];
        int ours_n = 0, host_n = 0;
        /* Both formatters with the same arguments; star values first, as the format takes them. */
#define BOTH(...)                                                                                      \
    do {                                                                                                \
        if (star_width && star_precision) {                                                             \
            ours_n = rt_snformat_test(ours_buf, fmt.c_str(), width, precision, __VA_ARGS__, 4321);      \
            host_n = snprintf(host_buf, sizeof host_buf, fmt.c_str(), width, precision, __VA_ARGS__, 4321); \
        } else if (star_width || star_precision) {                                                      \
            int star = star_width ? width : precision;                                                  \
            ours_n = rt_snformat_test(ours_buf, fmt.c_str(), star, __VA_ARGS__, 4321);                  \
            host_n = snprintf(host_buf, sizeof host_buf, fmt.c_str(), star, __VA_ARGS__, 4321);         \
        } else {                                                                                        \
            ours_n = rt_snformat_test(ours_buf, fmt.c_str(), __VA_ARGS__, 4321);                        \
            host_n = snprintf(host_buf, sizeof host_buf, fmt.c_str(), __VA_ARGS__, 4321);               \
        }                                                                                               \
    } while (0)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
        // A std::string lets the branches below compare the length by content. Each branch casts
        // raw to a type as wide as the directive reads; hh and h fall to the last one, because
        // they are passed as int. Characters are kept to codes 32 to 126, so no zero byte can cut
        // the comparison of the two texts short.
        std::string len = length;
        if (conversion == 'c')
            BOTH((int)(' ' + raw % 95));
        else if (conversion == 's')
            BOTH(strings[raw % 4]);
        else if (conversion == 'p')
            BOTH((void *)(uintptr_t)raw);
        else if (len == "ll")
            BOTH((long long)raw);
        else if (len == "l")
            BOTH((long)raw);
        else if (len == "j")
            BOTH((intmax_t)raw);
        else if (len == "z" || len == "t")
            BOTH((size_t)raw);
        else
            BOTH((int)raw);
#pragma GCC diagnostic pop
#undef BOTH
        // The message carries the raw value, width and precision, which together with the format
        // are enough to replay a failing integer case by hand. The assertion leaves the test at
        // the first mismatch.
        ASSERT_EQ(std::string(ours_buf), std::string(host_buf)) << fmt << " raw " << raw << " w " << width << " p " << precision;
        // Equal texts do not prove equal return values, so the counts are compared separately.
        ASSERT_EQ(ours_n, host_n) << fmt;
        checked++;
    }
    EXPECT_EQ(checked, 20000);
}
