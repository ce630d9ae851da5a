/* strtol, strtoul, the abs and div families, rand, qsort and bsearch against the host C library. */
#include <gtest/gtest.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

namespace rt {
#include "intdiv.cpp"
#include "qsort.cpp"
#include "rand.cpp"
#include "strtol.cpp"
}

/* strtol and strtoul on one text in one base: the value, where they stopped, errno. For a bad base
   the host leaves the end pointer as it was; the runtime sets it to the text (tested below). */
static void expect_same_conversion(const std::string &text, int base)
{
    const char *s = text.c_str();
    char *ours_end, *host_end;
    // Base 0 is not a bad one: it takes the base from the prefix, so it goes through the full
    // comparison below.
    if (base < 0 || base == 1 || base > 36) {
        errno = 0;
        EXPECT_EQ(rt::strtol(s, &ours_end, base), strtol(s, &host_end, base));
        EXPECT_EQ(errno, EINVAL);
        EXPECT_EQ(ours_end, s);
        errno = 0;
        // Only the runtime is called here, so the errno checked next is its own.
        EXPECT_EQ(rt::strtoul(s, &ours_end, base), 0u);
        EXPECT_EQ(errno, EINVAL);
        return;
    }
    // A successful call leaves errno as it was, so it is cleared before each call; an old ERANGE
    // would otherwise look like a new one.
    errno = 0;
    long ours = rt::strtol(s, &ours_end, base);
    // Saved now because the host's call below uses the same errno.
    int ours_errno = errno;
    errno = 0;
    long host = strtol(s, &host_end, base);
    ASSERT_EQ(ours, host) << "strtol \"" << text << "\" base " << base;
    ASSERT_EQ(ours_end - s, host_end - s) << "strtol \"" << text << "\" base " << base;
    ASSERT_EQ(ours_errno, errno) << "strtol \"" << text << "\" base " << base;
    errno = 0;
    unsigned long uours = rt::strtoul(s, &ours_end, base);
    ours_errno = errno;
    errno = 0;
    unsigned long uhost = strtoul(s, &host_end, base);
    ASSERT_EQ(uours, uhost) << "strtoul \"" << text << "\" base " << base;
    ASSERT_EQ(ours_end - s, host_end - s) << "strtoul \"" << text << "\" base " << base;
    ASSERT_EQ(ours_errno, errno) << "strtoul \"" << text << "\" base " << base;
}

TEST(RuntimeStdlib, StrtolMatchesTheHostLibrary)
{
    // Where long has 64 bits, the long numbers lie just inside and just outside the limits of both
    // functions. Others stop early: "019" in base 0 is octal and gives 1, stopping at the 9.
    // strtoul negates in unsigned arithmetic, so "-18446744073709551615" gives 1. Bases 1, 37 and
    // -1 take the bad-base path.
    const struct { const char *text; int base; } cases[] = {
        {"0", 10}, {"  42", 10}, {"\t\n-17xyz", 10}, {"+9", 10}, {"", 10}, {"   ", 10}, {"-", 10}, {"+ 1", 10},
        {"0x1F", 16}, {"0X1f", 0}, {"0x", 16}, {"0xg", 0}, {"1f", 16}, {"017", 0}, {"019", 0}, {"08", 0},
        {"0", 0}, {"z", 36}, {"Zz", 36}, {"101", 2}, {"102", 2}, {"777", 8}, {"-0x10", 16},
        {"9223372036854775807", 10}, {"9223372036854775808", 10}, {"-9223372036854775808", 10},
        {"-9223372036854775809", 10}, {"18446744073709551615", 10}, {"18446744073709551616", 10},
        {"-18446744073709551615", 10}, {"99999999999999999999999", 10}, {"-1", 10}, {"12", 1}, {"12", 37},
        {"12", -1},
    };
    for (auto &c : cases)
        expect_same_conversion(c.text, c.base);
}

/* Generated texts: blanks, signs, prefixes, digits of every base, junk after; lengths up to past the limits. */
TEST(RuntimeStdlib, StrtolDifferentialOverGeneratedTexts)
{
    std::mt19937 random(1018);
    // Index 0 to 9 is a decimal digit, and the whole string has 44 characters; the modulus used
    // for picking below must follow its length.
    const char *digits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFXZ";
    const char *lead[] = {"", " ", "\t", "  \n", "-", "+", " -", "0x", "0X", "-0x", "0", "- "};
    const char *tail[] = {"", " ", "x", "g", "9", "-", ".5", "z"};
    for (int i = 0; i < 6000; i++) {
        std::string text = lead[random() % 12];
        // Up to 23 digits, while 20 or more, with no leading zeros, already pass the signed 64-bit
        // limit in base 10.
        int n = (int)(random() % 24);
        for (int k = 0; k < n; k++)
            text += digits[random() % (random() % 2 ? 10 : 44)];
        text += tail[random() % 8];
        // The last entry ranges over 0 to 36, so it sometimes gives 1 and tests the bad-base path
        // too.
        int bases[] = {0, 10, 16, 8, 2, 36, (int)(random() % 37)};
        expect_same_conversion(text, bases[random() % 7]);
    }
}

TEST(RuntimeStdlib, ArithmeticMatchesTheHostLibrary)
{
    // The smallest int is left out because its absolute value does not fit an int.
    const long values[] = {0, 1, -1, 7, -7, 100, -100, 2147483647, -2147483647};
    for (long a : values) {
        EXPECT_EQ(rt::abs((int)a), abs((int)a));
        EXPECT_EQ(rt::labs(a), labs(a));
        // Tripling 2147483647 goes past 32 bits where long is wider, so a helper that cuts its
        // argument to an int would fail.
        EXPECT_EQ(rt::llabs(a * 3), llabs(a * 3));
        for (long b : values) {
            if (b == 0)
                continue;
            // Quotients truncate towards zero, and the remainder keeps the dividend's sign: 100 by
            // -7 gives -14 and 2.
            div_t d = rt::div((int)a, (int)b);
            div_t h = div((int)a, (int)b);
            EXPECT_EQ(d.quot, h.quot) << a << " " << b;
            EXPECT_EQ(d.rem, h.rem) << a << " " << b;
            ldiv_t ld = rt::ldiv(a, b);
            EXPECT_EQ(ld.quot, a / b);
            EXPECT_EQ(ld.rem, a % b);
            lldiv_t lld = rt::lldiv(a * 5, b);
            EXPECT_EQ(lld.quot, a * 5 / b);
            EXPECT_EQ(lld.rem, a * 5 % b);
        }
    }
}

/* rand stays in 0..RAND_MAX, covers it, repeats for a seed, and starts as srand(1) does. */
TEST(RuntimeStdlib, RandIsRepeatableAndSpread)
{
    // These draws must come before any srand call in the process, since they record the sequence
    // that an unseeded generator gives.
    std::vector<int> first;
    for (int i = 0; i < 20; i++)
        first.push_back(rt::rand());
    rt::srand(1);
    for (int i = 0; i < 20; i++)
        EXPECT_EQ(rt::rand(), first[i]);
    rt::srand(1234);
    // low starts at the top and high at the bottom, so the first draws replace them.
    int low = RAND_MAX, high = 0, buckets[16] = {0};
    for (int i = 0; i < 32000; i++) {
        int r = rt::rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
        low = r < low ? r : low;
        high = r > high ? r : high;
        // 32767 / 2048 is 15, so the two checks above also keep the index within the 16 buckets.
        buckets[r / 2048]++;
    }
    EXPECT_LT(low, 50);
    EXPECT_GT(high, 32700);
    // An even spread puts 2000 of the 32000 draws in each bucket; 1600 allows a fifth less.
    for (int b : buckets)
        EXPECT_GT(b, 1600) << "a sixteenth of the range is rarely hit";
    rt::srand(1234);
    int again = rt::rand();
    rt::srand(1234);
    EXPECT_EQ(rt::rand(), again);
}

static int compare_ints(const void *a, const void *b)
{
    // Subtracting the values could overflow for distant ints; the two comparisons give -1, 0 or 1
    // for any pair.
    int x = *(const int *)a, y = *(const int *)b;
    return (x > y) - (x < y);
}

// key holds two letters and the terminator that strcmp needs. order plays no part in the
// comparison, so it shows whether the whole item moved with its key.
struct record {
    char key[3];
    short order;
};

static int compare_records(const void *a, const void *b)
{
    return strcmp(((const record *)a)->key, ((const record *)b)->key);
}

TEST(RuntimeStdlib, QsortSortsAsTheHostAndBsearchFinds)
{
    std::mt19937 random(77);
    for (int n : {0, 1, 2, 3, 5, 16, 17, 100, 1000}) {
        // A spread of 3 gives only -1, 0 and 1, so the larger arrays are full of duplicates; the
        // wide spread gives few.
        for (int spread : {3, 1000000}) {
            std::vector<int> ours(n), host;
            for (int &v : ours)
                v = (int)(random() % spread) - spread / 2;
            // Copied before sorting, so both sorts start from the same order.
            host = ours;
            rt::qsort(ours.data(), ours.size(), sizeof(int), compare_ints);
            qsort(host.data(), host.size(), sizeof(int), compare_ints);
            // Equal ints cannot be told apart, so the two sorts may order duplicates differently
            // and still match.
            ASSERT_EQ(ours, host) << n << " items";
            for (int k = 0; k < n; k++) {
                int *found = (int *)rt::bsearch(&host[k], ours.data(), ours.size(), sizeof(int), compare_ints);
                // With duplicates any equal item is a valid find, so the value is checked and not
                // the address.
                ASSERT_TRUE(found && *found == host[k]);
            }
            // Every value is below spread, so twice that is never present; with n = 0 this also
            // searches an empty array.
            int missing = spread * 2;
            EXPECT_EQ(rt::bsearch(&missing, ours.data(), ours.size(), sizeof(int), compare_ints), nullptr);
        }
    }
    /* Items of an odd size, swapped byte by byte. */
    record items[] = {{"dd", 0}, {"aa", 1}, {"cc", 2}, {"bb", 3}, {"ee", 4}};
    rt::qsort(items, 5, sizeof(record), compare_records);
    std::string keys;
    for (auto &r : items)
        keys += std::string(r.key) + std::to_string(r.order) + " ";
    // The keys are all different, so only one order is right, and each digit is the item's place
    // before the sort.
    EXPECT_EQ(keys, "aa1 bb3 cc2 dd0 ee4 ");
    record key = {"cc", 0};
    // The key's order of 0 is ignored, and cc now stands third; being unique, it allows the
    // address itself to be checked.
    EXPECT_EQ(rt::bsearch(&key, items, 5, sizeof(record), compare_records), &items[2]);
}
