/* The key-code and queue-entry helpers of the public header, compiled as C. */
#include <stdio.h>

#include "vexel.h"

/* How a code splits: character in bits 0-7, scan code in 8-15, entry in 16-31; within the entry,
   the shift byte is on top and the key in the low seven bits. So 0x18669700 gives character 00,
   scan 97, entry 1866, shift 18, key 66. */
struct code_case {
    uint32_t code;
    uint8_t ch, scan, key, shift;
    uint16_t entry;
};

static const struct code_case cases[] = {
    {0x001E1E61u, 0x61, 0x1E, VEXEL_KEY_A, 0x00, 0x001E},
    {0x011E1E41u, 0x41, 0x1E, VEXEL_KEY_A, VEXEL_LSHIFT, 0x011E},
    {0x801E1E61u, 0x61, 0x1E, VEXEL_KEY_A, VEXEL_NUMLOCK, 0x801E},
    {0x18669700u, 0x00, 0x97, VEXEL_KEY_HOME, VEXEL_RCTRL | VEXEL_LALT, 0x1866},
    {0x1060A60Du, 0x0D, 0xA6, VEXEL_KEY_KP_ENTER, VEXEL_LALT, 0x1060},
    {0x80000000u, 0x00, 0x00, 0x00, VEXEL_NUMLOCK, 0x8000},
    {0x00003B00u, 0x00, 0x3B, 0x00, 0x00, 0x0000}, /* F1 from the console */
    {0x000000E9u, 0xE9, 0x00, 0x00, 0x00, 0x0000}, /* a console character above 0x7F */
    {0xFFFFFFFFu, 0xFF, 0xFF, 0x7F, 0xFF, 0xFFFF},
};

int main(void)
{
    int failed = 0;
    unsigned i;
    for (i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        const struct code_case *c = &cases[i];
        /* Key and shift are checked twice, from the code and from this entry, so the two sets of
           macros cannot drift apart. */
        uint16_t entry = VEXEL_CODE_ENTRY(c->code);
        if (VEXEL_CODE_CHAR(c->code) != c->ch || VEXEL_CODE_SCAN(c->code) != c->scan ||
            VEXEL_CODE_KEY(c->code) != c->key || VEXEL_CODE_SHIFT(c->code) != c->shift ||
            entry != c->entry || VEXEL_ENTRY_KEY(entry) != c->key ||
            VEXEL_ENTRY_SHIFT(entry) != c->shift) {
            printf("key code %08lx: char %02x scan %02x key %02x shift %02x entry %04x\n",
                   (unsigned long)c->code, VEXEL_CODE_CHAR(c->code), VEXEL_CODE_SCAN(c->code),
                   VEXEL_CODE_KEY(c->code), VEXEL_CODE_SHIFT(c->code), entry);
            failed++;
        }
    }
    /* After the loop i is the number of cases, and failed cannot exceed it, so the unsigned
       subtraction does not wrap. */
    printf("%u passed, %d failed\n", i - failed, failed);
    return failed != 0;
}
