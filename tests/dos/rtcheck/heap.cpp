/* The heap on DOS: filled to exhaustion below the stack, fragmented and merged, realloc moving data. */
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "rtcheck.h"

static const int BLOCKS_MAX = 80;
static const size_t BLOCK = 1000;

static char *blocks[BLOCKS_MAX];

/* Blocks of BLOCK bytes until malloc says no, each filled with its number. */
static int fill(void)
{
    int n = 0;
    while (n < BLOCKS_MAX && (blocks[n] = (char *)malloc(BLOCK)) != 0) {
        memset(blocks[n], n + 1, BLOCK);
        n++;
    }
    return n;
}

void check_heap(void)
{
    char canary[16];
    memset(canary, 0x5C, sizeof canary);
    errno = 0;
    int n = fill();
    int e = errno;
    uintptr_t highest = 0;
    int intact = 1;
    for (int i = 0; i < n; i++) {
        if ((uintptr_t)blocks[i] + BLOCK > highest)
            highest = (uintptr_t)blocks[i] + BLOCK;
        for (size_t j = 0; j < BLOCK; j += 37)
            intact &= blocks[i][j] == (char)(i + 1);
    }
    for (int i = 0; i < 16; i++)
        intact &= canary[i] == 0x5C;
    /* The stack here is near its top: the heap stops a reserve of 4 KiB below that top. */
    uintptr_t stack = (uintptr_t)canary;
    printf("heap: %d blocks of %u, then null %s; blocks and stack intact %d; below the stack by more than 3 KiB %d\n",
           n, (unsigned)BLOCK, errno_name(e), intact, highest + 3072 < stack);
    printf("heap: small blocks too: %d\n", n >= 2 && malloc(BLOCK) == 0 && malloc(8) != 0);

    /* Every other block freed: the holes are there, but none fits two blocks. */
    for (int i = 1; i < n; i += 2)
        free(blocks[i]);
    char *two = (char *)malloc(2 * BLOCK);
    printf("fragmented: two blocks' worth %s\n", two ? "GIVEN" : "refused");
    free(blocks[2]); /* blocks 1, 2 and 3 are now one hole */
    two = (char *)malloc(2 * BLOCK);
    printf("merged: two blocks' worth %s, in the hole %d, neighbours intact %d\n", two ? "given" : "REFUSED",
           two == blocks[1], blocks[0][BLOCK - 1] == 1 && blocks[4][0] == 5);
    free(two);
    for (int i = 0; i < n; i += 2)
        if (i != 2)
            free(blocks[i]);
    printf("all freed, filled again: %d\n", fill() == n);
    for (int i = 0; i < n; i++)
        free(blocks[i]);

    char *p = (char *)malloc(100);
    char *wall = (char *)malloc(10);
    for (int i = 0; i < 100; i++)
        p[i] = (char)i;
    char *q = (char *)realloc(p, 3000);
    int same = q != 0;
    for (int i = 0; q && i < 100; i++)
        same &= q[i] == (char)i;
    printf("realloc: moved %d, data intact %d\n", q != p, same);
    errno = 0;
    char *huge = (char *)realloc(q, 0xFFF0);
    printf("realloc too big: null %d %s, old block intact %d\n", huge == 0, errno_name(errno), q[99] == 99);
    errno = 0;
    void *over = calloc(0x10000, 0x10001);
    printf("calloc overflow: null %d %s\n", over == 0, errno_name(errno));
    char *z = (char *)calloc(50, 2);
    int zero = z != 0;
    for (int i = 0; z && i < 100; i++)
        zero &= z[i] == 0;
    printf("calloc: zeroed %d\n", zero);
    free(z);
    free(q);
    free(wall);
}
