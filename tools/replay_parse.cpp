/* Reading a recorded stream of raw codes: two-digit hex codes and the raw dump's own notation. */
#include "replay_parse.h"

/* The dump marks a byte with e0+ or e1+ from a count that the prefix bytes set (1 after E0,
   2 after E1) and every other byte counts down; the prefix bytes themselves print nothing.
   Reading keeps the same count, so a mark that is already pending stands for no new prefix
   byte: "e1+1d e0+45" is E1 1D 45, and pasting the raw parts of key lines gives back the
   bytes behind them. */
namespace {

struct reader {
    std::vector<uint8_t> &bytes;
    uint8_t pending; /* the dump's prefix count after the bytes so far */

    void raw(uint8_t b)
    {
        bytes.push_back(b);
        if (b == 0xE0 || b == 0xE1)
            pending = (uint8_t)(b - 0xDF);
        else if (pending != 0)
            pending--;
    }

    void marked(uint8_t mark, uint8_t b)
    {
        if (pending != mark)
            raw((uint8_t)(0xDF + mark));
        raw(b);
    }
};

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/* The value of the two hex digits at pos, or -1. */
int hex_pair(const std::string &s, size_t pos)
{
    if (pos + 2 > s.size())
        return -1;
    int hi = hex_digit(s[pos]), lo = hex_digit(s[pos + 1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

bool starts_group(const std::string &s, size_t pos, const char *group)
{
    return s.compare(pos, 3, group) == 0;
}

/* One token: hh, or [e0+|e1+][80+]hh as the dump prints it. */
bool read_token(const std::string &tok, reader &r)
{
    size_t pos = 0;
    uint8_t mark = 0;
    if (starts_group(tok, 0, "e0+") || starts_group(tok, 0, "E0+"))
        mark = 1;
    else if (starts_group(tok, 0, "e1+") || starts_group(tok, 0, "E1+"))
        mark = 2;
    if (mark != 0)
        pos = 3;
    bool release = starts_group(tok, pos, "80+");
    if (release)
        pos += 3;
    int v = hex_pair(tok, pos);
    if (v < 0 || pos + 2 != tok.size())
        return false;
    if (release) {
        if (v >= 0x60) /* the dump writes only releases 80 to df this way */
            return false;
        v |= 0x80;
    } else if (mark != 0 && v >= 0x80 && v < 0xE2) {
        return false; /* a marked release is e0+80+hh; prefix bytes are never marked */
    }
    if (mark != 0)
        r.marked(mark, (uint8_t)v);
    else
        r.raw((uint8_t)v);
    return true;
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

} /* namespace */

bool replay_parse(const std::string &text, std::vector<uint8_t> &bytes, replay_error &error)
{
    uint8_t pending = 0;
    return replay_parse_more(text, bytes, pending, error);
}

bool replay_parse_more(const std::string &text, std::vector<uint8_t> &bytes, uint8_t &pending,
                       replay_error &error)
{
    reader r{bytes, pending};
    int line = 1;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n' || c == '\r') { /* CR LF, LF and CR each end a line */
            line++;
            i += c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        } else if (is_blank(c)) {
            i++;
        } else if (c == '#') {
            while (i < text.size() && text[i] != '\n' && text[i] != '\r')
                i++;
        } else {
            size_t start = i;
            while (i < text.size() && !is_blank(text[i]) && text[i] != '#')
                i++;
            std::string tok = text.substr(start, i - start);
            if (!read_token(tok, r)) {
                error.line = line;
                error.token = tok;
                return false;
            }
        }
    }
    pending = r.pending;
    return true;
}
