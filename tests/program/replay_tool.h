/* The built vexel-replay run for the host tests: what it prints on each stream, and its status. */
#ifndef VEXEL_REPLAY_TOOL_H
#define VEXEL_REPLAY_TOOL_H

#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct run_result {
    std::string out, err;
    int status;
};

/* A file's whole contents; empty when it cannot be read. */
inline std::string slurp(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

/* Runs a shell command line; standard error is captured, standard output too unless redirected. */
inline run_result shell(const std::string &command, bool capture_out = true)
{
    char dir[] = "/tmp/vexel-replay-test.XXXXXX";
    if (mkdtemp(dir) == nullptr)
        abort();
    std::string out = std::string(dir) + "/out", err = std::string(dir) + "/err";
    std::string cmd = "(" + command + ")" + (capture_out ? " > " + out : "") + " 2> " + err;
    int ws = system(cmd.c_str());
    run_result r{capture_out ? slurp(out) : "", slurp(err), WIFEXITED(ws) ? WEXITSTATUS(ws) : -1};
    unlink(out.c_str());
    unlink(err.c_str());
    rmdir(dir);
    return r;
}

/* Runs the built tool; input goes to a file given as FILE, or to standard input. */
inline run_result replay(const std::vector<std::string> &args, const std::string &input, bool use_stdin = false)
{
    char in[] = "/tmp/vexel-replay-in.XXXXXX";
    int fd = mkstemp(in);
    if (fd < 0)
        abort();
    close(fd);
    std::ofstream(in, std::ios::binary) << input;
    std::string cmd = VEXEL_REPLAY;
    for (const std::string &a : args)
        cmd += " '" + a + "'";
    cmd += (use_stdin ? " < " : " ") + std::string(in);
    run_result r = shell(cmd);
    unlink(in);
    return r;
}

#endif
