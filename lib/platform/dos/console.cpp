/* The readers' console fallback: the runtime's console keys. */
#include "console.h"
#include "platform.h"

int16_t vxplat_console_getch(void)
{
    return console_getch();
}

int16_t vxplat_console_kbhit(void)
{
    return console_kbhit();
}
