/* Runs a piece of the test program in a forked child on a fresh simulated PC. */
#include "child.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "driver.h"
#include "sim.h"

static int screen_fd = -1;

std::string screen_state::row_text(int row) const
{
    return std::string(reinterpret_cast<const char *>(chars[row - 1]), 80);
}

/* Registered before the driver runs, so it runs last: after the report and the removal. */
static void send_screen(void)
{
    screen_state s;
    for (uint8_t row = 1; row <= 25; row++) {
        for (uint8_t col = 1; col <= 80; col++) {
            s.chars[row - 1][col - 1] = sim_screen_char(col, row);
            s.attrs[row - 1][col - 1] = sim_screen_attr(col, row);
        }
    }
    s.cursor_col = sim_cursor_col();
    s.cursor_row = sim_cursor_row();
    s.cursor_shape = sim_cursor_shape_now();
    s.text_attr = sim_text_attr_now();
    fflush(stdout);
    if (write(screen_fd, &s, sizeof s) != (ssize_t)sizeof s)
        _exit(99);
}

static std::string read_to_end(int fd)
{
    std::string data;
    char chunk[4096];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0)
        data.append(chunk, (size_t)n);
    close(fd);
    return data;
}

child_result run_child(const std::function<void()> &body)
{
    int out_pipe[2], screen_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(screen_pipe) != 0)
        abort();
    fflush(stdout);
    fflush(stderr);
    pid_t pid = fork();
    if (pid < 0)
        abort();
    if (pid == 0) {
        close(out_pipe[0]);
        close(screen_pipe[0]);
        dup2(out_pipe[1], STDOUT_FILENO);
        close(out_pipe[1]);
        screen_fd = screen_pipe[1];
        sim_reset();
        atexit(send_screen);
        body();
        exit(0);
    }
    close(out_pipe[1]);
    close(screen_pipe[1]);
    child_result r;
    r.out = read_to_end(out_pipe[0]);
    std::string screen = read_to_end(screen_pipe[0]);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    r.has_screen = screen.size() == sizeof r.screen;
    if (r.has_screen)
        memcpy(&r.screen, screen.data(), sizeof r.screen);
    return r;
}

child_result run_program(const script &s)
{
    return run_child([&s] {
        sim_set_text_attr(s.start_attr);
        sim_bios_set_shift(s.bios_shift);
        sim_set_ticks(0, s.ticks_per_call);
        for (uint8_t key : s.console_keys)
            sim_console_push_key(key);
        for (uint16_t key : s.bios_keys)
            sim_bios_push_key(key);
        static const uint8_t no_bytes[1] = {0}; /* a null feed would never run dry */
        sim_idle_feed(s.idle_bytes.empty() ? no_bytes : s.idle_bytes.data(), s.idle_bytes.size());
        std::vector<char *> argv;
        std::string name = "VEXTEST";
        argv.push_back(&name[0]);
        std::vector<std::string> args = s.args;
        for (std::string &a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        exit(test_main((int)args.size() + 1, argv.data()));
    });
}
