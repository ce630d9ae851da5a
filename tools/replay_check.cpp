/* vexel-replay --check: a test program's output compared, line by line, with its own replay. */
#include "replay_check.h"

#include <stdio.h>
#include <stdlib.h>

#include "replay_lines.h"
#include "replay_parse.h"
#include "replay_run.h"
#include "replay_text.h"
#include "vexel.h"

namespace {

const char SPEED_START[] = "Running speed test (this can take a while)...";
const char REPORT_CONTACT_BEFORE[] = "please write down these codes and send email to me, thanks";
const size_t BANNER_LINE = 1, CONTACT_LINE = 4; /* counted from 0 */
const uint16_t LATCHES = VEXEL_PAUSE | VEXEL_BREAK;
const uint16_t LOCKS = VEXEL_CAPSLOCK | VEXEL_NUMLOCK | VEXEL_SCROLLLOCK | VEXEL_INSERT;

/* Key count and shift state after each prefix of the stream, from the given lock states. */
struct trace_point {
    int num;
    unsigned st;
};

std::vector<trace_point> trace_states(const std::vector<uint8_t> &bytes, uint16_t locks)
{
    vexel_build_tables();
    vexel_reset();
    vexel_shift_flags = locks;
    std::vector<trace_point> trace{{vexel_keys_pressed, (unsigned)(vexel_shift_flags & VEXEL_SHIFT_MASK)}};
    for (uint8_t b : bytes) {
        vexel_decode(b);
        while (vexel_dequeue() != 0) {
        }
        trace.push_back({vexel_keys_pressed, (unsigned)(vexel_shift_flags & VEXEL_SHIFT_MASK)});
    }
    return trace;
}

/* The banner's compiler identification is the building compiler's own. */
bool banner_agrees(const std::string &a, const std::string &b)
{
    size_t pa = a.find("  ("), pb = b.find("  (");
    return pa != std::string::npos && pa == pb && a.compare(0, pa, b, 0, pb) == 0 &&
           !a.empty() && a.back() == ')' && b.back() == ')';
}

/* "N keys were hit (100000, MS millisecs)": neither N nor MS replays. */
bool speed_line_agrees(const std::string &a, const std::string &b)
{
    const char *form = "%*d keys were hit (100000, %*d millisecs)%n";
    int na = -1, nb = -1;
    sscanf(a.c_str(), form, &na);
    sscanf(b.c_str(), form, &nb);
    return na == (int)a.size() && nb == (int)b.size();
}

/* A key line whose raw part runs past the replay's took bytes that came in while it was being
   printed: its count and shift state were read at some moment in between. */
bool key_line_agrees(const key_line &out, const key_line &rep, const std::vector<trace_point> &trace)
{
    if (out.value != rep.value || out.bytes_after < rep.bytes_after)
        return false;
    if (out.bytes_after == rep.bytes_after) {
        if (out.num != rep.num || out.st != rep.st)
            return false;
        return out.bytes_before != rep.bytes_before || out.raw == rep.raw;
    }
    bool num_ok = out.num == rep.num, st_ok = out.st == rep.st;
    for (size_t p = rep.bytes_after + 1; p <= out.bytes_after && p < trace.size(); p++) {
        num_ok = num_ok || out.num == trace[p].num;
        st_ok = st_ok || (out.st & ~LATCHES) == (trace[p].st & ~LATCHES);
    }
    return num_ok && st_ok;
}

void print_difference(size_t line, const std::string *out, const std::string *rep)
{
    printf("line %zu expected: %s\n", line + 1, out ? replay_escape(*out, 200).c_str() : "(no line)");
    printf("line %zu replayed: %s\n", line + 1, rep ? replay_escape(*rep, 200).c_str() : "(no line)");
}

/* Lock states the user's machine started with: they show as the difference in the first key
   line's lock bits, since every lock key toggles its bit alike on both. */
uint16_t starting_locks(const std::vector<key_line> &out, const std::vector<key_line> &rep)
{
    for (size_t i = 0; i < out.size() && i < rep.size(); i++) {
        if (out[i].present && rep[i].present)
            return (uint16_t)((out[i].st ^ rep[i].st) & LOCKS);
    }
    return 0;
}

uint8_t bios_shift_status(uint16_t locks)
{
    return (uint8_t)((locks & VEXEL_SCROLLLOCK ? 0x10 : 0) | (locks & VEXEL_NUMLOCK ? 0x20 : 0) |
                     (locks & VEXEL_CAPSLOCK ? 0x40 : 0) | (locks & VEXEL_INSERT ? 0x80 : 0));
}

} /* namespace */

int replay_check(int mode, const std::string &output, const char *name)
{
    text_lines out = replay_split_lines(output);
    std::vector<key_line> out_keys;
    std::vector<uint8_t> bytes;
    replay_error error{0, ""};
    if (!replay_read_key_lines(out, out_keys, bytes, error)) {
        replay_report_bad_token(name, error);
        return 2;
    }
    bool speed = false;
    for (const std::string &l : out.lines)
        speed = speed || l == SPEED_START;

    replay_setup setup{mode, true, speed, 0};
    std::string replayed;
    text_lines rep;
    std::vector<key_line> rep_keys;
    uint16_t locks = 0;
    for (int run = 0; run < 2; run++) {
        replayed.clear();
        if (!replay_run_in_child(setup, bytes, replayed)) {
            fprintf(stderr, "vexel-replay: the replay of %s failed\n", name);
            return 2;
        }
        rep = replay_split_lines(replayed);
        std::vector<uint8_t> again;
        if (!replay_read_key_lines(rep, rep_keys, again, error))
            return 2;
        locks = starting_locks(out_keys, rep_keys);
        if (locks == 0 || run == 1)
            break;
        setup.bios_shift = bios_shift_status(locks);
    }
    std::vector<trace_point> trace = trace_states(bytes, locks);

    size_t differ = 0, count = out.lines.size() > rep.lines.size() ? out.lines.size() : rep.lines.size();
    bool after_speed = false;
    for (size_t i = 0; i < count; i++) {
        const std::string *o = i < out.lines.size() ? &out.lines[i] : nullptr;
        const std::string *r = i < rep.lines.size() ? &rep.lines[i] : nullptr;
        if (o == nullptr && out.cut_short)
            break; /* the run was cut short: nothing more to compare */
        if (after_speed)
            break; /* what follows the speed line comes from keys no line shows */
        bool agrees;
        if (o == nullptr || r == nullptr)
            agrees = false;
        else if (out.cut_short && i + 1 == out.lines.size())
            agrees = out_keys[i].present || /* its bytes may be cut: it cannot replay */
                     r->compare(0, o->rfind(' ') + 1, *o, 0, o->rfind(' ') + 1) == 0;
        else if (i == BANNER_LINE)
            agrees = banner_agrees(*o, *r);
        else if (i == CONTACT_LINE || (i > 0 && rep.lines[i - 1] == REPORT_CONTACT_BEFORE))
            agrees = true; /* the contact is a build setting */
        else if (out_keys[i].present && rep_keys[i].present)
            agrees = key_line_agrees(out_keys[i], rep_keys[i], trace);
        else if (i > 0 && rep.lines[i - 1] == SPEED_START)
            agrees = speed_line_agrees(*o, *r), after_speed = true;
        else
            agrees = *o == *r;
        if (!agrees) {
            print_difference(i, o, r);
            differ++;
        }
    }
    if (differ)
        printf("%zu of %zu lines differ\n", differ, out.lines.size());
    return differ ? 1 : 0;
}
