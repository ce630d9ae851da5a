/* strerror and perror: the text for each errno value. */
#include <errno.h>
#include <stdio.h>
#include <string.h>

static const struct {
    unsigned char e;
    const char   *text;
} messages[] = {
    {0, "Success"},
    {ENOENT, "No such file or directory"},
    {EIO, "Input/output error"},
    {EBADF, "Bad file descriptor"},
    {ENOMEM, "Cannot allocate memory"},
    {EACCES, "Permission denied"},
    {EEXIST, "File exists"},
    {EXDEV, "Invalid cross-device link"},
    {EINVAL, "Invalid argument"},
    {EMFILE, "Too many open files"},
    {ENOSPC, "No space left on device"},
    {EDOM, "Numerical argument out of domain"},
    {ERANGE, "Numerical result out of range"},
};

/* Any other value is "Unknown error N", in a static buffer. */
char *strerror(int e)
{
    for (unsigned i = 0; i < sizeof messages / sizeof messages[0]; i++)
        if (messages[i].e == e)
            return (char *)messages[i].text;
    static char unknown[32];
    snprintf(unknown, sizeof unknown, "Unknown error %d", e);
    return unknown;
}

/* "s: text" on stderr, or the text alone when s is null or empty. */
void perror(const char *s)
{
    const char *text = strerror(errno);
    if (s && *s)
        fprintf(stderr, "%s: %s\n", s, text);
    else
        fprintf(stderr, "%s\n", text);
}
