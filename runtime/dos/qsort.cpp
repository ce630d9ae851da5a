/* qsort (a heap sort: no recursion, no memory, n log n at worst) and bsearch. */
#include <stdlib.h>

// Sorts in place by building a heap with the greatest element at its root, then moving that root
// behind the shrinking heap; equal elements may change order. The binary search needs items
// already ascending under its comparison.
typedef int (*compare_fn)(const void *, const void *);

static void swap_bytes(char *a, char *b, size_t size)
{
    for (; size > 0; size--, a++, b++) {
        char t = *a;
        *a = *b;
        *b = t;
    }
}

/* Moves element `root` down until both its children are no greater; the heap is [0, count). */
static void sift_down(char *base, size_t root, size_t count, size_t size, compare_fn compare)
{
    for (;;) {
        size_t child = 2 * root + 1;
        if (child >= count)
            return;
        // The bound is tested first, so a lone left child is never compared with an element
        // outside the heap.
        if (child + 1 < count && compare(base + child * size, base + (child + 1) * size) < 0)
            child++;
        if (compare(base + root * size, base + child * size) >= 0)
            return;
        swap_bytes(base + root * size, base + child * size, size);
        root = child;
    }
}

void qsort(void *items, size_t count, size_t size, compare_fn compare)
{
    char *base = (char *)items;
    if (count < 2 || size == 0)
        return;
    // Leaves are heaps already, so this starts at the last parent: count 5 gives i = 1, then 0.
    for (size_t i = count / 2; i-- > 0;)
        sift_down(base, i, count, size, compare);
    for (size_t end = count - 1; end > 0; end--) {
        swap_bytes(base, base + end * size, size);
        sift_down(base, 0, end, size, compare);
    }
}

void *bsearch(const void *key, const void *items, size_t count, size_t size, compare_fn compare)
{
    const char *base = (const char *)items;
    size_t low = 0, high = count;
    while (low < high) {
        size_t mid = low + (high - low) / 2;
        int c = compare(key, base + mid * size);
        if (c == 0)
            return (void *)(base + mid * size);
        // The match, if there is one, stays within [low, high); with duplicates, the first one
        // probed is returned.
        if (c < 0)
            high = mid;
        else
            low = mid + 1;
    }
    return 0;
}
