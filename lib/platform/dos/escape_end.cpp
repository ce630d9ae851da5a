/* The escape's end of the program: asked of the runtime, which ends it at the next safe moment. */
#include "dosrt.h"
#include "platform.h"

void vxplat_escape(void)
{
    rt_end_request(VXPLAT_ESCAPE_MESSAGE, VXPLAT_ESCAPE_STATUS);
}
