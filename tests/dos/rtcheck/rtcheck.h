/* RTCHECK.COM's parts: each prints fixed lines for a scenario to compare. */
#ifndef RTCHECK_H
#define RTCHECK_H

const char *errno_name(int e);        /* "ENOENT", ... */
int  make_floppy_image(const char *path); /* 0 when written */
void check_files(const char *small_drive);
void check_heap(void);

#endif
