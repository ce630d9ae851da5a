/* Key hook: the application's function told of each key the decoder has just dealt with. */
#include "engine.h"

volatile vexel_key_hook vexel_hook_fn;

void vexel_decode_reporting(uint8_t raw)
{
    vexel_key_hook hook = vexel_hook_fn;
    if (!hook || raw >= 0xE0) {
        vexel_decode(raw);
        return;
    }
    uint8_t key = vexel_key_of((uint8_t)(raw & 0x7F));
    uint8_t was_held = vexel_key_down[key];
    vexel_decode(raw);
    if (raw & 0x80) {
        if (was_held)
            hook(key, VEXEL_HOOK_RELEASED);
    } else {
        hook(key, was_held ? VEXEL_HOOK_REPEATED : VEXEL_HOOK_PRESSED);
    }
}
