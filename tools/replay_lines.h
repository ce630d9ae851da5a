/* A test program's output read back: its lines, and its key lines with the raw bytes they show. */
#ifndef VEXEL_REPLAY_LINES_H
#define VEXEL_REPLAY_LINES_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "replay_parse.h"

struct text_lines {
    std::vector<std::string> lines;
    bool cut_short; /* the last line has no line end */
};

/* "num=%3d  st=%04x  CCC  key=%08lx[ %08lx]  RAW" split at its fixed places. */
struct key_line {
    bool present; /* the line is a key line */
    int num;
    unsigned st;
    std::string value; /* character field and key values, compared exactly */
    std::string raw;
    size_t bytes_before, bytes_after; /* the stream's bytes up to the line before, up to this one */
};

/* CR LF, LF and CR each end a line. */
text_lines replay_split_lines(const std::string &text);

/* The key lines by line number (present false for any other line), with the raw bytes they show;
   false on a raw part that does not read (error.line is then the output's line number). */
bool replay_read_key_lines(const text_lines &t, std::vector<key_line> &keys, std::vector<uint8_t> &bytes,
                           replay_error &error);

#endif
