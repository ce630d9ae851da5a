/* dos.h's interrupt vectors: _dos_getvect and _dos_setvect through DOS, far addresses of the program's functions. */
#include <dos.h>

#include "dosrt.h"

rt_far_addr _dos_getvect(unsigned intno)
{
    return rt_get_vector((uint8_t)intno);
}

void _dos_setvect(unsigned intno, rt_far_addr handler)
{
    rt_set_vector((uint8_t)intno, handler);
}

rt_far_addr _dos_far_address(void (*fn)(void))
{
    rt_far_addr a = {(uint16_t)(uintptr_t)fn, rt_segment()};
    return a;
}
