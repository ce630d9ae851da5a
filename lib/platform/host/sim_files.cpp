/* Layout files, the environment, the program's directory and the code page on the host. */
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "sim.h"

// Serves the library's requests from the host's own files, environment and /proc; only the code
// page is simulated state, kept here until set again.
static uint16_t codepage = 437;

void sim_set_codepage(uint16_t cp)
{
    codepage = cp;
}

uint16_t vxplat_codepage(void)
{
    return codepage;
}

int16_t vxplat_read_file(const char *path, uint16_t offset, void *buf, uint16_t size)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return -1;
    int16_t got = 0;
    // Seeking past the end succeeds and the read then gives 0, so -1 means only a failed open.
    if (fseek(f, offset, SEEK_SET) == 0)
        got = (int16_t)fread(buf, 1, size, f);
    fclose(f);
    return got;
}

int16_t vxplat_getenv(const char *name, char *buf, uint16_t size)
{
    const char *value = getenv(name);
    if (!value || size == 0)
        return 0;
    snprintf(buf, size, "%s", value);
    return 1;
}

void vxplat_program_dir(char *buf, uint16_t size)
{
    char path[PATH_MAX];
    // Emptied first, so the early returns leave "".
    buf[0] = 0;
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return;
    path[n] = 0;
    char *slash = strrchr(path, '/');
    // Room for slash and closing zero: "/a/b" has its last slash at 2, so "/a/" needs 4 bytes.
    if (!slash || (size_t)(slash - path + 2) > size)
        return;
    slash[1] = 0;
    snprintf(buf, size, "%s", path);
}
