/* Text from outside shown safely: escaped and bounded, as in the message about a bad token. */
#ifndef VEXEL_REPLAY_TEXT_H
#define VEXEL_REPLAY_TEXT_H

#include <stddef.h>

#include <string>

#include "replay_parse.h"

/* Printable ASCII as it is (a backslash doubled), every other byte as \xHH or \t \r \n, at most
   max bytes of s, then "..." when s is longer. */
std::string replay_escape(const std::string &s, size_t max);

/* Says on standard error which token of name, on which line, does not read; the token is shown
   escaped and cut to 40 bytes. */
void replay_report_bad_token(const char *name, const replay_error &error);

#endif
