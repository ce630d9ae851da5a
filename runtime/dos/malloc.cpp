/* malloc and its kin for DOS programs: the heap runs from the end of the BSS up to the stack's reserve. */
#include <errno.h>
#include <stdint.h>
#include <stdlib.h>

#include "heap.h"
#include "internal.h"

extern "C" char __bss_end[];

static uint8_t heap_ready;

/* The arena is laid out on first use, from the memory top the start-up found. */
static void ready(void)
{
    if (heap_ready)
        return;
    heap_ready = 1;
    uint32_t start = (uint32_t)(uintptr_t)__bss_end;
    uint32_t end = rt_memory_top > start + RT_STACK_RESERVE ? rt_memory_top - RT_STACK_RESERVE : start;
    rt_heap_init(__bss_end, end - start);
}

static void *or_no_memory(void *p)
{
    if (!p)
        errno = ENOMEM;
    return p;
}

void *malloc(size_t size)
{
    ready();
    return or_no_memory(rt_heap_alloc(size));
}

void *calloc(size_t count, size_t size)
{
    ready();
    return or_no_memory(rt_heap_calloc(count, size));
}

/* A null pointer from a live block means no room: that block is kept as it was. */
void *realloc(void *p, size_t size)
{
    ready();
    return or_no_memory(rt_heap_realloc(p, size));
}

void free(void *p)
{
    ready();
    rt_heap_free(p);
}
