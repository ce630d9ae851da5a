/* Shared fixture of the unit tests: the library and the simulated PC at start-up state. */
#ifndef VEXEL_UNIT_FIXTURE_H
#define VEXEL_UNIT_FIXTURE_H

#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "engine.h"
#include "options.h"
#include "sim.h"
#include "vexel.h"
#include "vexel_test.h"

using Bytes = std::vector<uint8_t>;

/* Library state lasts for the whole process, so every test starts from
   vexel_test_restart: handler removed, simulated PC powered on afresh, logs,
   owed scan codes and the exit registration forgotten.  The tables stay built. */
class Pc : public ::testing::Test {
protected:
    void SetUp() override
    {
        vexel_test_restart();
        vexel_build_tables();
    }
    void TearDown() override { vexel_test_restart(); }
};

/* The handler in place, without touching the exit table, port log empty. */
class Installed : public Pc {
protected:
    void SetUp() override
    {
        Pc::SetUp();
        ASSERT_EQ(vexel_install(VEXEL_OPT_NO_ATEXIT), 1);
        sim_port_log_clear();
    }
};

/* Bytes written to port 0x60, that is the commands the keyboard was sent. */
inline Bytes keyboard_writes()
{
    Bytes out;
    const sim_port_access *log = sim_port_log();
    for (size_t i = 0; i < sim_port_log_count(); ++i)
        if (log[i].is_write && log[i].port == VXPLAT_PORT_KBD_DATA)
            out.push_back(log[i].value);
    return out;
}

/* Bytes through the keyboard controller and vector 9, as a keyboard sends them. */
inline void type(const Bytes &bytes)
{
    sim_key_bytes(bytes.data(), bytes.size());
}

/* A keyboard of one kind: its identification after 0xF2's 0xFA, answers in place of its own
   (none: its own; 0: no answer), and the status reads each answer takes to come. */
inline void keyboard_answering(const Bytes &identity, const Bytes &answers, size_t answer_reads)
{
    sim_kbd_identity(identity.data(), identity.size());
    sim_kbd_answers(answers.data(), answers.size());
    sim_kbd_answer_delay(answer_reads);
}

inline bool same_address(vxplat_far_addr a, vxplat_far_addr b)
{
    return vxplat_far_addr_same(a, b) != 0;
}

inline std::vector<uint8_t> held_keys()
{
    std::vector<uint8_t> held;
    for (int k = 0; k < VEXEL_KEYS; ++k)
        if (vexel_key_down[k])
            held.push_back(static_cast<uint8_t>(k));
    return held;
}

inline std::vector<uint16_t> unexpected_log()
{
    std::vector<uint16_t> log;
    for (int i = 0; i < vexel_unexpected_count; ++i)
        log.push_back(static_cast<uint16_t>(vexel_unexpected_log[i]));
    return log;
}

inline std::vector<uint16_t> drain_queue()
{
    std::vector<uint16_t> entries;
    while (vexel_kbhit())
        entries.push_back(vexel_dequeue());
    return entries;
}

/* What fn prints on standard output. */
template <typename Fn> std::string stdout_of(Fn fn)
{
    fflush(stdout);
    FILE *sink = tmpfile();
    int saved = dup(fileno(stdout));
    dup2(fileno(sink), fileno(stdout));
    fn();
    fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);
    std::string text;
    rewind(sink);
    for (int c; (c = fgetc(sink)) != EOF;)
        text += static_cast<char>(c);
    fclose(sink);
    return text;
}

#endif
