/* The runtime's text console and clock: DOS's runtime gives them on DOS, the simulated PC on the host. */
#ifndef VEXEL_CONSOLE_H
#define VEXEL_CONSOLE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The text screen: the colour text mode the program finds, 80 columns by 25 rows. */
#define CONSOLE_COLUMNS 80
#define CONSOLE_ROWS    25

#define CONSOLE_CURSOR_HIDDEN 0
#define CONSOLE_CURSOR_NORMAL 2

uint8_t console_attribute(void);             /* the current text attribute */
void    console_cursor_shape(uint8_t shape); /* CONSOLE_CURSOR_HIDDEN or _NORMAL */
void    console_clear(void);                 /* whole screen in the current attribute, cursor home */
void    console_text_color(uint8_t color);   /* foreground 0..15, background kept */
void    console_text_attr(uint8_t attr);     /* foreground and background at once */
void    console_goto(uint8_t col, uint8_t row); /* both counted from 1 */
void    console_write(const char *s);        /* at the cursor, current attribute; cursor moves on */

int16_t console_getch(void); /* waits; no echo; 0 then the scan code for a key without a character */
int16_t console_kbhit(void); /* non-zero when a key waits; removes nothing */

uint32_t console_ticks(void); /* timer ticks since start, about 18.2 a second */

#ifdef __cplusplus
}
#endif

#endif
