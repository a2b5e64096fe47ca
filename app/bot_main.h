#pragma once
// The headless bot session (--bot): plays --runs runs in a row on one save,
// on the fast clock, printing one line a run and the totals.

#include "command_line.h"

// Exit status: 0 when every run ended properly, 1 when the bot failed one
// (the message, with the run and the seed, on stderr).
int RunBot(const Options& options);
