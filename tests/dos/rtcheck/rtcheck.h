/* RTCHECK.COM's parts: each prints fixed lines for a scenario to compare. */
#ifndef RTCHECK_H
#define RTCHECK_H

const char *errno_name(int e);        /* "ENOENT", ... */
int  make_floppy_image(const char *path); /* 0 when written */
void check_files(const char *small_drive);
void check_heap(void);
void check_library(void);
void check_streams(void);
int  check_typed_stdin(void);       /* the keyboard through stdin: scanf, then fgets */
int  write_stdin_file(void); /* STDIN.TXT, for the scenario to give as standard input */

#endif
