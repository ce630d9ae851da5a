/* Positions in files (fseek, ftell, rewind, ungetc), standard input redirected from a file, perror,
   and what is DOS's own: rand's sequence, the environment, the formats without floating point. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "rtcheck.h"

const char STDIN_TEXT[] = "12 apples\n-7 0x1f word\nthe last line\n";

int write_stdin_file(void)
{
    FILE *f = fopen("STDIN.TXT", "w");
    if (!f)
        return -1;
    fputs(STDIN_TEXT, f);
    return fclose(f);
}

static void check_seek(void)
{
    FILE *f = fopen("SEEK.TXT", "wb");
    fputs("0123456789abcdef", f);
    long at_end = ftell(f);
    int back = fseek(f, 4, SEEK_SET);
    fputs("XY", f);
    long after = ftell(f);
    printf("seek write: %ld %d %ld close %d\n", at_end, back, after, fclose(f));

    f = fopen("SEEK.TXT", "rb");
    int first = fgetc(f);
    long one = ftell(f);
    fseek(f, -3, SEEK_END);
    int near_end = fgetc(f);
    long from_end = ftell(f);
    fseek(f, -10, SEEK_CUR);
    int back10 = fgetc(f);
    int pushed = ungetc('Q', f);
    long with_push = ftell(f);
    int again = fgetc(f);
    int next = fgetc(f);
    printf("seek read: %c %ld %c %ld %c %c %ld %c %c\n", first, one, near_end, from_end, back10, pushed, with_push,
           again, next);
    fseek(f, 0, SEEK_END);
    int eof_char = fgetc(f);
    int at_eof = feof(f);
    rewind(f);
    int after_rewind = feof(f);
    char line[20];
    fgets(line, sizeof line, f);
    errno = 0;
    int before_start = fseek(f, -1, SEEK_SET);
    int e1 = errno;
    errno = 0;
    int before_start2 = fseek(f, -100, SEEK_END);
    int e2 = errno;
    fpos_t pos;
    fseek(f, 7, SEEK_SET);
    fgetpos(f, &pos);
    fgetc(f);
    fsetpos(f, &pos);
    printf("seek ends: %d %d %d [%s] %d %s %d %s %ld %c\n", eof_char, at_eof, after_rewind, line, before_start,
           errno_name(e1), before_start2, errno_name(e2), (long)pos, fgetc(f));
    fclose(f);

    /* Text mode: CR LF is two bytes of position, one character read. */
    f = fopen("SEEK.TXT", "w");
    fputs("ab\ncd\n", f);
    long text_end = ftell(f);
    fclose(f);
    f = fopen("SEEK.TXT", "r");
    fgets(line, sizeof line, f);
    long second_line = ftell(f);
    int c = fgetc(f);
    fseek(f, second_line, SEEK_SET);
    int c_again = fgetc(f);
    int n = 0;
    FILE *g = fopen("SEEK.TXT", "r");
    char w1[4] = "", w2[4] = "";
    int got = fscanf(g, "%3s %3s%n", w1, w2, &n);
    fclose(g);
    printf("seek text: %ld %ld %c %c; fscanf %d [%s] [%s] %d\n", text_end, second_line, c, c_again, got, w1, w2, n);
    fclose(f);

    /* Append: a write after fseek still goes at the end. */
    f = fopen("SEEK.TXT", "ab");
    int seek_append = fseek(f, 1, SEEK_SET);
    fputs("ef", f);
    fclose(f);
    f = fopen("SEEK.TXT", "rb");
    size_t length = fread(line, 1, sizeof line - 1, f);
    line[length] = 0;
    fclose(f);
    printf("seek append: %d", seek_append);
    for (size_t i = 0; i < length; i++)
        printf(" %02x", (unsigned char)line[i]);
    printf("\n");
    remove("SEEK.TXT");
}

/* Standard input is the file the scenario gave with <: scanf, fgets, getchar, the end. */
static void check_stdin(void)
{
    int a = 0, b = 0, x = 0, n = 0;
    char word[16] = "", line[32] = "";
    int got = scanf("%d %15s %d %i %15s%n", &a, word, &b, &x, line, &n);
    printf("stdin scanf: %d: %d [%s] %d %d [%s] %d\n", got, a, word, b, x, line, n);
    int nl = getchar();
    char *l = fgets(line, sizeof line, stdin);
    printf("stdin rest: %d [%s]", nl, l ? strtok(line, "\n") : "(none)");
    int c = getchar();
    printf(" %d eof %d\n", c, feof(stdin));
}

static void check_dos_only(void)
{
    srand(1);
    printf("rand:");
    for (int i = 0; i < 4; i++)
        printf(" %d", rand());
    srand(2026);
    int r = rand(), in_range = 1;
    for (int i = 0; i < 1000; i++) {
        int v = rand();
        in_range &= v >= 0 && v <= RAND_MAX;
    }
    printf("; seed 2026: %d; in range %d; RAND_MAX %d\n", r, in_range, RAND_MAX);
    const char *comspec = getenv("COMSPEC");
    printf("getenv: COMSPEC=%s missing=%s empty=%s\n", comspec ? comspec : "(null)", getenv("NO_SUCH_VAR") ? "set" : "null",
           getenv("") ? "set" : "null");
    /* gcc would warn about the unknown conversion; the point is what the runtime prints. */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-extra-args"
    printf("no float: [%5.1f|%d] [%e|%g|%d] [%q %d]\n", 2.5, 6, 1.5, 2.5, 7, 8);
#pragma GCC diagnostic pop
    fflush(stdout);
    errno = ENOENT;
    perror("perror");
    errno = EACCES;
    perror(0);
    fprintf(stderr, "stderr: %s %d\n", "fprintf", 3);
}

void check_streams(void)
{
    check_seek();
    check_stdin();
    check_dos_only();
}

/* Standard input from the keyboard: DOS hands over a line when Enter is pressed. The prompt is
   written without a newline: reading stdin sends it out first. */
int check_typed_stdin(void)
{
    int number = 0;
    char word[16] = "", line[40] = "";
    printf("number and word? ");
    int got = scanf("%d %15s", &number, word);
    getchar(); /* the rest of that line: its newline */
    printf("\nscanf %d: %d [%s]\nline? ", got, number, word);
    char *l = fgets(line, sizeof line, stdin);
    printf("\nfgets: [%s]\n", l ? strtok(line, "\n") : "(none)");
    return 0;
}
