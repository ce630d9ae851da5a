/* vexel-replay: the test program's line modes run over a recorded stream of raw codes. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "replay_check.h"
#include "replay_parse.h"
#include "replay_run.h"
#include "replay_text.h"

/* Far beyond any recorded session, and small enough to hold with its bytes. */
#define REPLAY_INPUT_MAX (16u << 20)

// Command line front end: it picks a mode and an input, reads that input whole, then either
// replays it or checks it. A plain replay parses the text to bytes and runs them in this process,
// while --check hands the unparsed text to replay_check. Both end in finish_output, which turns a
// failed write into status 2. Errors found before that point return 2 directly, with their message
// on standard error.
static const char usage[] =
    "usage: vexel-replay [MODE] [FILE]\n"
    "       vexel-replay [MODE] --check OUTPUT\n"
    "  MODE    1 (key codes, the default) or 2 (getch-style values)\n"
    "  FILE    raw codes as two-digit hex (1e 9e e0 1d) or as key lines show them\n"
    "          (e0+1d 80+1e e1+1d e0+45); '#' starts a comment; standard input if\n"
    "          missing or '-'; name a file that looks like a number as ./NAME;\n"
    "          at most 16 MiB\n"
    "  --check OUTPUT  the test program's standard output in MODE (VEXTEST MODE > OUT.TXT):\n"
    "          the raw bytes of its key lines are replayed and every line that\n"
    "          differs is shown, expected (OUTPUT's) and replayed; status 0 when all\n"
    "          agree, 1 when any differs. Not compared: the compiler in the banner,\n"
    "          the contact lines (a build setting), the speed line's counts and what\n"
    "          follows it. A key line whose raw part runs past the replay's took\n"
    "          bytes that came in while it was being printed: its key values must\n"
    "          agree, and its count and shift state must be those after some byte\n"
    "          of that overrun (latch bits aside). A last line without a line end\n"
    "          (a run cut short) is compared up to its last blank, a key line not at\n"
    "          all, and nothing after it.\n"
    "status 2: bad usage, unreadable input, a bad token, or output that cannot be written\n";

// A sign counts as part of a number, so "-3" is refused as a mode instead of being opened as a
// file. A lone "-" is no number and stays free to mean standard input.
static bool is_number(const char *s)
{
    if (*s == '-' || *s == '+')
        s++;
    if (*s == '\0')
        return false;
    for (; *s; s++) {
        if (*s < '0' || *s > '9')
            return false;
    }
    return true;
}

/* Up to max + 1 bytes: one more than max says the input is too long. */
static bool read_bounded(FILE *in, std::string &text, size_t max)
{
    char chunk[4096];
    size_t n;
    while (text.size() <= max && (n = fread(chunk, 1, sizeof chunk, in)) > 0)
        text.append(chunk, n);
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
    return !ferror(in);
}

/* Everything written reached standard output, or the reason is on standard error. */
static int finish_output(int status)
{
    // The flush brings out failures of text still buffered, and ferror those of earlier writes,
    // which a later flush that succeeds would not show.
    if (fflush(stdout) != 0 || ferror(stdout)) {
        fprintf(stderr, "vexel-replay: cannot write standard output: %s\n",
                errno ? strerror(errno) : "write error");
        return 2;
    }
    return status;
}

int main(int argc, char **argv)
{
    /* With descriptor 1 closed, a file opened next would take its place. */
    if (fcntl(1, F_GETFD) < 0) {
        fputs("vexel-replay: standard output is closed\n", stderr);
        return 2;
    }
    // --help counts only as the sole argument; next to others it is read as a file name.
    if (argc == 2 && strcmp(argv[1], "--help") == 0) {
        fputs(usage, stdout);
        return finish_output(0);
    }
    int mode = 1;
    const char *file = "-";
    bool check = false;
    int arg = 1;
    if (arg < argc && is_number(argv[arg])) {
        // The exact comparison also turns away numbers such as "01" and "+1", so the mode below is
        // just the digit's value.
        if (strcmp(argv[arg], "1") != 0 && strcmp(argv[arg], "2") != 0) {
            fprintf(stderr, "vexel-replay: mode %s: only 1 and 2 replay\n%s", argv[arg], usage);
            return 2;
        }
        mode = argv[arg++][0] - '0';
    }
    if (arg < argc && strcmp(argv[arg], "--check") == 0) {
        check = true;
        // --check needs a name after it, though "-" will do and reads the output from standard
        // input.
        if (++arg == argc) {
            fputs(usage, stderr);
            return 2;
        }
    }
    if (arg < argc)
        file = argv[arg++];
    // Anything left after the one file name is a usage error.
    if (arg < argc) {
        fputs(usage, stderr);
        return 2;
    }

    bool from_stdin = strcmp(file, "-") == 0;
    const char *name = from_stdin ? "standard input" : file;
    FILE *in = from_stdin ? stdin : fopen(file, "rb");
    std::string text;
    if (in == NULL || !read_bounded(in, text, REPLAY_INPUT_MAX)) {
        fprintf(stderr, "vexel-replay: cannot read %s: %s\n", name, strerror(errno));
        return 2;
    }
    if (!from_stdin)
        fclose(in);
    bool too_long = text.size() > REPLAY_INPUT_MAX;
    if (too_long) { /* the last token may be cut: keep what ends in a blank */
        text.resize(REPLAY_INPUT_MAX);
        // With no blank in the kept text there is no token boundary to cut back to, and it stays
        // at the full limit.
        size_t blank = text.find_last_of(" \t\r\n");
        if (blank != std::string::npos)
            text.resize(blank + 1);
    }

    if (check) {
        // A check compares up to the output's last line, so a shortened text is refused before any
        // replay.
        if (too_long) {
            fprintf(stderr, "vexel-replay: %s is longer than 16 MiB\n", name);
            return 2;
        }
        return finish_output(replay_check(mode, text, name));
    }

    /* Everything is read before anything runs: a bad token leaves standard output empty. */
    static std::vector<uint8_t> bytes;
    replay_error error;
    if (!replay_parse(text, bytes, error)) {
        replay_report_bad_token(name, error);
        return 2;
    }
    // Tested only after the parse, so that a bad token in the kept part is reported ahead of the
    // length; either way nothing has run yet.
    if (too_long) {
        fprintf(stderr, "vexel-replay: %s is longer than 16 MiB\n", name);
        return 2;
    }
    // Without whole_output the start block and header lines are left out, and a bios_shift of 0
    // starts with no lock on.
    replay_run(replay_setup{mode, false, false, 0}, bytes);
    return finish_output(0);
}
