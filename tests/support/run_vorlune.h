#pragma once
// Runs the vorlune executable as a player's shell would, for the tests of its
// command line and of the bot: the arguments, a text on standard input, the
// environment with the default save folder pointed into the test's own
// temporary folder (so that no run touches the real one); the exit status
// and what it printed come back.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace runvorlune {

struct Result {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out, err;
};

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline Result Run(const TempDir& dir, const std::vector<std::string>& args, const std::string& input = "") {
    std::string in = dir / "stdin", out = dir / "stdout", err = dir / "stderr";
    std::ofstream(in, std::ios::binary) << input;

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("VORLUNE_SAVE_DIR=", 0) != 0) env.emplace_back(*e);
    env.push_back("VORLUNE_SAVE_DIR=" + (dir / "default-saves"));
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::vector<std::string> argv = {VORLUNE_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argvp;
    for (auto& s : argv) argvp.push_back(s.data());
    argvp.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argvp[0], &fa, nullptr, argvp.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    Result r;
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << VORLUNE_BINARY;
        return r;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

}  // namespace runvorlune
