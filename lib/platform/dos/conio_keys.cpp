/* The queue as conio's key source on DOS: vexel_getkey's codes with the characters the BIOS gives for Ctrl and Alt. */
#include "vexel.h"
#include "vexel_keys.h"

extern "C" uint32_t vxplat_conio_key(void);

/* vexel's characters leave Ctrl and Alt aside; conio's getch gives what the BIOS does: Ctrl with
   a letter is 1 to 26 (Ctrl-C is 3, which conio raises as SIGINT), Alt with a key has no
   character (0, then the scan code, which is already the Alt one). */
uint32_t vxplat_conio_key(void)
{
    uint32_t code = vexel_getkey();
    uint8_t c = VEXEL_CODE_CHAR(code), shift = VEXEL_CODE_SHIFT(code);
    uint8_t letter = (uint8_t)(c | 0x20);
    if (shift & (VEXEL_LALT | VEXEL_RALT))
        c = 0;
    else if ((shift & (VEXEL_LCTRL | VEXEL_RCTRL)) && letter >= 'a' && letter <= 'z')
        c = (uint8_t)(letter - 'a' + 1);
    return (code & ~(uint32_t)0xFF) | c;
}
