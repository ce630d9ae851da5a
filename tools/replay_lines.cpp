/* A test program's output read back: its lines, and its key lines with the raw bytes they show. */
#include "replay_lines.h"

#include <ctype.h>
#include <stdlib.h>

// Cuts captured program output into lines and recognises key lines by fixed columns.
// replay_read_key_lines passes the raw part of each key line, in order, to one continuing parse,
// so that a line also records which span of the byte stream it shows.
static bool is_hex(const std::string &s, size_t pos, size_t n)
{
    if (pos + n > s.size())
        return false;
    for (size_t i = pos; i < pos + n; i++) {
        if (!isxdigit((unsigned char)s[i]))
            return false;
    }
    return true;
}

static bool split_key_line(const std::string &s, key_line &k)
{
    k.present = false;
    // The first key value ends at column 35 and two blanks follow, so 37 characters is the
    // shortest key line, its raw part then empty.
    if (s.size() < 37 || s.compare(0, 4, "num=") != 0 || s.compare(7, 5, "  st=") != 0 || !is_hex(s, 12, 4) ||
        s.compare(16, 2, "  ") != 0 || s.compare(21, 6, "  key=") != 0 || !is_hex(s, 27, 8))
        return false;
    size_t end = 35;
    // A second key value is optional; when there, it moves the end from 35 to 44.
    if (s.compare(end, 1, " ") == 0 && is_hex(s, end + 1, 8))
        end += 9;
    if (s.compare(end, 2, "  ") != 0)
        return false;
    k.num = atoi(s.substr(4, 3).c_str());
    k.st = (unsigned)strtoul(s.substr(12, 4).c_str(), nullptr, 16);
    k.value = s.substr(18, end - 18);
    k.raw = s.substr(end + 2);
    k.present = true;
    return true;
}

text_lines replay_split_lines(const std::string &text)
{
    text_lines t{{}, false};
    std::string line;
    for (size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            t.lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                i++;
        } else {
            line += c;
        }
    }
    if (!line.empty()) {
        t.lines.push_back(line);
        t.cut_short = true;
    }
    return t;
}

bool replay_read_key_lines(const text_lines &t, std::vector<key_line> &keys, std::vector<uint8_t> &bytes,
                           replay_error &error)
{
    // The prefix count lives across lines: "e1+1d" on one and "e0+45" on the next read as E1 1D
    // 45, with no E0 added.
    uint8_t pending = 0;
    keys.assign(t.lines.size(), key_line());
    for (size_t i = 0; i < t.lines.size(); i++) {
        key_line &k = keys[i];
        if (!split_key_line(t.lines[i], k))
            continue;
        // In a cut-off last line, "1e 9" is parsed as "1e" only; k.raw keeps the full text.
        std::string raw = k.raw;
        if (t.cut_short && i + 1 == t.lines.size())
            raw = raw.substr(0, raw.rfind(' ') == std::string::npos ? 0 : raw.rfind(' '));
        k.bytes_before = bytes.size();
        if (!replay_parse_more(raw, bytes, pending, error)) {
            error.line = (int)i + 1;
            return false;
        }
        k.bytes_after = bytes.size();
    }
    return true;
}
