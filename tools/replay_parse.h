/* Reading a recorded stream of raw codes: two-digit hex codes and the raw dump's own notation. */
#ifndef VEXEL_REPLAY_PARSE_H
#define VEXEL_REPLAY_PARSE_H

#include <stdint.h>

#include <string>
#include <vector>

struct replay_error {
    int line;          /* counted from 1 */
    std::string token; /* the token that is neither a raw code nor a dump group */
};

/* Appends the bytes that text stands for; false (and error filled in) at the first bad token. */
bool replay_parse(const std::string &text, std::vector<uint8_t> &bytes, replay_error &error);

/* The same, for one piece of a longer text: pending carries the dump's prefix count from the
   piece before (0 at the start) and is updated for the next one. */
bool replay_parse_more(const std::string &text, std::vector<uint8_t> &bytes, uint8_t &pending,
                       replay_error &error);

#endif
