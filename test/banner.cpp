/* The banner, the compiler identification and the maintainer contact line. */
#include <stdio.h>
#include <string.h>

#include "driver.h"

#ifndef VEXEL_CONTACT
#define VEXEL_CONTACT "vexel maintainers <bugs@vexel.invalid>"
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

const char contact_line[] = VEXEL_CONTACT "\n";

static void write_compiler_id(char *buf, size_t size)
{
    snprintf(buf, size, COMPILER_NAME " version 0x%x, %d bit",
             (unsigned)COMPILER_VERSION, (int)VEXEL_TARGET_BITS);
}

char *compiler_id(char *buf)
{
    write_compiler_id(buf, TEST_LINE_SIZE);
    return buf;
}

char *make_banner(char *buf)
{
    size_t len = (size_t)snprintf(buf, TEST_LINE_SIZE, "vexel v%s test program  (", VERSION_TEXT);
    write_compiler_id(buf + len, TEST_LINE_SIZE - len);
    len += strlen(buf + len);
    snprintf(buf + len, TEST_LINE_SIZE - len, ")");
    return buf;
}
