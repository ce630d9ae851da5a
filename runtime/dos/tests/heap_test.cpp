/* The heap allocator over a static arena: exhaustion, fragmentation and merging, realloc, calloc. */
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "heap.h"

static const size_t ARENA = 4096;
alignas(4) static uint8_t arena[ARENA + 8];

static void fresh(void)
{
    memset(arena, 0xEE, sizeof arena);
    rt_heap_init(arena, ARENA);
}

static bool inside(void *p, size_t n)
{
    return (uint8_t *)p >= arena && (uint8_t *)p + n <= arena + ARENA;
}

/* Blocks of n bytes until the arena is full: each inside it, aligned, its own bytes intact. */
static std::vector<uint8_t *> fill_with(size_t n)
{
    std::vector<uint8_t *> blocks;
    while (uint8_t *p = (uint8_t *)rt_heap_alloc(n)) {
        EXPECT_TRUE(inside(p, n));
        EXPECT_EQ((uintptr_t)p % 4, 0u);
        memset(p, (int)blocks.size() + 1, n);
        blocks.push_back(p);
        if (blocks.size() > ARENA)
            break;
    }
    for (size_t i = 0; i < blocks.size(); i++)
        for (size_t j = 0; j < n; j++)
            EXPECT_EQ(blocks[i][j], (uint8_t)(i + 1)) << "block " << i << " byte " << j;
    return blocks;
}

TEST(RuntimeHeap, FillsTheArenaAndThenSaysNo)
{
    const size_t sizes[] = {1, 3, 4, 60, 100, 1000, ARENA - 4};
    for (size_t n : sizes) {
        fresh();
        std::vector<uint8_t *> blocks = fill_with(n);
        size_t block = std::max<size_t>(8, (n + 4 + 3) / 4 * 4);
        EXPECT_EQ(blocks.size(), ARENA / block) << n;
        /* What is left is less than one more block. */
        size_t rest = ARENA - blocks.size() * block;
        EXPECT_EQ(rt_heap_alloc(rest > 4 ? rest - 3 : 0), nullptr) << n;
        EXPECT_EQ(arena[ARENA], 0xEE) << "wrote past the arena";
    }
    fresh();
    const size_t too_big[] = {ARENA - 3, ARENA, ARENA + 1, (size_t)-1, (size_t)-4};
    for (size_t n : too_big)
        EXPECT_EQ(rt_heap_alloc(n), nullptr) << n;
    EXPECT_NE(rt_heap_alloc(ARENA - 4), nullptr);
}

/* Three neighbours freed in every order merge back into one block that spans the arena. */
TEST(RuntimeHeap, FreedNeighboursMergeInEveryOrder)
{
    int order[] = {0, 1, 2};
    do {
        fresh();
        void *b[3] = {rt_heap_alloc(1000), rt_heap_alloc(1000), rt_heap_alloc(1000)};
        void *tail = rt_heap_alloc(1000);
        ASSERT_TRUE(b[0] && b[1] && b[2] && tail);
        for (int i : order)
            rt_heap_free(b[i]);
        rt_heap_free(tail);
        EXPECT_NE(rt_heap_alloc(ARENA - 4), nullptr) << order[0] << order[1] << order[2];
    } while (std::next_permutation(order, order + 3));
}

TEST(RuntimeHeap, AHoleTakesOnlyWhatFits)
{
    fresh();
    std::vector<uint8_t *> blocks = fill_with(96); /* 100-byte blocks */
    rt_heap_free(blocks[3]);
    rt_heap_free(blocks[5]);
    EXPECT_EQ(rt_heap_alloc(97), nullptr) << "two holes apart are not one";
    rt_heap_free(blocks[4]);
    uint8_t *big = (uint8_t *)rt_heap_alloc(296);
    EXPECT_EQ(big, blocks[3]) << "first fit, in the merged hole";
    EXPECT_EQ(blocks[6][0], 7) << "the neighbour is untouched";
    EXPECT_EQ(blocks[2][95], 3);
}

TEST(RuntimeHeap, ReallocKeepsTheData)
{
    fresh();
    uint8_t *a = (uint8_t *)rt_heap_alloc(40);
    uint8_t *wall = (uint8_t *)rt_heap_alloc(40);
    for (int i = 0; i < 40; i++)
        a[i] = (uint8_t)i;
    uint8_t *moved = (uint8_t *)rt_heap_realloc(a, 200);
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, a) << "the wall is in the way";
    for (int i = 0; i < 40; i++)
        EXPECT_EQ(moved[i], i);
    /* The freed place takes a block again; growing into the free space after it stays in place. */
    EXPECT_EQ(rt_heap_alloc(40), a);
    uint8_t *grown = (uint8_t *)rt_heap_realloc(moved, 1000);
    EXPECT_EQ(grown, moved);
    for (int i = 0; i < 40; i++)
        EXPECT_EQ(grown[i], i);
    uint8_t *shrunk = (uint8_t *)rt_heap_realloc(grown, 8);
    EXPECT_EQ(shrunk, grown);
    EXPECT_EQ(shrunk[7], 7);
    EXPECT_EQ(rt_heap_realloc(shrunk, ARENA), nullptr);
    EXPECT_EQ(shrunk[7], 7) << "a failed realloc keeps the block";
    /* Left: the new block at a (44), the wall (44), the shrunk one (12); all the rest is one free block. */
    EXPECT_NE(rt_heap_alloc(ARENA - 44 - 44 - 12 - 4), nullptr) << "the shrunk block gave its rest back";
    (void)wall;
}

TEST(RuntimeHeap, ReallocOfNullAllocates)
{
    fresh();
    void *p = rt_heap_realloc(nullptr, 16);
    EXPECT_TRUE(p && inside(p, 16));
}

TEST(RuntimeHeap, CallocZeroesAndRefusesOverflow)
{
    fresh();
    uint8_t *p = (uint8_t *)rt_heap_alloc(64);
    memset(p, 0xAB, 64);
    rt_heap_free(p);
    uint8_t *z = (uint8_t *)rt_heap_calloc(16, 4);
    ASSERT_EQ(z, p);
    for (int i = 0; i < 64; i++)
        EXPECT_EQ(z[i], 0);
    const size_t half = (size_t)1 << (sizeof(size_t) * 8 / 2);
    struct { size_t count, size; } overflowing[] = {{half, half}, {(size_t)-1, 2}, {2, (size_t)-1 / 2 + 1}};
    for (auto &c : overflowing)
        EXPECT_EQ(rt_heap_calloc(c.count, c.size), nullptr) << c.count << " x " << c.size;
}

/* Null, a pointer not from the heap and a second free leave every live block as it was. */
TEST(RuntimeHeap, FreeIgnoresWhatIsNotALiveBlock)
{
    fresh();
    uint8_t *a = (uint8_t *)rt_heap_alloc(100);
    uint8_t *b = (uint8_t *)rt_heap_alloc(100);
    memset(b, 0x5A, 100);
    rt_heap_free(nullptr);
    rt_heap_free(a + 4);
    rt_heap_free(a);
    rt_heap_free(a);
    EXPECT_EQ(rt_heap_alloc(100), a);
    EXPECT_EQ(rt_heap_alloc(1000) > b, true);
    EXPECT_EQ(b[99], 0x5A);
}

TEST(RuntimeHeap, AnArenaTooSmallHoldsNothing)
{
    rt_heap_init(arena + 1, 6);
    EXPECT_EQ(rt_heap_alloc(0), nullptr);
    rt_heap_init(arena + 1, 11); /* aligned up to arena + 4: 8 bytes left, one header and 4 */
    EXPECT_EQ(rt_heap_alloc(4), arena + 8);
    EXPECT_EQ(rt_heap_alloc(1), nullptr);
}
