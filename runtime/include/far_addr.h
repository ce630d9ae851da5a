/* A real-mode far address, laid out as the interrupt table holds one; segment 0 and offset 0 together are null. */
#ifndef VEXEL_FAR_ADDR_H
#define VEXEL_FAR_ADDR_H

#include <stdint.h>

typedef struct {
    uint16_t offset;
    uint16_t segment;
} rt_far_addr;

#endif
