/* The layout named by the environment variable VEXEL_LAYOUT (set VEXEL_LAYOUT=de), in the code page
   VEXEL_CODEPAGE names (set VEXEL_CODEPAGE=866), else in DOS's; unset, or a name that cannot be
   loaded, leaves the built-in US tables. */
#include "platform.h"
#include "vexel.h"

#include "driver.h"

void use_environment_layout(void)
{
    char text[16];
    if (vxplat_getenv("VEXEL_CODEPAGE", text, sizeof text)) {
        uint16_t cp = 0;
        for (const char *p = text; *p >= '0' && *p <= '9'; p++)
            cp = (uint16_t)(cp * 10 + (*p - '0'));
        vexel_set_codepage(cp);
    }
    if (vxplat_getenv("VEXEL_LAYOUT", text, sizeof text))
        vexel_set_layout(text);
}
