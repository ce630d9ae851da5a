/* The runtime's formatter against the host C library, its bound on the buffer, and sprintf's form. */
#include <gtest/gtest.h>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "format.h"

static std::string ours(const char *fmt, ...)
{
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    int n = rt_vsnformat(buf, sizeof buf, fmt, ap);
    va_end(ap);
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

struct format_case {
    const char *fmt;
    std::string got;
    std::string want;
};

/* Each format with its values goes through both formatters. */
#define SAME_AS_HOST(fmt, ...) {fmt, ours(fmt, __VA_ARGS__), host(fmt, __VA_ARGS__)}

TEST(RuntimeFormat, ConversionsMatchTheHostLibrary)
{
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
    };
    for (const format_case &c : cases)
        EXPECT_EQ(c.got, c.want) << c.fmt;
}

TEST(RuntimeFormat, WhatTheHostLibraryDoesNotFix)
{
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
    const std::string full = "key=001e1e61 -42 [   ab]";
    for (size_t size = 0; size <= full.size() + 2; size++) {
        char area[64];
        memset(area, 'Z', sizeof area);
        int n = bounded(area, size, "key=%08lx %d [%5s]", (unsigned long)0x1e1e61, -42, "ab");
        EXPECT_EQ(n, (int)full.size());
        if (size > 0) {
            size_t kept = size - 1 < full.size() ? size - 1 : full.size();
            EXPECT_EQ(std::string(area), full.substr(0, kept)) << size;
        }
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
    EXPECT_EQ(area[9], 'Z');
}
