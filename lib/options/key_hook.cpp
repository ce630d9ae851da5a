/* Key hook: the application's function told of each key the decoder has just dealt with. */
#include "options.h"

volatile vexel_key_hook vexel_hook_fn;

/* Called by the options' bodies on the handler's stack with what the decoder did. */
uint16_t vexel_tell_hook(uint16_t did)
{
    vexel_key_hook hook = vexel_hook_fn;
    if (hook)
        hook((uint8_t)did, VEXEL_DID_EVENT(did));
    return 0;
}
