/* Memory outside the program's segment, through fs or a briefly borrowed es: the runtime's only inline assembly. */
#include "dosrt.h"

/* Each borrows FS and puts it back: the keyboard interrupt runs compiled code (the key hook,
   the options' rare paths) without saving FS or GS, so nothing compiled may leave them changed. */

uint16_t rt_segment(void)
{
    uint16_t seg;
    __asm__("movw %%cs, %0" : "=r"(seg));
    return seg;
}

uint8_t rt_far_read8(uint16_t seg, uint16_t off)
{
    uint8_t v;
    uint16_t kept;
    __asm__ volatile("movw %%fs, %w1\n\tmovw %w2, %%fs\n\tmovb %%fs:(%3), %0\n\tmovw %w1, %%fs"
                     : "=q"(v), "=&r"(kept)
                     : "r"(seg), "r"((uint32_t)off));
    return v;
}

uint16_t rt_far_read16(uint16_t seg, uint16_t off)
{
    uint16_t v, kept;
    __asm__ volatile("movw %%fs, %w1\n\tmovw %w2, %%fs\n\tmovw %%fs:(%3), %0\n\tmovw %w1, %%fs"
                     : "=r"(v), "=&r"(kept)
                     : "r"(seg), "r"((uint32_t)off));
    return v;
}

/* One instruction: an interrupt cannot split the read of a counter it updates. */
uint32_t rt_far_read32(uint16_t seg, uint16_t off)
{
    uint32_t v;
    uint16_t kept;
    __asm__ volatile("movw %%fs, %w1\n\tmovw %w2, %%fs\n\tmovl %%fs:(%3), %0\n\tmovw %w1, %%fs"
                     : "=r"(v), "=&r"(kept)
                     : "r"(seg), "r"((uint32_t)off));
    return v;
}

void rt_far_write16(uint16_t seg, uint16_t off, uint16_t value)
{
    uint16_t kept;
    __asm__ volatile("movw %%fs, %w0\n\tmovw %w1, %%fs\n\tmovw %w2, %%fs:(%3)\n\tmovw %w0, %%fs"
                     : "=&r"(kept)
                     : "r"(seg), "r"(value), "r"((uint32_t)off)
                     : "memory");
}

/* One instruction: an interrupt cannot see half of a far address stored this way. */
void rt_far_write32(uint16_t seg, uint16_t off, uint32_t value)
{
    uint16_t kept;
    __asm__ volatile("movw %%fs, %w0\n\tmovw %w1, %%fs\n\tmovl %2, %%fs:(%3)\n\tmovw %w0, %%fs"
                     : "=&r"(kept)
                     : "r"(seg), "r"(value), "r"((uint32_t)off)
                     : "memory");
}

/* Compiled code takes es to be the program's segment: the string instructions
   borrow it and give it back before anything else runs. */
void rt_far_fill16(uint16_t seg, uint16_t off, uint16_t value, uint16_t count)
{
    uint32_t di = off, cx = count;
    __asm__ volatile("pushl %%es\n\tmovw %w3, %%es\n\trep stosw\n\tpopl %%es"
                     : "+D"(di), "+c"(cx)
                     : "a"(value), "r"(seg)
                     : "memory");
}

void rt_far_copy16(uint16_t seg, uint16_t off, const uint16_t *src, uint16_t count)
{
    uint32_t di = off, cx = count;
    const uint16_t *si = src;
    __asm__ volatile("pushl %%es\n\tmovw %w3, %%es\n\trep movsw\n\tpopl %%es"
                     : "+D"(di), "+S"(si), "+c"(cx)
                     : "r"(seg)
                     : "memory");
}

void rt_far_move16(uint16_t seg, uint16_t dst_off, uint16_t src_off, uint16_t count)
{
    uint32_t di = dst_off, si = src_off, cx = count;
    __asm__ volatile("pushl %%es\n\tmovw %w3, %%es\n\trep movsw %%es:(%%si), %%es:(%%di)\n\tpopl %%es"
                     : "+D"(di), "+S"(si), "+c"(cx)
                     : "r"(seg)
                     : "memory");
}
