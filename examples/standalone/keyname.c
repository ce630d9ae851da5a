/* keyname: the arrow keys' names, a table indexed by key number (C's designated initialisers). */
#include "keyname.h"
#include "vexel.h"

static const char *const arrow_names[] = {
    [VEXEL_KEY_UP] = "up",
    [VEXEL_KEY_DOWN] = "down",
    [VEXEL_KEY_LEFT] = "left",
    [VEXEL_KEY_RIGHT] = "right",
};

const char *keyname_arrow(uint8_t key)
{
    return key < sizeof arrow_names / sizeof arrow_names[0] ? arrow_names[key] : 0;
}
