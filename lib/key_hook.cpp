/* Key hook: the application's function told of each key the decoder has just dealt with. */
#include "engine.h"

volatile vexel_key_hook vexel_hook_fn;

/* The key number the decoder will give a code, by its rules: a code after
   0xE0, or the 1D of E1 1D 45, through the prefix translation. */
static uint8_t key_of(uint8_t code)
{
    uint8_t pending = vexel_prefix_count;
    if (!pending)
        return code;
    if (pending == 2 && code == 0x1D)
        return VEXEL_KEY_PAUSE_CTRL;
    return vexel_e0_key[code];
}

void vexel_decode_reporting(uint8_t raw)
{
    vexel_key_hook hook = vexel_hook_fn;
    if (!hook || raw >= 0xE0) {
        vexel_decode(raw);
        return;
    }
    uint8_t key = key_of((uint8_t)(raw & 0x7F));
    uint8_t was_held = vexel_key_down[key];
    vexel_decode(raw);
    if (raw & 0x80) {
        if (was_held)
            hook(key, VEXEL_HOOK_RELEASED);
    } else {
        hook(key, was_held ? VEXEL_HOOK_REPEATED : VEXEL_HOOK_PRESSED);
    }
}
