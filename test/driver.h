/* The test program's pieces, shared by its files, by vexel-replay and by the host tests. */
#ifndef VEXEL_TEST_DRIVER_H
#define VEXEL_TEST_DRIVER_H

#include <stdint.h>

#define TEST_LINE_SIZE 256 /* the map's line buffer; also holds the banner */

/* Selected mode, 1 to 5 once selection is done. */
extern int16_t test_mode;

/* What a mode does, one row of test_modes per mode. */
#define TEST_MODES 5
struct test_mode_info {
    const char *header;        /* the first header line, without its line end */
    const char *hint;          /* the second: how to quit */
    int16_t (*kbhit)(void);    /* the key test */
    int32_t (*getkey)(void);   /* the key read, 16-bit results widened with their sign */
    int16_t (*quit)(void);     /* non-zero ends the mode; null: only Ctrl-Break (SIGINT) does */
    uint16_t options;          /* vexel_install's options, when installs is set */
    int16_t  fallback;         /* the mode taken when vexel_install fails */
    uint8_t  installs;         /* vexel_install first */
    uint8_t  full_screen;      /* the key map instead of key lines */
};
extern const test_mode_info test_modes[TEST_MODES + 1]; /* indexed by mode */
const test_mode_info *current_mode(void);               /* test_modes[test_mode] */

/* The request for bug reports and, below it, the maintainer contact line, each ending in "\n". */
extern const char send_reports_line[];
extern const char contact_line[];

char *make_banner(char *buf);
char *compiler_id(char *buf);

void    on_sigint(int sig);
void    exit_report(void);
int16_t test_kbhit(void);
int32_t test_getkey(void);
int16_t quit_pressed(void);
void    print_key_line(int32_t first, int32_t second);
void    speed_test(void);
void    full_screen_map(void);   /* the mode's handler already installed */

/* Called once at the end of every pass of a wait for a key.  Non-zero means the
   key source has ended (a replayed stream ran out); a live keyboard never ends.
   test/dos and test/host each give one. */
int16_t test_idle(void);

/* Start-up and the line modes, callable one by one so replay can skip the start-up output. */
int     test_main(int argc, char **argv);
void    print_start_block(void);
int16_t select_mode(int argc, char **argv);
void    start_mode(void);        /* installs as the mode says, falling back as it says */
void    use_environment_layout(void); /* VEXEL_LAYOUT and VEXEL_CODEPAGE choose the layout */
void    print_header_lines(void);
void    key_loop(void);
void    print_summary(void);     /* held keys, then the exit report */

/* The map's keys-pressed line, exactly 80 characters, into a TEST_LINE_SIZE buffer. */
char *keys_pressed_line(char *line);

#endif
