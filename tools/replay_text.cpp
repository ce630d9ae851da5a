/* Text from outside shown safely: escaped and bounded, as in the message about a bad token. */
#include "replay_text.h"

#include <stdio.h>

// Makes outside text printable for messages and difference lines: replay_escape maps each byte to
// itself or to an escape, and the bad token report passes its token through it before printing.
std::string replay_escape(const std::string &s, size_t max)
{
    std::string out;
    // max bounds the bytes read, not the result: one byte 0x07 becomes the four characters \x07.
    for (size_t i = 0; i < s.size() && i < max; i++) {
        unsigned char c = (unsigned char)s[i];
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c >= 0x20 && c < 0x7F)
            out += (char)c;
        else {
            char hex[8];
            snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (s.size() > max)
        out += "...";
    return out;
}

void replay_report_bad_token(const char *name, const replay_error &error)
{
    fprintf(stderr, "vexel-replay: %s, line %d: '%s' is neither a raw code nor a dump group\n", name,
            error.line, replay_escape(error.token, 40).c_str());
}
