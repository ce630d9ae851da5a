/* Texts the test program prints before its key lines, as the host tests expect them. */
#ifndef VEXEL_TESTS_PROGRAM_EXPECTED_H
#define VEXEL_TESTS_PROGRAM_EXPECTED_H

#include <ctype.h>

#include <string>

#include "driver.h"

inline std::string banner_text()
{
    char buf[TEST_LINE_SIZE];
    return make_banner(buf);
}

/* Empty line, banner, empty line, request, contact, empty line. */
inline std::string start_block()
{
    return "\n" + banner_text() + "\n\n" +
           "Please send your bug reports, fixes, enhancements or suggestions to:\n" + contact_line +
           "\n";
}

const char HEADER_INSTALLED[] =
    "Keyboard interrupt installed.\nHit any key to test, Ctrl-Shift-Esc or AltGr-Esc to quit\n\n";
const char HEADER_GETCH[] = "Using getch().\nHit any key to test, Ctrl-Break to quit\n\n";
const char HEADER_BIOS[] = "Using vexel_bios_getch().\nHit any key to test, Ctrl-Break to quit\n\n";

/* A case's description as a test name: letters and digits kept, the rest '_'. */
inline std::string test_name(const char *text)
{
    std::string name;
    for (const char *p = text; *p; p++)
        name += isalnum((unsigned char)*p) ? *p : '_';
    return name;
}

/* The exit report around the given "%04x " groups. */
inline std::string report(const std::string &codes)
{
    return "\n****** you found a bug ******\n\nlist of unexpected codes: " + codes +
           "\n\nplease write down these codes and send email to me, thanks\n" + contact_line;
}

#endif
