/* The C library beyond files and the heap: printf's flags and lengths, 64-bit arithmetic, number
   conversion, sorting, strings, sscanf. Standard C only: the same lines come from the host's library. */
#include <errno.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "rtcheck.h"

/* Operands the compiler cannot fold: each operation goes through the 64-bit helpers. */
static volatile long long big_a = 1234567890123ll, big_b = -987654ll;
// The top bit is set, so a signed division or an arithmetic right shift would print different
// digits from the unsigned ones.
static volatile unsigned long long big_u = 0xfedcba9876543210ull;
static volatile int shift = 37;

static void check_printf_flags(void)
{
    // The short lengths keep only the low bits of the int passed: 70000 prints as 4464 under %hd,
    // 300 as 44 under %hhd, 0x1ff as ff.
    printf("flags: A[%+d|%d] [% d] [%#x|%#o|%#X] [%-6d|%06d|%+06d] [%hd|%hu|%hhd|%hhx]\n", 5, 6, 42, 255u, 8u,
           0xabu, -12, -12, 12, 70000, 70000, 300, 0x1ffu);
    int count = 0;
    // %n stores the length written up to that point, so the last bracket is not counted.
    printf("lengths: [%lld] [%llu] [%llx] [%zu] [%jd] [%td] [%-5.3s]%n [%*.*d]\n", -9223372036854775807ll - 1,
           18446744073709551615ull, 0x123456789abcdefull, (size_t)1234, (intmax_t)-77, (ptrdiff_t)-3, "abcdef",
           &count, 7, 4, 42);
    // Needs its own printf: arguments are evaluated before the call, so count would still be 0 in
    // the one that sets it.
    printf("count: %d\n", count);
}

static void check_int64(void)
{
    long long a = big_a, b = big_b;
    unsigned long long u = big_u;
    printf("64-bit: %lld %lld %lld %lld\n", a * b, a / b, a % b, -a / 7);
    printf("64-bit unsigned: %llu %llu %llx %llx %llx\n", u / 1000000007ull, u % 1000000007ull, u << shift,
           u >> shift, (unsigned long long)(a >> shift));
    printf("64-bit compare: %d %d %d\n", a > b, (unsigned long long)a < u, b < -987653ll);
}

static int compare_ints(const void *x, const void *y)
{
    int a = *(const int *)x, b = *(const int *)y;
    // Two comparisons instead of a - b, which could overflow for ints far apart.
    return (a > b) - (a < b);
}

static void check_stdlib(void)
{
    char *end;
    // Base 0 takes the base from the prefix: the result is -31 and end stops at "!".
    long hex = strtol("  -0x1F!", &end, 0);
    printf("strtol: %ld [%s] %ld %ld", hex, end, strtol("0777", 0, 0), strtol("z", 0, 36));
    errno = 0;
    long big = strtol("99999999999999999999", &end, 10);
    // Printed as a comparison, since the value of LONG_MAX differs with the width of long.
    printf(" %d %d [%s]", big == __LONG_MAX__, errno == ERANGE, end);
    printf(" %lu %d\n", strtoul("4294967295", 0, 10), strtoul("-1", 0, 10) == (unsigned long)-1);
    div_t d = div(-7, 2);
    ldiv_t ld = ldiv(100000L, -7L);
    printf("arith: %d %ld %d %d %ld %ld %ld %ld\n", abs(-5), labs(-70000L), d.quot, d.rem, ld.quot, ld.rem,
           atol("  -123abc"), (long)atoi("+45"));
    int numbers[] = {5, -3, 99, 0, 42, -3, 17, 8};
    // Sorted to -3 -3 0 5 8 17 42 99, which bsearch relies on: 42 is at index 6, and 6 would fall
    // between 5 and 8.
    qsort(numbers, 8, sizeof numbers[0], compare_ints);
    int key = 42, missing = 6;
    int *found = (int *)bsearch(&key, numbers, 8, sizeof numbers[0], compare_ints);
    printf("qsort:");
    for (int i = 0; i < 8; i++)
        printf(" %d", numbers[i]);
    printf("; bsearch 42 at %d, 6 %s\n", found ? (int)(found - numbers) : -1,
           bsearch(&missing, numbers, 8, sizeof numbers[0], compare_ints) ? "found" : "missing");
}

static void check_string_search(void)
{
    char text[] = "key=value; other=more";
    printf("search: [%s] [%s] %d %d [%s] [%s] %d\n", strstr(text, "other"), strstr(text, "") == text ? "self" : "?",
           (int)strspn(text, "eky"), (int)strcspn(text, ";="), strpbrk(text, ";="), strrchr(text, '='),
           memchr(text, 'v', 5) == 0);
    printf("tokens:");
    // strtok overwrites separators in text with nulls, so the searches above must come first. A
    // run such as "; " counts as one separator.
    for (char *t = strtok(text, "=; "); t; t = strtok(0, "=; "))
        printf(" [%s]", t);
    char *copy = strdup("copied");
    char *part = strndup("partial", 4);
    char joined[16] = "ab";
    strncat(joined, "cdefgh", 3);
    printf("; %s %s %s %d\n", copy, part, joined, strcoll("a", "b") < 0);
    free(copy);
    free(part);
    printf("strerror: %s; %s\n", strerror(ENOENT), strerror(ENOSPC));
}

static void check_sscanf(void)
{
    int a = 0, b = 0, n = 0;
    unsigned x = 0;
    long long big = 0;
    short h = 0;
    char word[12] = "", set[12] = "", c[3] = "";
    // %2c skips no white space and takes " x". The result is 8, as %n is not counted, and n
    // becomes 44.
    int got = sscanf("  42,-0x1f ff  123456789012 -5 name=vexel; xyz", "%d,%i %x %lld %hd %[a-z]=%11[^;];%2c%n", &a, &b,
                     &x, &big, &h, word, set, c, &n);
    // %2c adds no terminator, hence the precision of 2.
    printf("sscanf: %d: %d %d %u %lld %d [%s] [%s] [%.2s] %d\n", got, a, b, x, big, h, word, set, c, n);
    // A mismatch after one conversion gives 1; input that ends before the first gives EOF.
    printf("sscanf stops: %d %d\n", sscanf("7 x", "%d %d", &a, &b), sscanf("", "%d", &a));
}

void check_library(void)
{
    check_printf_flags();
    check_int64();
    check_stdlib();
    check_string_search();
    check_sscanf();
}
