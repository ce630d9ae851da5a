/* Simulated PC: the 80 x 25 text screen, its cursor and the current attribute. */
#include "sim.h"
#include "sim_internal.h"
#include "console.h"

#define COLS CONSOLE_COLUMNS
#define ROWS CONSOLE_ROWS
#define POWER_ON_ATTR 0x07

struct screen_state {
    uint8_t cell[ROWS][COLS][2]; /* character, attribute */
    uint8_t col, row;            /* counted from 1 */
    uint8_t shape;
    uint8_t attr;
};

/* Built at compile time, so the screen is blank before anything runs. */
static constexpr screen_state power_on_screen()
{
    screen_state s{};
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            s.cell[r][c][0] = ' ';
            s.cell[r][c][1] = POWER_ON_ATTR;
        }
    s.col = s.row = 1;
    s.shape = CONSOLE_CURSOR_NORMAL;
    s.attr = POWER_ON_ATTR;
    return s;
}

static screen_state screen = power_on_screen();

void sim_screen_power_on(void)
{
    screen = power_on_screen();
}

static void fill_row(int row, uint8_t attr)
{
    for (int c = 0; c < COLS; ++c) {
        screen.cell[row][c][0] = ' ';
        screen.cell[row][c][1] = attr;
    }
}

/* Past the last row everything moves up one; the new row is blank in the current attribute. */
static void next_row(void)
{
    screen.col = 1;
    if (screen.row < ROWS) {
        ++screen.row;
        return;
    }
    for (int r = 1; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            screen.cell[r - 1][c][0] = screen.cell[r][c][0];
            screen.cell[r - 1][c][1] = screen.cell[r][c][1];
        }
    fill_row(ROWS - 1, screen.attr);
}

uint8_t console_attribute(void)
{
    return screen.attr;
}

void console_cursor_shape(uint8_t shape)
{
    screen.shape = shape;
}

void console_clear(void)
{
    for (int r = 0; r < ROWS; ++r)
        fill_row(r, screen.attr);
    screen.col = screen.row = 1;
}

void console_text_color(uint8_t color)
{
    screen.attr = (uint8_t)((screen.attr & 0xF0) | (color & 0x0F));
}

void console_text_attr(uint8_t attr)
{
    screen.attr = attr;
}

/* Positions off the screen are pulled onto its edge. */
void console_goto(uint8_t col, uint8_t row)
{
    screen.col = col < 1 ? 1 : col > COLS ? COLS : col;
    screen.row = row < 1 ? 1 : row > ROWS ? ROWS : row;
}

/* Text runs on into the next row after column 80. */
void console_write(const char *s)
{
    for (; *s; ++s) {
        if (*s == '\n') {
            next_row();
            continue;
        }
        if (*s == '\r') {
            screen.col = 1;
            continue;
        }
        screen.cell[screen.row - 1][screen.col - 1][0] = (uint8_t)*s;
        screen.cell[screen.row - 1][screen.col - 1][1] = screen.attr;
        if (screen.col < COLS)
            ++screen.col;
        else
            next_row();
    }
}

static int on_screen(uint8_t col, uint8_t row)
{
    return col >= 1 && col <= COLS && row >= 1 && row <= ROWS;
}

/* Off the screen there is nothing: 0 for both. */
uint8_t sim_screen_char(uint8_t col, uint8_t row)
{
    return on_screen(col, row) ? screen.cell[row - 1][col - 1][0] : 0;
}

uint8_t sim_screen_attr(uint8_t col, uint8_t row)
{
    return on_screen(col, row) ? screen.cell[row - 1][col - 1][1] : 0;
}

uint8_t sim_cursor_col(void)
{
    return screen.col;
}

uint8_t sim_cursor_row(void)
{
    return screen.row;
}

uint8_t sim_cursor_shape_now(void)
{
    return screen.shape;
}

uint8_t sim_text_attr_now(void)
{
    return screen.attr;
}

void sim_set_text_attr(uint8_t attr)
{
    screen.attr = attr;
}
