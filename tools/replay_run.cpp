/* Running the test program's line mode over raw codes on the simulated PC, here or in a child process. */
#include "replay_run.h"

#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include "driver.h"
#include "sim.h"

// Runs the test program's own routines in its printing order, with a speed test taking the place
// of the key loop and summary. The child variant does this in a forked process whose descriptor 1
// is a temporary file, which the parent reads back once the child has exited with 0.
void replay_run(const replay_setup &setup, const std::vector<uint8_t> &bytes)
{
    test_mode = (int16_t)setup.mode;
    sim_bios_set_shift(setup.bios_shift);
    if (setup.whole_output)
        print_start_block();
    start_mode();
    if (setup.whole_output)
        print_header_lines();
    if (setup.speed_test) {
        speed_test();
        return;
    }
    static const uint8_t no_bytes[1] = {0}; /* a null feed would never run dry */
    sim_idle_feed(bytes.empty() ? no_bytes : bytes.data(), bytes.size());
    key_loop();
    print_summary();
}

bool replay_run_in_child(const replay_setup &setup, const std::vector<uint8_t> &bytes, std::string &out)
{
    // Text still buffered here would be copied into the child and end up in the captured output
    // too.
    fflush(stdout);
    FILE *tmp = tmpfile();
    if (tmp == nullptr)
        return false;
    pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        if (dup2(fileno(tmp), 1) < 0)
            _exit(3);
        replay_run(setup, bytes);
        // _exit does not flush stdio, so the child flushes by hand and reports a failure as status
        // 3.
        _exit(fflush(stdout) == 0 ? 0 : 3);
    }
    int status;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    rewind(tmp);
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, tmp)) > 0)
        out.append(chunk, n);
    fclose(tmp);
    return true;
}
