/* The scanf family's scanner against the host's sscanf: tables of cases and generated ones. */
#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <random>
#include <string>

namespace rt {
#include "sscanf.cpp"
}

#pragma GCC diagnostic ignored "-Wformat-nonliteral"

/* Up to four slots of every kind, filled with a pattern first so that a slot left alone shows. */
struct slots {
    // Each element is wide enough for any integer conversion used here and for the host's
    // pointers, so one array serves them all through casts.
    long long ll[4];
    char text[4][16];
    int n[2];
};

// Both copies must start with identical bytes, because the comparison covers the whole struct. A
// store that is too wide, or one past its item, then shows as a changed pattern byte.
static void clear(slots &s)
{
    memset(&s, 0x5a, sizeof s);
}

// The arguments name their targets through s, which each inner block binds to a different struct,
// so the same text writes to o for the runtime and to h for the host. The arguments are expanded
// twice and must have no side effects.
#define BOTH_SAME(input, fmt, ...)                                                                 \
    do {                                                                                           \
        slots o, h;                                                                                \
        clear(o);                                                                                  \
        clear(h);                                                                                  \
        int ours_count, host_count;                                                                \
        {                                                                                          \
            slots &s = o;                                                                          \
            ours_count = rt::sscanf(input, fmt, __VA_ARGS__);                                      \
        }                                                                                          \
        {                                                                                          \
            slots &s = h;                                                                          \
            host_count = sscanf(input, fmt, __VA_ARGS__);                                          \
        }                                                                                          \
        EXPECT_EQ(ours_count, host_count) << "\"" << input << "\" with " << fmt;                 \
        EXPECT_EQ(memcmp(&o, &h, sizeof o), 0) << "\"" << input << "\" with " << fmt;            \
    } while (0)

TEST(RuntimeScan, IntegersMatchTheHostLibrary)
{
    BOTH_SAME("42 -17 +5", "%d %d %d", (int *)&s.ll[0], (int *)&s.ll[1], (int *)&s.ll[2]);
    // %i takes the base from the prefix: these read as 31, 15, 9 and -16.
    BOTH_SAME("0x1f 017 9 -0x10", "%i %i %i %i", (int *)&s.ll[0], (int *)&s.ll[1], (int *)&s.ll[2], (int *)&s.ll[3]);
    // %u accepts a sign, so -1 wraps round to the largest unsigned value.
    BOTH_SAME("ff 0XfF 777 -1", "%x %X %o %u", (unsigned *)&s.ll[0], (unsigned *)&s.ll[1], (unsigned *)&s.ll[2],
              (unsigned *)&s.ll[3]);
    // The widths cut one run of digits into 123, 45 and 678.
    BOTH_SAME("12345678", "%3d%2d%d", (int *)&s.ll[0], (int *)&s.ll[1], (int *)&s.ll[2]);
    BOTH_SAME("-9223372036854775808 18446744073709551615", "%lld %llu", &s.ll[0], (unsigned long long *)&s.ll[1]);
    // 300, -2 and 70000 do not fit their targets. The runtime must leave the same bytes as the
    // host, and the pattern around each target shows whether a store was too wide.
    BOTH_SAME("300 -2 70000 65535", "%hhd %hhu %hd %hu", (signed char *)&s.ll[0], (unsigned char *)&s.ll[1],
              (short *)&s.ll[2], (unsigned short *)&s.ll[3]);
    BOTH_SAME("7 8 9 10", "%jd %zu %td %ld", (intmax_t *)&s.ll[0], (size_t *)&s.ll[1], (ptrdiff_t *)&s.ll[2],
              (long *)&s.ll[3]);
    // %n counts the skipped blanks as well, so it stores 6 here, and it does not add to the
    // returned count.
    BOTH_SAME("  \t\n 5x", "%d%n", (int *)&s.ll[0], &s.n[0]);
    // A mismatch returns 0, while the two inputs below end before any conversion and return EOF.
    BOTH_SAME("abc", "%d", (int *)&s.ll[0]);
    BOTH_SAME("", "%d", (int *)&s.ll[0]);
    BOTH_SAME("   ", "%d", (int *)&s.ll[0]);
    BOTH_SAME("5 x", "%d %d", (int *)&s.ll[0], (int *)&s.ll[1]);
    BOTH_SAME("5", "%d %d", (int *)&s.ll[0], (int *)&s.ll[1]);
    // A sign must be followed directly by a digit, so the blank makes this a mismatch.
    BOTH_SAME("- 5", "%d", (int *)&s.ll[0]);
    // %*d reads the 1 without storing or counting it, so the result is 2, and %n stores 4, the
    // position of the 3.
    BOTH_SAME("1 2 3", "%*d %d %n%d", (int *)&s.ll[0], &s.n[0], (int *)&s.ll[1]);
    BOTH_SAME("0x", "%x%n", (unsigned *)&s.ll[0], &s.n[0]);
    BOTH_SAME("0", "%i%n", (int *)&s.ll[0], &s.n[0]);
    BOTH_SAME("0x12345", "%p", (void **)&s.ll[0]);
    // The leading 0 selects octal, where 8 is no digit: %i stores 0 and leaves the 8 for %d.
    BOTH_SAME("08", "%i%d", (int *)&s.ll[0], (int *)&s.ll[1]);
}

TEST(RuntimeScan, TextsSetsAndLiteralsMatchTheHostLibrary)
{
    BOTH_SAME("hello world", "%s %s", s.text[0], s.text[1]);
    BOTH_SAME("hello world", "%3s%s", s.text[0], s.text[1]);
    // %c neither skips blanks nor adds a terminator: the first two store the blanks, the third
    // stores abc, and the pattern after them must stay.
    BOTH_SAME("  abc", "%c%c%3c", s.text[0], s.text[1], s.text[2]);
    // The input ends before the width is filled, so both the count and the bytes stored so far are
    // compared.
    BOTH_SAME("ab", "%5c", s.text[0]);
    BOTH_SAME("key=value;rest", "%[a-z]=%[^;];%s", s.text[0], s.text[1], s.text[2]);
    // A ] placed first belongs to the set, and a - placed first stands for itself, so the items
    // are "]]" and "a-b".
    BOTH_SAME("]]a-b", "%[]]%[-ab]", s.text[0], s.text[1]);
    BOTH_SAME("abc123", "%[^0-9]%n%2[0-9]", s.text[0], &s.n[0], s.text[1]);
    BOTH_SAME("x", "%[0-9]", s.text[0]);
    BOTH_SAME("100%done", "%d%%%s", (int *)&s.ll[0], s.text[0]);
    BOTH_SAME("100 % done", "%d %% %s", (int *)&s.ll[0], s.text[0]);
    BOTH_SAME("a:b", "a:%s", s.text[0]);
    // The literal : does not match the ;, so the scan stops with 0 and text[0] keeps its pattern.
    BOTH_SAME("a;b", "a:%s", s.text[0]);
    BOTH_SAME("", "x%s", s.text[0]);
    BOTH_SAME("", "%n", &s.n[0]);
    BOTH_SAME("12 ab", "%*s %s", s.text[0]);
    BOTH_SAME("a b", "%c %*c%n", s.text[0], &s.n[0]);
}

/* No floating point: a %f stops the scan there, the items before it stored. */
TEST(RuntimeScan, FloatingPointStopsTheScan)
{
    // The host would read 2.5, so BOTH_SAME cannot be used here. b starts at 0 to show that the
    // last %d was not reached.
    int a = 0, b = 0;
    float f = 0;
    EXPECT_EQ(rt::sscanf("4 2.5 7", "%d %f %d", &a, &f, &b), 1);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 0);
}

/* Generated inputs: numbers in every base with blanks, signs, prefixes and junk, read with every
   integer conversion, length and width; texts through %s, %c and sets. */
TEST(RuntimeScan, DifferentialOverGeneratedInputs)
{
    std::mt19937_64 random(3018);
    const char *lengths[] = {"", "hh", "h", "l", "ll", "j", "z", "t"};
    const char conversions[] = "diouxX";
    const char *sets[] = {"[a-z]", "[^ ]", "[0-9a-f]", "[^,]", "[]x]", "[-q]"};
    int checked = 0;
    for (int i = 0; i < 12000; i++) {
        std::string input;
        input += std::string(random() % 3, " \t\n"[random() % 3]);
        int kind = (int)(random() % 4);
        std::string fmt;
        // Three kinds in four are integers and the fourth is text.
        if (kind < 3) {
            char conversion = conversions[random() % 6];
            int base = strchr("dui", conversion) ? 10 : conversion == 'o' ? 8 : 16;
            if (random() % 3 == 0)
                input += "-+"[random() % 2];
            if (conversion == 'i') {
                // For %i the input's prefix decides the base, so the base is picked first and the
                // matching prefix is put before the digits.
                base = (int)(random() % 3);
                base = base == 0 ? 10 : base == 1 ? 8 : 16;
                input += base == 8 ? "0" : base == 16 ? (random() % 2 ? "0x" : "0X") : "";
            } else if (base == 16 && random() % 3 == 0) {
                input += "0x";
            }
            // These limits keep the value within 63 bits: 15 hex digits take 60, 21 octal digits
            // take 63, and 18 decimal digits stay below 10^18.
            int digits = 1 + (int)(random() % (base == 16 ? 15 : base == 8 ? 21 : 18));
            // The first digit is never zero, so it cannot turn into an octal or hex prefix by
            // chance: base 8 picks from 1 to 7.
            input += "123456789abcdef"[random() % (base - 1)];
            for (int k = 1; k < digits; k++)
                input += "0123456789abcdefABCDEF"[random() % (base == 16 ? 22 : base)];
            input += std::string(" ,xg.z").substr(random() % 6, 1); /* no digit: values stay in range */
            fmt = "%";
            // Widths of 3 to 22 include the sign and prefix, so they can cut a number short or
            // exceed it.
            if (random() % 3 == 0)
                fmt += std::to_string(3 + random() % 20);
            fmt += lengths[random() % 8];
            fmt += conversion;
        } else {
            int n = 1 + (int)(random() % 10);
            for (int k = 0; k < n; k++)
                input += "abcxyz019 ,]-q"[random() % 14];
            int which = (int)(random() % 3);
            fmt = "%";
            // %c gets a width each time; the other two get one about half the time.
            if (which == 1 || random() % 2)
                fmt += std::to_string(1 + random() % 9);
            fmt += which == 0 ? "s" : which == 1 ? "c" : sets[random() % 6];
        }
        // This is reached only if the conversion succeeded, so it compares where the scan stopped;
        // otherwise n keeps its pattern.
        fmt += "%n";
        slots o, h;
        clear(o);
        clear(h);
        // Text goes into the ll array too: at most two blanks, ten characters and a terminator, 13
        // bytes of its 32.
        int ours_count = rt::sscanf(input.c_str(), fmt.c_str(), &o.ll[0], &o.n[0]);
        int host_count = sscanf(input.c_str(), fmt.c_str(), &h.ll[0], &h.n[0]);
        ASSERT_EQ(ours_count, host_count) << "\"" << input << "\" with " << fmt;
        ASSERT_EQ(memcmp(&o, &h, sizeof o), 0) << "\"" << input << "\" with " << fmt << ": " << o.ll[0] << " vs " << h.ll[0]
                                               << ", n " << o.n[0] << " vs " << h.n[0];
        checked++;
    }
    EXPECT_EQ(checked, 12000);
}
