/* Text console on the colour text screen: cells written to video memory, the cursor kept by the BIOS. */
#include <stdint.h>

#include "console.h"
#include "dosrt.h"

static const uint16_t VIDEO = RT_TEXT_VIDEO;
static const uint8_t COLUMNS = CONSOLE_COLUMNS;
static const uint8_t ROWS = CONSOLE_ROWS;
static const uint16_t CURSOR_OFF = 0x2000;   /* start line with bit 5 set: no cursor */
static const uint16_t CURSOR_SHAPE_STD = 0x0607;

static uint8_t ready;
static uint8_t attr = 0x07;
static uint8_t cur_col = 1;
static uint8_t cur_row = 1;
static uint16_t normal_shape = CURSOR_SHAPE_STD;

static void bios_cursor(void)
{
    rt_regs r;
    rt_regs_init(&r);
    r.ah = 0x02;
    r.bh = 0;
    r.dh = (uint8_t)(cur_row - 1);
    r.dl = (uint8_t)(cur_col - 1);
    rt_intcall(0x10, &r, 0);
}

/* Start where DOS left the cursor, and take its shape as the normal one. */
static void setup(void)
{
    if (ready)
        return;
    ready = 1;
    rt_regs r;
    rt_regs_init(&r);
    r.ah = 0x03;
    r.bh = 0;
    rt_intcall(0x10, &r, &r);
    cur_row = (uint8_t)(r.dh < ROWS ? r.dh + 1 : ROWS);
    cur_col = (uint8_t)(r.dl < COLUMNS ? r.dl + 1 : COLUMNS);
    if (!(r.ch & 0x20) && r.cx != 0)
        normal_shape = r.cx;
}

static uint16_t cell_offset(uint8_t col, uint8_t row)
{
    return (uint16_t)(((row - 1) * COLUMNS + (col - 1)) * 2);
}

static void scroll_up(void)
{
    rt_far_move16(VIDEO, 0, cell_offset(1, 2), (uint16_t)((ROWS - 1) * COLUMNS));
    rt_far_fill16(VIDEO, cell_offset(1, ROWS), (uint16_t)(attr << 8 | ' '), COLUMNS);
}

static void new_line(void)
{
    cur_col = 1;
    if (cur_row < ROWS)
        cur_row++;
    else
        scroll_up();
}

uint8_t console_attribute(void)
{
    setup();
    return attr;
}

void console_cursor_shape(uint8_t shape)
{
    setup();
    rt_regs r;
    rt_regs_init(&r);
    r.ah = 0x01;
    r.cx = shape == CONSOLE_CURSOR_HIDDEN ? CURSOR_OFF : normal_shape;
    rt_intcall(0x10, &r, 0);
}

void console_clear(void)
{
    setup();
    rt_far_fill16(VIDEO, 0, (uint16_t)(attr << 8 | ' '), (uint16_t)(COLUMNS * ROWS));
    cur_col = 1;
    cur_row = 1;
    bios_cursor();
}

void console_text_color(uint8_t color)
{
    setup();
    attr = (uint8_t)((attr & 0xF0) | (color & 0x0F));
}

void console_text_attr(uint8_t new_attr)
{
    setup();
    attr = new_attr;
}

void console_goto(uint8_t col, uint8_t row)
{
    setup();
    cur_col = col < 1 ? 1 : col > COLUMNS ? COLUMNS : col;
    cur_row = row < 1 ? 1 : row > ROWS ? ROWS : row;
    bios_cursor();
}

/* Runs of characters within one row go to video memory in one copy; text runs on
   into the next row after column 80. */
void console_write(const char *s)
{
    setup();
    uint16_t cells[COLUMNS];
    while (*s) {
        if (*s == '\n') {
            new_line();
            s++;
            continue;
        }
        if (*s == '\r') {
            cur_col = 1;
            s++;
            continue;
        }
        uint8_t n = 0;
        uint16_t cell_attr = (uint16_t)(attr << 8);
        while (s[n] && s[n] != '\n' && s[n] != '\r' && cur_col + n <= COLUMNS) {
            cells[n] = (uint16_t)(cell_attr | (uint8_t)s[n]);
            n++;
        }
        rt_far_copy16(VIDEO, cell_offset(cur_col, cur_row), cells, n);
        cur_col = (uint8_t)(cur_col + n);
        s += n;
        if (cur_col > COLUMNS) /* as the BIOS does: the last column done, on to the next row */
            new_line();
    }
    bios_cursor();
}
