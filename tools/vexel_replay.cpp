/* vexel-replay: the test program's line modes run over a recorded stream of raw codes. */
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "driver.h"
#include "replay_parse.h"
#include "sim.h"

static const char usage[] =
    "usage: vexel-replay [MODE] [FILE]\n"
    "  MODE  1 (key codes, the default) or 2 (getch-style values)\n"
    "  FILE  raw codes as two-digit hex (1e 9e e0 1d) or as key lines show them\n"
    "        (e0+1d 80+1e e1+1d e0+45); '#' starts a comment; standard input if\n"
    "        missing or '-'; name a file that looks like a number as ./NAME\n";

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

static bool read_all(FILE *in, std::string &text)
{
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, in)) > 0)
        text.append(chunk, n);
    return !ferror(in);
}

int main(int argc, char **argv)
{
    if (argc == 2 && strcmp(argv[1], "--help") == 0) {
        fputs(usage, stdout);
        return 0;
    }
    int mode = 1;
    const char *file = "-";
    int arg = 1;
    if (arg < argc && is_number(argv[arg])) {
        if (strcmp(argv[arg], "1") != 0 && strcmp(argv[arg], "2") != 0) {
            fprintf(stderr, "vexel-replay: mode %s: only 1 and 2 replay\n%s", argv[arg], usage);
            return 2;
        }
        mode = argv[arg++][0] - '0';
    }
    if (arg < argc)
        file = argv[arg++];
    if (arg < argc) {
        fputs(usage, stderr);
        return 2;
    }

    bool from_stdin = strcmp(file, "-") == 0;
    const char *name = from_stdin ? "standard input" : file;
    FILE *in = from_stdin ? stdin : fopen(file, "rb");
    std::string text;
    if (in == NULL || !read_all(in, text)) {
        fprintf(stderr, "vexel-replay: cannot read %s: %s\n", name, strerror(errno));
        return 2;
    }
    if (!from_stdin)
        fclose(in);

    /* Everything is read before anything runs: a bad token leaves standard output empty. */
    static std::vector<uint8_t> bytes;
    replay_error error;
    if (!replay_parse(text, bytes, error)) {
        fprintf(stderr, "vexel-replay: %s, line %d: '%s' is neither a raw code nor a dump group\n",
                name, error.line, error.token.c_str());
        return 2;
    }

    /* The simulated keyboard raises one byte each time the key loop ends a wait pass. */
    test_mode = (int16_t)mode;
    start_line_mode();
    static const uint8_t no_bytes[1] = {0}; /* a null feed would never run dry */
    sim_idle_feed(bytes.empty() ? no_bytes : bytes.data(), bytes.size());
    key_loop();
    print_summary();
    return 0;
}
