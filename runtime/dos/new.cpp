/* operator new and delete in every form, on the runtime's heap; without room a plain new ends the program. */
#include <new>
#include <stdint.h>
#include <stdlib.h>

#include "fatal.h"

const std::nothrow_t std::nothrow{};

/* There are no exceptions to throw: the compiler takes a plain new's result to be a real block. */
static void *must(void *p)
{
    if (!p)
        rt_fatal("out of memory", " in operator new");
    return p;
}

void *operator new(size_t size) { return must(malloc(size)); }
void *operator new[](size_t size) { return must(malloc(size)); }
void *operator new(size_t size, const std::nothrow_t &) noexcept { return malloc(size); }
void *operator new[](size_t size, const std::nothrow_t &) noexcept { return malloc(size); }
void operator delete(void *p) noexcept { free(p); }
void operator delete[](void *p) noexcept { free(p); }
void operator delete(void *p, size_t) noexcept { free(p); }
void operator delete[](void *p, size_t) noexcept { free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { free(p); }

/* The heap aligns to 4: a stricter alignment takes a larger block, with the heap's own pointer
   kept just below the aligned one. */
static void *aligned_alloc_block(size_t size, std::align_val_t align)
{
    size_t a = (size_t)align < sizeof(void *) ? sizeof(void *) : (size_t)align;
    if (size > SIZE_MAX - a - sizeof(void *))
        return 0;
    char *block = (char *)malloc(size + a + sizeof(void *));
    if (!block)
        return 0;
    uintptr_t aligned = ((uintptr_t)block + sizeof(void *) + a - 1) & ~(uintptr_t)(a - 1);
    ((void **)aligned)[-1] = block;
    return (void *)aligned;
}

static void aligned_free(void *p)
{
    if (p)
        free(((void **)p)[-1]);
}

void *operator new(size_t size, std::align_val_t align) { return must(aligned_alloc_block(size, align)); }
void *operator new[](size_t size, std::align_val_t align) { return must(aligned_alloc_block(size, align)); }
void *operator new(size_t size, std::align_val_t align, const std::nothrow_t &) noexcept
{
    return aligned_alloc_block(size, align);
}
void *operator new[](size_t size, std::align_val_t align, const std::nothrow_t &) noexcept
{
    return aligned_alloc_block(size, align);
}
void operator delete(void *p, std::align_val_t) noexcept { aligned_free(p); }
void operator delete[](void *p, std::align_val_t) noexcept { aligned_free(p); }
void operator delete(void *p, size_t, std::align_val_t) noexcept { aligned_free(p); }
void operator delete[](void *p, size_t, std::align_val_t) noexcept { aligned_free(p); }
void operator delete(void *p, std::align_val_t, const std::nothrow_t &) noexcept { aligned_free(p); }
void operator delete[](void *p, std::align_val_t, const std::nothrow_t &) noexcept { aligned_free(p); }
