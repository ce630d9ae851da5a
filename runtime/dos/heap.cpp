/* The heap allocator: blocks laid end to end over the arena, each after a 4-byte header. */
#include <stdint.h>
#include <string.h>

#include "heap.h"

/* The header holds the block's whole size (a multiple of 4, header included); bit 0 marks it in use. */
static const uint32_t IN_USE = 1;
static const uint32_t HEADER = 4;
static const uint32_t SMALLEST = 8; /* a header and 4 bytes: a remainder below this is not split off */

static uint8_t *arena_start;
static uint8_t *arena_end;

static uint32_t block_size(uint8_t *b) { return *(uint32_t *)b & ~IN_USE; }
static int      in_use(uint8_t *b) { return *(uint32_t *)b & IN_USE; }
static void     set_block(uint8_t *b, uint32_t size, uint32_t used) { *(uint32_t *)b = size | used; }

void rt_heap_init(void *start, size_t size)
{
    uintptr_t first = ((uintptr_t)start + 3) & ~(uintptr_t)3;
    size_t skipped = first - (uintptr_t)start;
    size = size > skipped ? (size - skipped) & ~(size_t)3 : 0;
    arena_start = (uint8_t *)first;
    arena_end = arena_start + size;
    if (size >= SMALLEST)
        set_block(arena_start, (uint32_t)size, 0);
    else
        arena_end = arena_start;
}

/* The block size a request needs, or 0 when it cannot be had from an arena of this size. */
static uint32_t needed(size_t size)
{
    size_t arena = (size_t)(arena_end - arena_start);
    if (size > arena)
        return 0;
    uint32_t n = (uint32_t)((size + HEADER + 3) & ~(size_t)3);
    return n < SMALLEST ? SMALLEST : n;
}

/* Takes n bytes of free block b (n <= its size) and leaves the rest free when it is big enough. */
static void take(uint8_t *b, uint32_t n)
{
    uint32_t size = block_size(b);
    if (size - n >= SMALLEST) {
        set_block(b + n, size - n, 0);
        size = n;
    }
    set_block(b, size, IN_USE);
}

/* A free block swallows the free blocks right after it. */
static void merge_following(uint8_t *b)
{
    uint32_t size = block_size(b);
    while (b + size < arena_end && !in_use(b + size))
        size += block_size(b + size);
    set_block(b, size, in_use(b));
}

void *rt_heap_alloc(size_t size)
{
    uint32_t n = needed(size);
    if (n == 0)
        return 0;
    for (uint8_t *b = arena_start; b < arena_end; b += block_size(b)) {
        if (!in_use(b) && block_size(b) >= n) {
            take(b, n);
            return b + HEADER;
        }
    }
    return 0;
}

void *rt_heap_calloc(size_t count, size_t size)
{
    if (size != 0 && count > (size_t)-1 / size)
        return 0;
    void *p = rt_heap_alloc(count * size);
    if (p)
        memset(p, 0, count * size);
    return p;
}

/* The live block whose data starts at p, and the block before it (null for the first). */
static uint8_t *find_block(void *p, uint8_t **before)
{
    *before = 0;
    for (uint8_t *b = arena_start; b < arena_end; b += block_size(b)) {
        if (b + HEADER == (uint8_t *)p)
            return in_use(b) ? b : 0;
        *before = b;
    }
    return 0;
}

void rt_heap_free(void *p)
{
    uint8_t *before;
    uint8_t *b = p ? find_block(p, &before) : 0;
    if (!b)
        return;
    set_block(b, block_size(b), 0);
    merge_following(b);
    if (before && !in_use(before))
        merge_following(before);
}

void *rt_heap_realloc(void *p, size_t size)
{
    if (!p)
        return rt_heap_alloc(size);
    uint8_t *before;
    uint8_t *b = find_block(p, &before);
    uint32_t n = needed(size);
    if (!b || n == 0)
        return 0;
    uint32_t have = block_size(b);
    /* In place: the block itself, or with the free block after it. */
    uint8_t *after = b + have;
    if (n > have && after < arena_end && !in_use(after) && have + block_size(after) >= n) {
        merge_following(after);
        set_block(b, have + block_size(after), 0);
        have = block_size(b);
    }
    if (n <= have) {
        set_block(b, have, 0);
        take(b, n);
        if (b + n < arena_end && !in_use(b + n))
            merge_following(b + n);
        return p;
    }
    void *q = rt_heap_alloc(size);
    if (!q)
        return 0;
    memcpy(q, p, have - HEADER);
    rt_heap_free(p);
    return q;
}
