/* Text from outside shown safely: escaped and bounded. */
#ifndef VEXEL_REPLAY_TEXT_H
#define VEXEL_REPLAY_TEXT_H

#include <stddef.h>

#include <string>

/* Printable ASCII as it is (a backslash doubled), every other byte as \xHH or \t \r \n, at most
   max bytes of s, then "..." when s is longer. */
std::string replay_escape(const std::string &s, size_t max);

#endif
