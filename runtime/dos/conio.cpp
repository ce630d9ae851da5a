/* conio.h's screen side: direct output, the cursor and the attribute, on the runtime's text console. */
#include <conio.h>
#include <stdarg.h>
#include <stdio.h>

#include "console.h"
#include "dosrt.h"
#include "format.h"

int putch(int c)
{
    char s[2] = {(char)c, 0};
    console_write(s);
    return c;
}

int cputs(const char *s)
{
    console_write(s);
    return 0;
}

struct cprintf_buffer {
    char text[81];
    uint8_t used;
};

static void cprintf_sink(void *ctx, char c)
{
    struct cprintf_buffer *b = (struct cprintf_buffer *)ctx;
    b->text[b->used++] = c;
    if (b->used == sizeof b->text - 1) {
        b->text[b->used] = 0;
        console_write(b->text);
        b->used = 0;
    }
}

/* Written in pieces of up to 80 characters: no length limit and nothing allocated.  A zero byte
   in the output (%c of 0) is left out. */
int cprintf(const char *fmt, ...)
{
    struct cprintf_buffer b;
    b.used = 0;
    va_list ap;
    va_start(ap, fmt);
    int n = rt_vformat(cprintf_sink, &b, fmt, ap);
    va_end(ap);
    b.text[b.used] = 0;
    console_write(b.text);
    return n;
}

void clrscr(void)
{
    console_clear();
}

/* Straight into video memory: written through the console, the last column would move the
   cursor on (and scroll the screen at the bottom right). */
void clreol(void)
{
    int x = wherex(), y = wherey();
    uint16_t cell = (uint16_t)(console_attribute() << 8 | ' ');
    rt_far_fill16(RT_TEXT_VIDEO, (uint16_t)(((y - 1) * CONSOLE_COLUMNS + (x - 1)) * 2), cell,
                  (uint16_t)(CONSOLE_COLUMNS - x + 1));
}

void gotoxy(int x, int y)
{
    console_goto((uint8_t)(x < 1 ? 1 : x > CONSOLE_COLUMNS ? CONSOLE_COLUMNS : x),
                 (uint8_t)(y < 1 ? 1 : y > CONSOLE_ROWS ? CONSOLE_ROWS : y));
}

/* The console keeps the BIOS's cursor where it writes: ask the BIOS (INT 10h service 03h). */
static rt_regs cursor(void)
{
    console_attribute(); /* the console takes the cursor over from DOS on first use */
    rt_regs r;
    rt_regs_init(&r);
    r.ah = 0x03;
    r.bh = 0;
    rt_intcall(0x10, &r, &r);
    return r;
}

int wherex(void)
{
    return cursor().dl + 1;
}

int wherey(void)
{
    return cursor().dh + 1;
}

void textattr(int attr)
{
    console_text_attr((uint8_t)attr);
}

void textcolor(int color)
{
    console_text_color((uint8_t)color);
}

void textbackground(int color)
{
    console_text_attr((uint8_t)((console_attribute() & 0x0F) | (color & 0x0F) << 4));
}
