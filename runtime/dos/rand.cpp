/* rand and srand: a 32-bit linear congruential generator, 15 bits out of each step. */
#include <stdlib.h>

static unsigned long rand_state = 1;

void srand(unsigned seed)
{
    rand_state = seed;
}

int rand(void)
{
    rand_state = rand_state * 1103515245u + 12345u;
    return (int)((rand_state >> 16) & 0x7fff); /* RAND_MAX */
}
