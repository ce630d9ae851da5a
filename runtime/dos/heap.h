/* The heap allocator over one arena: first fit, 4-byte headers, free neighbours merged. */
#ifndef RT_HEAP_H
#define RT_HEAP_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Makes [start, start + size) the arena, all free; start is aligned to 4, the size cut to a multiple of 4. */
void  rt_heap_init(void *start, size_t size);
/* Each gives null when the arena has no room (or count * size overflows); blocks are aligned to 4. */
void *rt_heap_alloc(size_t size);
void *rt_heap_calloc(size_t count, size_t size);
void *rt_heap_realloc(void *p, size_t size); /* on failure p stays as it was */
void  rt_heap_free(void *p);                 /* null, and anything not a live block, is ignored */

#ifdef __cplusplus
}
#endif

#endif
