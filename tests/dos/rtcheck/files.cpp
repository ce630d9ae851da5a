/* Files through DOS handles: text and binary, append, long files, the indicators, every failure. */
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "dosrt.h"
#include "rtcheck.h"

/* INT 21h with a path in DS:DX (make or remove a folder, file attributes): AX, or -1 on carry. */
static int32_t path_service(uint16_t ax, uint16_t cx, const char *path)
{
    rt_regs r;
    rt_regs_init(&r);
    r.ax = ax;
    r.cx = cx;
    r.dx = (uint16_t)(uintptr_t)path;
    rt_intcall(0x21, &r, &r);
    return (r.eflags & RT_FLAG_CF) ? -1 : (int32_t)r.cx;
}

/* Text in brackets, "." for CR and "/" for LF. */
static void show_text(const char *text, size_t n)
{
    printf(" [");
    for (size_t i = 0; i < n; i++)
        putchar(text[i] == '\r' ? '.' : text[i] == '\n' ? '/' : text[i]);
    printf("]");
}

/* The file's bytes as a binary read sees them. */
static void show_bytes(const char *label, const char *path)
{
    FILE *f = fopen(path, "rb");
    char bytes[64];
    size_t n = f ? fread(bytes, 1, sizeof bytes, f) : 0;
    printf("%s: %u", label, (unsigned)n);
    show_text(bytes, n);
    printf(" eof %d\n", f ? feof(f) : -1);
    if (f)
        fclose(f);
}

static void check_text(void)
{
    FILE *f = fopen("TEXT.TXT", "w");
    int a = fputs("one\ntwo\n", f);
    int b = fputc('3', f);
    int c = fprintf(f, "%d\n\r\n", 4);
    size_t d = fwrite("five\n", 1, 5, f);
    printf("text write: %d %d %d %u close %d\n", a, b, c, (unsigned)d, fclose(f));
    show_bytes("text bytes", "TEXT.TXT");

    f = fopen("TEXT.TXT", "r");
    char line[8];
    printf("text lines:");
    while (fgets(line, sizeof line, f))
        show_text(line, strlen(line));
    printf(" eof %d error %d getc %d\n", feof(f), ferror(f), fgetc(f));
    fclose(f);

    f = fopen("TEXT.TXT", "a");
    fputs("six\n", f);
    fclose(f);
    f = fopen("NEW.TXT", "a"); /* append makes a file that is not there */
    fputs("new\n", f);
    fclose(f);
    show_bytes("appended", "TEXT.TXT");
    show_bytes("new by append", "NEW.TXT");

    /* fgets with room for 3: lines cut into pieces, a small buffer never overrun. */
    f = fopen("TEXT.TXT", "rt");
    char small[4] = {'Z', 'Z', 'Z', 'Z'};
    printf("fgets 3:");
    while (fgets(small, 3, f))
        show_text(small, strlen(small));
    printf(" guard %c\n", small[3]);
    fclose(f);
}

static void check_binary(void)
{
    uint8_t all[256];
    for (int i = 0; i < 256; i++)
        all[i] = (uint8_t)i;
    FILE *f = fopen("BIN.DAT", "wb");
    size_t w = fwrite(all, 16, 16, f);
    int closed = fclose(f);
    uint8_t back[300];
    f = fopen("BIN.DAT", "rb");
    size_t r = fread(back, 1, sizeof back, f);
    int same = r == 256 && memcmp(all, back, 256) == 0;
    printf("binary: wrote %u items, close %d, read %u, same %d, eof %d\n", (unsigned)w, closed, (unsigned)r, same,
           feof(f));
    fclose(f);
    /* The same bytes in text mode: the one CR LF (bytes 13 and 10 are not in that order) stays. */
    f = fopen("BIN.DAT", "r");
    r = fread(back, 1, sizeof back, f);
    printf("binary read as text: %u\n", (unsigned)r);
    fclose(f);
    f = fopen("BIN.DAT", "rb");
    r = fread(back, 100, 3, f); /* two whole items, and the rest of a third */
    printf("items of 100: %u\n", (unsigned)r);
    fclose(f);
}

/* Longer than every buffer: lines across the buffer's edges, CR and LF split between two fills. */
static void check_long(void)
{
    FILE *f = fopen("LONG.TXT", "w");
    for (int i = 0; i < 1000; i++)
        fprintf(f, "line %d\n", i);
    int closed = fclose(f);
    f = fopen("LONG.TXT", "r");
    char line[32];
    int count = 0, in_order = 1;
    while (fgets(line, sizeof line, f)) {
        char want[32];
        sprintf(want, "line %d\n", count);
        in_order &= strcmp(line, want) == 0;
        count++;
    }
    fclose(f);
    f = fopen("LONG.TXT", "rb");
    size_t bytes = 0;
    while (fgetc(f) != EOF)
        bytes++;
    fclose(f);
    printf("long: close %d, %d lines in order %d, %u bytes\n", closed, count, in_order, (unsigned)bytes);
}

static void expect_failure(const char *what, int failed)
{
    int e = errno;
    printf("%s: %s %s\n", what, failed ? "failed" : "SUCCEEDED", errno_name(e));
    errno = 0;
}

static void check_failures(void)
{
    errno = 0;
    expect_failure("missing file", fopen("NOSUCH.TXT", "r") == 0);
    expect_failure("missing folder", fopen("NODIR\\X.TXT", "w") == 0);
    expect_failure("missing drive", fopen("Q:\\X.TXT", "w") == 0);
    expect_failure("mode r+", fopen("TEXT.TXT", "r+") == 0);
    expect_failure("mode x", fopen("TEXT.TXT", "x") == 0);

    FILE *w = fopen("W.TXT", "w");
    char buf[4];
    expect_failure("read a write stream", fread(buf, 1, 4, w) == 0 && fgetc(w) == EOF);
    FILE *r = fopen("TEXT.TXT", "r");
    expect_failure("write a read stream", fputc('x', r) == EOF && fwrite("x", 1, 1, r) == 0);
    fclose(w);
    fclose(r);
    expect_failure("close twice", fclose(r) == EOF);

    FILE *open[FOPEN_MAX];
    int opened = 0;
    for (; opened < FOPEN_MAX; opened++)
        if (!(open[opened] = fopen("TEXT.TXT", "r")))
            break;
    printf("open at once: %d\n", opened);
    expect_failure("one more", fopen("TEXT.TXT", "r") == 0);
    for (int i = 0; i < opened; i++)
        fclose(open[i]);

    printf("rename: %d\n", rename("BIN.DAT", "BIN2.DAT"));
    expect_failure("open the old name", fopen("BIN.DAT", "rb") == 0);
    show_bytes("new name", "NEW.TXT");
    expect_failure("rename onto a name in use", rename("BIN2.DAT", "NEW.TXT") != 0);
    expect_failure("rename a missing file", rename("NOSUCH.TXT", "X.TXT") != 0);
    printf("remove: %d %d %d %d\n", remove("BIN2.DAT"), remove("NEW.TXT"), remove("W.TXT"), remove("LONG.TXT"));
    expect_failure("remove again", remove("BIN2.DAT") != 0);
}

/* What DOS itself refuses: a file over a folder's name, a folder removed as a file, the emulator's
   own drive Z:, which is read-only. */
static void check_refusals(void)
{
    FILE *f = fopen("FOLDER.TXT", "w");
    fclose(f);
    path_service(0x3900, 0, "SUB");
    expect_failure("create over a folder", fopen("SUB", "w") == 0);
    expect_failure("remove a folder", remove("SUB") != 0);
    expect_failure("create on drive Z", fopen("Z:\\NEW.TXT", "w") == 0);
    expect_failure("rename to another drive", rename("FOLDER.TXT", "Z:\\FOLDER.TXT") != 0);
    remove("FOLDER.TXT");
    path_service(0x3A00, 0, "SUB");
}

/* The image's read-only file, then the image filled up: the short write is an error, never success.
   DOS refuses to write, append to or remove a read-only file (EACCES), where it keeps the attribute;
   the emulators that run these checks keep it but let everything through. */
static void check_read_only(const char *path)
{
    errno = 0;
    int32_t attributes = path_service(0x4300, 0, path);
    printf("%s: read-only attribute %d\n", path, attributes >= 0 && (attributes & 1));
    const char *steps[] = {"write it", "append to it", "remove it"};
    for (int i = 0; i < 3; i++) {
        FILE *f = i == 0 ? fopen(path, "w") : i == 1 ? fopen(path, "a") : 0;
        int refused = i < 2 ? f == 0 : remove(path) != 0;
        if (f)
            fclose(f);
        printf("%s: %s%s\n", steps[i], refused ? "refused " : "allowed by this DOS", refused ? errno_name(errno) : "");
        errno = 0;
    }
}

static void check_small_drive(const char *drive)
{
    FILE *marked = fopen("RO.TXT", "w");
    fclose(marked);
    printf("read-only through DOS: %s\n", path_service(0x4301, 1, "RO.TXT") < 0 ? "REFUSED" : "done");
    check_read_only("RO.TXT");

    char path[32];
    snprintf(path, sizeof path, "%s\\READONLY.TXT", drive);
    show_bytes("image's read-only file", path);
    check_read_only(path);

    snprintf(path, sizeof path, "%s\\FULL.DAT", drive);
    FILE *f = fopen(path, "wb");
    static char chunk[1000];
    memset(chunk, 'f', sizeof chunk);
    size_t items = 0, last = 0;
    errno = 0;
    while (f && (last = fwrite(chunk, 100, 10, f)) == 10 && items < 2000)
        items += last;
    int e = errno;
    int error = ferror(f);
    int closed = fclose(f);
    printf("fill: stopped in write %u with %u of 10 items, %s, error %d, close %d\n", (unsigned)(items / 10 + 1),
           (unsigned)last, errno_name(e), error, closed);
    f = fopen(path, "rb");
    size_t bytes = 0;
    while (f && fgetc(f) != EOF)
        bytes++;
    if (f)
        fclose(f);
    printf("full file holds %u bytes, removed %d\n", (unsigned)bytes, remove(path));
}

void check_files(const char *small_drive)
{
    check_text();
    check_binary();
    check_long();
    check_failures();
    check_refusals();
    check_small_drive(small_drive);
}
