/* The 64-bit helpers against the host's own 64-bit arithmetic, over generated operands of every size. */
#include <gtest/gtest.h>

#include <stdint.h>

#include <random>
#include <vector>

namespace rt {
#include "int64.cpp"
}

/* Operands of every magnitude, with the edges: 0, 1, powers of two and their neighbours, the extremes. */
static std::vector<uint64_t> operands(void)
{
    // The pair 0xffffffff and 0x100000000 lies on either side of the border between the 32-bit
    // halves, where carries and borrows cross.
    std::vector<uint64_t> v = {0, 1, 2, 3, 7, 10, 0xffffffffu, 0x100000000ull, 0x7fffffffffffffffull,
                               0x8000000000000000ull, 0xffffffffffffffffull, 0xfffffffffffffffeull};
    // Adding d = -1 as an unsigned value wraps round to a subtraction: bit 4 gives 15, 16 and 17.
    for (int bit = 0; bit < 64; bit++)
        for (int64_t d = -1; d <= 1; d++)
            v.push_back((1ull << bit) + (uint64_t)d);
    // The fixed seed gives the same operands in every run, so a failure can be repeated.
    std::mt19937_64 random(18);
    // Shifting by 0 to 63 spreads the values over all magnitudes; unshifted ones would nearly all
    // fill the upper half.
    for (int i = 0; i < 400; i++)
        v.push_back(random() >> (random() % 64));
    return v;
}

TEST(RuntimeInt64, DivisionAndRemainderMatchTheHost)
{
    std::vector<uint64_t> all = operands();
    int checked = 0;
    for (uint64_t a : all) {
        for (size_t j = 0; j < all.size(); j += 7) {
            uint64_t b = all[j];
            // Dividing by zero is undefined for the host's operators too, so there is nothing to
            // compare with.
            if (b == 0)
                continue;
            // Starting at 1 exposes a helper that never stores the remainder, whenever the right
            // one is not 1.
            uint64_t r = 1;
            ASSERT_EQ(rt::__udivmoddi4(a, b, &r), a / b) << a << " / " << b;
            ASSERT_EQ(r, a % b) << a << " % " << b;
            ASSERT_EQ(rt::__udivdi3(a, b), a / b);
            ASSERT_EQ(rt::__umoddi3(a, b), a % b);
            // The same bits are read as signed from here on, so all ones becomes -1 and both signs
            // get tested.
            int64_t sa = (int64_t)a, sb = (int64_t)b;
            if (sa == INT64_MIN && sb == -1)
                continue; /* overflows on the host too */
            int64_t sr = 1;
            // Both sides must truncate towards zero, with the remainder taking the dividend's
            // sign: -7 / 2 is -3, remainder -1.
            ASSERT_EQ(rt::__divmoddi4(sa, sb, &sr), sa / sb) << sa << " / " << sb;
            ASSERT_EQ(sr, sa % sb) << sa << " % " << sb;
            ASSERT_EQ(rt::__divdi3(sa, sb), sa / sb);
            ASSERT_EQ(rt::__moddi3(sa, sb), sa % sb);
            checked++;
        }
    }
    // Guards against a change to the operands or the skips that would leave the loops passing with
    // little tested.
    EXPECT_GT(checked, 10000);
}

TEST(RuntimeInt64, MultiplyShiftsAndComparisonsMatchTheHost)
{
    std::vector<uint64_t> all = operands();
    for (uint64_t a : all) {
        int64_t sa = (int64_t)a;
        // The count stops at 63 because a shift by 64 is undefined for the host's operators.
        for (int n = 0; n < 64; n++) {
            ASSERT_EQ((uint64_t)rt::__ashldi3(sa, n), a << n) << a << " << " << n;
            ASSERT_EQ(rt::__lshrdi3(a, n), a >> n) << a << " >> " << n;
            ASSERT_EQ(rt::__ashrdi3(sa, n), sa >> n) << sa << " >> " << n;
        }
        ASSERT_EQ((uint64_t)rt::__negdi2(sa), 0 - a);
        for (size_t j = 0; j < all.size(); j += 5) {
            uint64_t b = all[j];
            int64_t sb = (int64_t)b;
            // The product is compared as unsigned, since a * b then wraps to the low 64 bits where
            // a signed product could overflow.
            ASSERT_EQ((uint64_t)rt::__muldi3(sa, sb), a * b) << a << " * " << b;
            // The helpers answer 0, 1 or 2 for less, equal or greater. All ones against 1 gives 0
            // here, as -1, but 2 in the unsigned check below.
            ASSERT_EQ(rt::__cmpdi2(sa, sb), sa < sb ? 0 : sa == sb ? 1 : 2) << sa << " " << sb;
            ASSERT_EQ(rt::__ucmpdi2(a, b), a < b ? 0 : a == b ? 1 : 2) << a << " " << b;
        }
    }
}

/* The references count bits another way: clearing the lowest set bit, isolating it, halving. */
TEST(RuntimeInt64, BitCountsMatchAnotherCount)
{
    for (uint64_t a : operands()) {
        int ones = 0;
        // Each step clears one set bit: 12 goes to 8 and then to 0, which makes two.
        for (uint64_t v = a; v; v &= v - 1)
            ones++;
        EXPECT_EQ(rt::__popcountdi2(a), ones) << a;
        EXPECT_EQ(rt::__paritydi2(a), ones & 1) << a;
        // Zero has no highest or lowest set bit, so the counts below have no answer for it.
        if (a == 0)
            continue;
        int lowest = 0, highest = 0;
        // For 12 the isolated bit is 4, halved twice to reach 1, so lowest is 2.
        for (uint64_t bit = a & (0 - a); bit > 1; bit >>= 1)
            lowest++;
        for (uint64_t v = a; v > 1; v >>= 1)
            highest++;
        EXPECT_EQ(rt::__ctzdi2(a), lowest) << a;
        EXPECT_EQ(rt::__clzdi2(a), 63 - highest) << a;
        EXPECT_EQ(rt::__ffsdi2((int64_t)a), lowest + 1) << a;
        int64_t s = (int64_t)a;
        int same = 0;
        // Counts the bits below the sign that repeat it, stopping at the first that differs: for 1
        // that is bits 62 to 1, so 62.
        for (int bit = 62; bit >= 0 && (((s >> bit) & 1) == ((s >> 63) & 1)); bit--)
            same++;
        EXPECT_EQ(rt::__clrsbdi2(s), same) << s;
    }
    // The loop skips zero before its ffs check, so that case is tested here.
    EXPECT_EQ(rt::__ffsdi2(0), 0);
    EXPECT_EQ(rt::__clrsbdi2(0), 63);
    EXPECT_EQ(rt::__clrsbdi2(-1), 63);
}
