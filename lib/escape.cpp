/* The escape: Ctrl-Alt-Delete pressed three times within three seconds ends the program. */
#include "engine.h"

/* Ticks of the two counted presses before the latest, oldest first, and how many
   presses have been counted (at most 3). */
static uint16_t escape_ticks[2];
static uint8_t  escape_count;

void vexel_escape_forget(void)
{
    escape_count = 0;
}

/* Runs inside the keyboard interrupt for each fresh press of a key marked
   VEXEL_FRESH_ESCAPE (decode_byte.h), with what the decoder did: keypad Del or gray
   Delete pressed, now marked held; it is queued as usual whatever happens here. */
uint16_t vexel_escape_press(uint16_t did)
{
    (void)did;
    uint16_t shift = vexel_shift_flags;
    if (!vexel_installed || (vexel_options & VEXEL_OPT_NO_ESCAPE)
        || !(shift & (VEXEL_LCTRL | VEXEL_RCTRL)) || !(shift & (VEXEL_LALT | VEXEL_RALT)))
        return 0;
    uint16_t now = vxplat_ticks();
    uint16_t oldest = escape_ticks[0];
    escape_ticks[0] = escape_ticks[1];
    escape_ticks[1] = now;
    if (escape_count < 3)
        escape_count++;
    /* An unsigned difference: the 16-bit count may wrap in between. */
    if (escape_count == 3 && (uint16_t)(now - oldest) <= VEXEL_ESCAPE_TICKS) {
        escape_count = 0;
        vxplat_escape();
    }
    return 0;
}
