/* Start-up: the signal handler, banner and contact block, mode selection, the header lines. */
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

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
    printf("\n%s\n\n%s%s\n", make_banner(banner), send_reports_line, contact_line);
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

void print_header_lines(void)
{
    printf("%s\n%s\n\n", current_mode()->header, current_mode()->hint);
}

int test_main(int argc, char **argv)
{
    signal(SIGINT, on_sigint);
    print_start_block();
    test_mode = select_mode(argc, argv);
    start_mode();
    if (current_mode()->full_screen) {
        full_screen_map();
        return 0;
    }
    print_header_lines();
    if (argc > 2) {
        speed_test();
        return 0;
    }
    key_loop();
    print_summary();
    return 0;
}
