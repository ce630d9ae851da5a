/* The banner, the compiler identification, and the request for bug reports with the contact line. */
#include <stdio.h>

#include "driver.h"

/* The build gives the contact (cmake/contact.cmake), to this file alone. */
#ifndef VEXEL_CONTACT
#error "VEXEL_CONTACT, the maintainer contact line, is given by the build"
#endif

/* The DOS build says 16: there pointers are 32-bit offsets into one 16-bit segment. */
#ifndef VEXEL_TARGET_BITS
#define VEXEL_TARGET_BITS (8 * (int)sizeof(void *))
#endif

#define VERSION_TEXT "0.21 BETA"

/* clang also defines __GNUC__, so it is asked first. */
#if defined(__clang__)
#define COMPILER_NAME    "clang"
#define COMPILER_VERSION (__clang_major__ * 256 + __clang_minor__)
#elif defined(__GNUC__)
#define COMPILER_NAME    "g++"
#define COMPILER_VERSION (__GNUC__ * 256 + __GNUC_MINOR__)
#else
#error "name this compiler and its version number here"
#endif

const char send_reports_line[] = "Please send your bug reports, fixes, enhancements or suggestions to:\n";
const char contact_line[] = VEXEL_CONTACT "\n";

#define COMPILER_ID_FORMAT COMPILER_NAME " version 0x%x, %d bit"

char *compiler_id(char *buf)
{
    snprintf(buf, TEST_LINE_SIZE, COMPILER_ID_FORMAT, (unsigned)COMPILER_VERSION, (int)VEXEL_TARGET_BITS);
    return buf;
}

char *make_banner(char *buf)
{
    snprintf(buf, TEST_LINE_SIZE, "vexel v" VERSION_TEXT " test program  (" COMPILER_ID_FORMAT ")",
             (unsigned)COMPILER_VERSION, (int)VEXEL_TARGET_BITS);
    return buf;
}
