/* Runs a piece of the test program in a forked child on a fresh simulated PC. */
#ifndef VEXEL_TESTS_PROGRAM_CHILD_H
#define VEXEL_TESTS_PROGRAM_CHILD_H

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

/* The simulated screen, cursor and attribute as the child left them at exit. */
struct screen_state {
    uint8_t chars[25][80];
    uint8_t attrs[25][80];
    uint8_t cursor_col, cursor_row, cursor_shape, text_attr;

    std::string row_text(int row) const; /* row counted from 1, all 80 characters */
};

struct child_result {
    std::string out;  /* everything on standard output */
    int status;       /* exit status; -1 when the child died of a signal */
    bool has_screen;  /* the exit-time snapshot arrived */
    screen_state screen;
};

/* The child starts from sim_reset(), runs body and exits with status 0 (unless body exits
   itself); the library's state is the parent's, which the host tests never touch. */
child_result run_child(const std::function<void()> &body);

/* What the child does for most cases: script the simulated PC, then exit through the driver. */
struct script {
    std::vector<std::string> args;       /* after the program name */
    std::vector<uint8_t> idle_bytes;     /* raised one per wait pass */
    std::vector<uint8_t> console_keys;   /* for getch and the console key test */
    std::vector<uint16_t> bios_keys;     /* for the BIOS keyboard service */
    uint8_t bios_shift = 0;              /* BIOS shift status at start */
    uint32_t ticks_per_call = 0;         /* clock step of each console_ticks call */
    uint8_t start_attr = 0x07;

    /* Chained settings for the tables of cases. */
    script with_args(std::vector<std::string> v) const { script s = *this; s.args = v; return s; }
    script with_idle(std::vector<uint8_t> v) const { script s = *this; s.idle_bytes = v; return s; }
    script with_console(std::vector<uint8_t> v) const { script s = *this; s.console_keys = v; return s; }
    script with_bios(std::vector<uint16_t> v) const { script s = *this; s.bios_keys = v; return s; }
    script with_bios_shift(uint8_t v) const { script s = *this; s.bios_shift = v; return s; }
    script with_tick_step(uint32_t v) const { script s = *this; s.ticks_per_call = v; return s; }
};
child_result run_program(const script &s);

#endif
