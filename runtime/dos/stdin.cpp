/* stdin: DOS handle 0, text mode (the keyboard's lines, or a file given with < on the command line); getchar. */
#include <stdio.h>

#include "stream.h"

static char stdin_buffer[128];
static rt_file stdin_file = {0, 0, 0, sizeof stdin_buffer, RT_STREAM_OPEN | RT_STREAM_READ | RT_STREAM_TEXT,
                             0, 0, 0, stdin_buffer, 0, 0};
FILE *const stdin = &stdin_file;

int getchar(void)
{
    return fgetc(stdin);
}
