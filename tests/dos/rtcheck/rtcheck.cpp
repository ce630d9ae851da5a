/* RTCHECK.COM: the DOS runtime's C library checked on DOS: formatting, strings, ctype, files, heap,
   stdlib, 64-bit arithmetic, sscanf, positions in files, standard input.

   "RTCHECK.COM image FILE" writes the small floppy image that the scenario mounts first, and
   STDIN.TXT; "RTCHECK.COM DRIVE < STDIN.TXT" runs the checks, with DRIVE (that image) as the disk
   to fill; "RTCHECK.COM keys" reads typed lines from standard input. */
#include <ctype.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "rtcheck.h"

const char *errno_name(int e)
{
    static const struct { int e; const char *name; } names[] = {
        {0, "0"}, {ENOENT, "ENOENT"}, {EIO, "EIO"}, {EBADF, "EBADF"}, {ENOMEM, "ENOMEM"}, {EACCES, "EACCES"},
        {EEXIST, "EEXIST"}, {EXDEV, "EXDEV"}, {EINVAL, "EINVAL"}, {EMFILE, "EMFILE"}, {ENOSPC, "ENOSPC"},
    };
    for (unsigned i = 0; i < sizeof names / sizeof names[0]; i++)
        if (names[i].e == e)
            return names[i].name;
    return "unknown";
}

static void check_format(void)
{
    printf("[%X] [%04X] [%.3d] [%8.3d] [%-6.2x] [%.0d] [%.3s] [%-5.2s] [%-3c] [%p] [%*d|%-*d] [%.*s]\n", 0xbeefu,
           0xau, 7, -7, 0xfu, 0, "abcdef", "xyz", 'q', (void *)0x1234, 4, 1, 4, 2, 2, "abc");
    char buf[40];
    int n = sprintf(buf, "%s=%lX", "key", 0x1e1e61ul);
    puts(buf);
    printf("sprintf %d, puts ", n);
    n = puts("and putchar:");
    putchar('o');
    putchar('k');
    putchar('\n');
    printf("puts gave %d\n", n);
}

static void check_strings(void)
{
    char buf[24];
    strcpy(buf, "key");
    strcat(buf, "/map/");
    strcat(buf, "");
    char pad[8];
    memset(pad, 'Z', sizeof pad);
    strncpy(pad, "ab", 5);
    char cut[4];
    strncpy(cut, "abcdef", 4);
    printf("strings: %s %d %d %d %d %d %s %s %d %d %d%d%d %d %.4s\n", buf, strcmp("abc", "abd") < 0,
           strcmp("b", "a") > 0, strcmp("", "") == 0, strncmp("abcx", "abcy", 3) == 0, strncmp("ab", "ac", 9) < 0,
           strchr(buf, '/'), strrchr(buf, '/'), strchr(buf, 'z') == 0, strchr(buf, 0) == buf + strlen(buf),
           pad[2] == 0, pad[4] == 0, pad[5] == 'Z', memcmp("ab", "ac", 2) < 0, cut);
}

/* How many of the 256 byte values (and EOF) are in each class, and the case of a line. */
static void check_ctype(void)
{
    int (*const classes[])(int) = {isdigit, isalpha, isalnum, isspace, isupper, islower,
                                   isxdigit, isprint, ispunct, iscntrl, isgraph};
    printf("ctype:");
    for (unsigned k = 0; k < sizeof classes / sizeof classes[0]; k++) {
        int count = 0;
        for (int c = EOF; c <= 255; c++)
            count += classes[k](c) != 0;
        printf(" %d", count);
    }
    char line[] = "Key 1e, Shift!";
    for (char *p = line; *p; p++)
        *p = (char)(p < line + 7 ? toupper(*p) : tolower(*p));
    printf(" %s %d %d\n", line, toupper(0xe9), tolower(EOF));
}

int main(int argc, char **argv)
{
    if (argc == 3 && strcmp(argv[1], "image") == 0)
        return make_floppy_image(argv[2]) == 0 && write_stdin_file() == 0 ? 0 : 1;
    if (argc == 2 && strcmp(argv[1], "keys") == 0)
        return check_typed_stdin();
    if (argc != 2) {
        fputs("usage: RTCHECK DRIVE | RTCHECK image FILE | RTCHECK keys\n", stderr);
        return 2;
    }
    printf("vexel runtime check\n");
    check_format();
    check_strings();
    check_ctype();
    check_files(argv[1]);
    check_heap();
    check_library();
    check_streams();
    /* Left open: the return from main must still write it out. */
    FILE *left = fopen("LEFTOPEN.TXT", "w");
    if (left)
        fputs("kept", left);
    printf("end of checks\n");
    return 0;
}
