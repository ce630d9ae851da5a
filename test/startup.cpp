/* Start-up: the signal handler, banner and contact block, mode selection and installation. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

#include "vexel.h"

#include "driver.h"

void on_sigint(int sig)
{
    (void)sig;
    fputs("SIGINT received.\n", stdout);
    fflush(stdout);
    exit(1);
}

void print_start_block(void)
{
    char banner[TEST_LINE_SIZE];
    fputs("\n", stdout);
    fputs(make_banner(banner), stdout);
    fputs("\n\n", stdout);
    fputs("Please send your bug reports, fixes, enhancements or suggestions to:\n", stdout);
    fputs(contact_line, stdout);
    fputs("\n", stdout);
}

/* Missing: the map.  Otherwise the low 16 bits of the decimal value; out of range gives 1. */
int16_t select_mode(int argc, char **argv)
{
    int16_t mode = 5;
    if (argc > 1)
        mode = (int16_t)(uint16_t)((unsigned long)atol(argv[1]) & 0xFFFFu);
    if (mode < 1 || mode > 5)
        mode = 1;
    return mode;
}

/* The report registers after the library's own removal, so it runs first at exit, while the
   handler is still installed. */
void start_line_mode(void)
{
    if (vexel_install(VEXEL_OPT_BIOS_LOCKS))
        atexit(exit_report);
    else
        test_mode = 3;
}

void print_header_lines(void)
{
    switch (test_mode) {
    case 1:
    case 2:
        fputs("Keyboard interrupt installed.\n", stdout);
        fputs("Hit any key to test, Ctrl-Shift-Esc or AltGr-Esc to quit\n\n", stdout);
        break;
    case 3:
        fputs("Using getch().\n", stdout);
        fputs("Hit any key to test, Ctrl-Break to quit\n\n", stdout);
        break;
    default:
        fputs("Using vexel_bios_getch().\n", stdout);
        fputs("Hit any key to test, Ctrl-Break to quit\n\n", stdout);
        break;
    }
}

int test_main(int argc, char **argv)
{
    signal(SIGINT, on_sigint);
    print_start_block();
    test_mode = select_mode(argc, argv);
    if (test_mode == 5) {
        if (full_screen_map())
            return 0;
        test_mode = 1;
    }
    if (test_mode == 1 || test_mode == 2)
        start_line_mode();
    print_header_lines();
    if (argc > 2) {
        speed_test();
        return 0;
    }
    key_loop();
    print_summary();
    return 0;
}
