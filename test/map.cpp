/* The full-screen key map: a live picture of the held keys and the shift-state bits. */
#include <stddef.h>
#include <stdio.h>

#include "console.h"
#include "vexel.h"

#include "driver.h"

#define COLOR_GREEN     2
#define COLOR_GREY      7
#define COLOR_LIGHT_RED 12
#define COLOR_YELLOW    14

#define CELL_ON  0x1E /* an upward triangle in code page 437 */
#define CELL_OFF ' '

#define CELLS_PER_ROW 40
#define CELL_COLUMN   12
#define SHIFT_COLUMN  58
#define SHIFT_BITS    12
#define LINE_ROW      24

/* Rows of key cells for key numbers 0-39, 40-79 and 80-119. */
static const uint8_t cell_rows[3] = {13, 17, 22};

static char line[TEST_LINE_SIZE];

struct map_text {
    uint8_t col, row;
    const char *text;
};

/* Drawn once in grey, after the two yellow rows and before the mode's header lines (rows 7, 8). */
static const map_text grey_texts[] = {
    {1, 4, send_reports_line},
    {1, 5, contact_line},
    {12, 11, "          1         2         3         "},
    {12, 12, "0123456789012345678901234567890123456789"},
    {12, 15, "4         5         6         7         "},
    {12, 16, "0123456789012345678901234567890123456789"},
    {12, 19, "                    1         1"},
    {12, 20, "8         9         0         1         "},
    {12, 21, "0123456789012345678901234567890123456789"},
    {58, 21, "shift flags"},
};

static void write_at(uint8_t col, uint8_t row, const char *text)
{
    console_goto(col, row);
    console_write(text);
}

static void draw_static_part(void)
{
    console_text_color(COLOR_YELLOW);
    write_at(1, 1, make_banner(line));
    write_at(1, 2, "vexel -- a free, advanced and portable keyboard library");
    console_text_color(COLOR_GREY);
    for (size_t i = 0; i < sizeof grey_texts / sizeof grey_texts[0]; i++)
        write_at(grey_texts[i].col, grey_texts[i].row, grey_texts[i].text);
    write_at(1, 7, current_mode()->header);
    write_at(1, 8, current_mode()->hint);
}

static void draw_key_cells(uint8_t block)
{
    const volatile uint8_t *down = &vexel_key_down[block * CELLS_PER_ROW];
    for (int i = 0; i < CELLS_PER_ROW; i++)
        line[i] = down[i] ? CELL_ON : CELL_OFF;
    line[CELLS_PER_ROW] = '\0';
    write_at(CELL_COLUMN, cell_rows[block], line);
}

static void draw_shift_cells(void)
{
    uint16_t flags = vexel_shift_flags & VEXEL_SHIFT_MASK;
    for (int bit = 0; bit < SHIFT_BITS; bit++)
        line[bit] = (flags >> bit) & 1 ? CELL_ON : CELL_OFF;
    line[SHIFT_BITS] = '\0';
    console_text_color(COLOR_LIGHT_RED);
    write_at(SHIFT_COLUMN, 22, line);
}

/* Entries stop once 80 characters are there: with every key number held the line would
   otherwise run far past the buffer, and nothing after column 80 is shown anyway. */
char *keys_pressed_line(char *buf)
{
    int len = snprintf(buf, TEST_LINE_SIZE, "%2d keys now pressed: ", (int)vexel_keys_pressed);
    for (int key = 0; key < VEXEL_KEYS && len < CONSOLE_COLUMNS; key++) {
        if (vexel_key_down[key])
            len += snprintf(buf + len, TEST_LINE_SIZE - len, "%d ", key);
    }
    while (len < CONSOLE_COLUMNS)
        buf[len++] = ' ';
    buf[CONSOLE_COLUMNS] = '\0';
    return buf;
}

static void draw_pass(void)
{
    console_text_color(COLOR_GREEN);
    for (uint8_t block = 0; block < 3; block++)
        draw_key_cells(block);
    draw_shift_cells();
    keys_pressed_line(line);
    console_text_color(COLOR_GREY);
    write_at(1, LINE_ROW, line);
}

/* Redraws without waiting until the mode's quit combination is held; a key source that has
   ended (test_idle, never on a live keyboard) ends it the same way.  The map stays on screen. */
void full_screen_map(void)
{
    uint8_t saved_attr = console_attribute();
    console_cursor_shape(CONSOLE_CURSOR_HIDDEN);
    console_clear();
    draw_static_part();
    while (!current_mode()->quit()) {
        draw_pass();
        if (test_idle())
            break;
    }
    console_text_attr(saved_attr);
    console_goto(1, CONSOLE_ROWS);
    console_cursor_shape(CONSOLE_CURSOR_NORMAL);
}
